#pragma once

#include <QImage>
#include <array>

#include "skin/scroll_geometry.h"
#include "skin/skin_track_control.h"

namespace varneqz {

// A scroll bar with an end button at each end and a thumb, horizontal or vertical by its
// shape. Clicking the track jumps the thumb there; a click on an end button jumps to that end.
class CVexScrollCtrl : public SkinTrackControl {
    Q_OBJECT

public:
    enum Part { kNoPart = 0, kFirstButton = 1, kThumb = 2, kSecondButton = 3 };

    explicit CVexScrollCtrl(QWidget* parent = nullptr, int controlId = 0);

    // Background, thumb, thumb pressed, first end button, first end button pressed, second end
    // button, second end button pressed. Lays the bar out for its current size.
    void SetImages(const QImage& background, const QImage& thumb, const QImage& thumbPressed,
                   const QImage& firstButton, const QImage& firstButtonPressed,
                   const QImage& secondButton, const QImage& secondButtonPressed);
    // Limits the value to the range, moves the thumb and reports the value, even unchanged.
    void SetValue(int value);
    int value() const { return value_; }
    int pressedPart() const { return pressedPart_; }
    const ScrollLayout& layout() const { return layout_; }
    // Where the thumb is for the current value.
    Rect thumbRect() const;

protected:
    void pointerMoved(QPoint pos) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Image {
        kBackground,
        kThumbImage,
        kThumbPressed,
        kFirst,
        kFirstPressed,
        kSecond,
        kSecondPressed,
        kImageCount
    };
    void layOut();
    bool inTrack(QPoint pos) const;
    void valueFromPointer(QPoint pos);
    void reportEnd(int end);

    std::array<QImage, kImageCount> images_;
    ScrollLayout layout_;
    int value_ = 0;
    int pressedPart_ = kNoPart;
    bool hasDragReport_ = false;
    int lastDragReport_ = 0;
};

}  // namespace varneqz

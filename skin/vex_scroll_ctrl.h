// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include "skin/scroll_geometry.h"
#include "skin/skin_track_control.h"

namespace varneqz {

// A scroll bar's pictures: the background, stretched along the bar, and the normal and pressed
// look of each part.
struct ScrollBarPictures {
    QImage background;
    QImage thumb;
    QImage thumbPressed;
    QImage firstButton;
    QImage firstButtonPressed;
    QImage secondButton;
    QImage secondButtonPressed;
};

// A scroll bar with an end button at each end and a thumb, horizontal or vertical by its
// shape. Clicking the track jumps the thumb there; a click on an end button jumps to that end.
class CVexScrollCtrl : public SkinTrackControl {
    Q_OBJECT

public:
    enum Part { kNoPart = 0, kFirstButton = 1, kThumb = 2, kSecondButton = 3 };

    explicit CVexScrollCtrl(QWidget* parent = nullptr, int controlId = 0);

    // Lays the bar out for its current size and the parts' pictures.
    void SetImages(const ScrollBarPictures& pictures);
    // Limits the value to the offered range (offeredScrollRange), moves the thumb and reports
    // the value, even unchanged.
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
    void layOut();
    bool inTrack(QPoint pos) const;
    void valueFromPointer(QPoint pos);
    void reportEnd(int end);

    ScrollBarPictures pictures_;
    ScrollLayout layout_;
    int value_ = 0;
    int pressedPart_ = kNoPart;
    bool hasDragReport_ = false;
    int lastDragReport_ = 0;
};

}  // namespace varneqz

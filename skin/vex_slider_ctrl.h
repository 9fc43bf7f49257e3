// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include "skin/skin_track_control.h"

namespace varneqz {

// A thumb on a horizontal track. Dragging reports each new value once (control
// notification with the value).
class CVexSliderCtrl : public SkinTrackControl {
    Q_OBJECT

public:
    explicit CVexSliderCtrl(QWidget* parent = nullptr, int controlId = 0);

    // Track, normal thumb, active thumb (hover and dragging), disabled thumb.
    void SetImages(const QImage& track, const QImage& normalThumb, const QImage& activeThumb,
                   const QImage& disabledThumb);
    // Shows and reports a value other than the last reported one; neither limited nor
    // snapped.
    void SetValue(int value);
    int value() const { return value_; }

    // The thumb's horizontal centre for the current value.
    int thumbCentre() const;

protected:
    void pointerMoved(QPoint pos) override;
    int keyValue() const override { return value_; }
    void moveByKey(int value) override { moveTo(value); }
    std::optional<int> thumbValueAt(QPoint pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void valueFromPointer(int x);
    // Shows the value, reporting it when it differs from the last one reported.
    void moveTo(int value);
    QRect thumbRect() const;
    const QImage& thumbForState() const;

    QImage track_;
    QImage normalThumb_;
    QImage activeThumb_;
    QImage disabledThumb_;
    int value_ = 0;
    int lastReported_ = 0;
};

}  // namespace varneqz

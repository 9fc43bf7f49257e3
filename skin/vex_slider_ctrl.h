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
    void setStep(int step) { step_ = step; }

    // The thumb's horizontal centre for the current value.
    int thumbCentre() const;

protected:
    void pointerMoved(QPoint pos) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void valueFromPointer(int x);
    const QImage& thumbForState() const;

    QImage track_;
    QImage normalThumb_;
    QImage activeThumb_;
    QImage disabledThumb_;
    int value_ = 0;
    int step_ = 1;
    int lastReported_ = 0;
};

}  // namespace varneqz

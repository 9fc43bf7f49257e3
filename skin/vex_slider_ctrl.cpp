// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_slider_ctrl.h"

#include <QMouseEvent>
#include <QPainter>

namespace varneqz {

CVexSliderCtrl::CVexSliderCtrl(QWidget* parent, int controlId)
    : SkinTrackControl(parent, controlId) {}

void CVexSliderCtrl::SetImages(const QImage& track, const QImage& normalThumb,
                               const QImage& activeThumb, const QImage& disabledThumb) {
    track_ = track;
    normalThumb_ = normalThumb;
    activeThumb_ = activeThumb;
    disabledThumb_ = disabledThumb;
    update();
}

void CVexSliderCtrl::SetValue(int value) {
    if (value == lastReported_) {
        return;
    }
    value_ = value;
    lastReported_ = value;
    update();
    notifyParent(value);
}

int CVexSliderCtrl::thumbCentre() const {
    return sliderThumbCentre(width(), normalThumb_.width(), value_, range_);
}

void CVexSliderCtrl::valueFromPointer(int x) {
    const int r = sliderValueAt(x, width(), normalThumb_.width(), range_, step_);
    value_ = r;
    if (r != lastReported_) {
        lastReported_ = r;
        notifyParent(r);
    }
}

const QImage& CVexSliderCtrl::thumbForState() const {
    switch (state()) {
        case kDisabled:
            return disabledThumb_;
        case kNormal:
            return normalThumb_;
        default:
            return activeThumb_;
    }
}

void CVexSliderCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!track_.isNull()) {
        painter.drawImage(rect(), track_);
    }
    const QImage& thumb = thumbForState();
    const int centre = thumbCentre();
    const int halfThumb = normalThumb_.width() / 2;
    if (!thumb.isNull()) {
        painter.drawImage(centre - halfThumb, 0, thumb);
    }
}

void CVexSliderCtrl::pointerMoved(QPoint pos) {
    if (state() == kDragging) {
        valueFromPointer(pos.x());
        update();
    }
}

void CVexSliderCtrl::mousePressEvent(QMouseEvent* event) {
    SkinTrackControl::mousePressEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    setSavedState(kDragging);
    setTrackState(true, kDragging);
    valueFromPointer(event->position().toPoint().x());
}

void CVexSliderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    SkinTrackControl::mouseReleaseEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    valueFromPointer(event->position().toPoint().x());
    setSavedState(kNormal);
    setTrackState(false, kNormal);
}

}  // namespace varneqz

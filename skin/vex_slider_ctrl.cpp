// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_slider_ctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_picture.h"

namespace varneqz {

// Keeps one value that the pointer, the keys and the program can change. Pointer positions and
// keys both end in moveTo(), while SetValue() is the program's way in. The two share
// lastReported_, so a value reported by one is not reported again by the other. A press sets the
// dragging state that pointerMoved() needs, and the release takes a last value before it ends that
// state.
CVexSliderCtrl::CVexSliderCtrl(QWidget* parent, int controlId)
    : SkinTrackControl(parent, controlId) {
    workByKeys();
}

void CVexSliderCtrl::SetImages(const QImage& track, const QImage& normalThumb,
                               const QImage& activeThumb, const QImage& disabledThumb) {
    track_ = track;
    normalThumb_ = normalThumb;
    activeThumb_ = activeThumb;
    disabledThumb_ = disabledThumb;
    update();
}

void CVexSliderCtrl::SetValue(int value) {
    // lastReported_ starts at 0, so SetValue(0) on a new slider does nothing. A parent that
    // answers a report by setting the same value also ends here, without a second report.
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
    // The normal thumb's width is used whichever look is shown, as in thumbCentre(), so a change
    // of look does not shift the scale.
    moveTo(sliderValueAt(x, width(), normalThumb_.width(), range_, range_.step));
}

void CVexSliderCtrl::moveTo(int value) {
    value_ = value;
    if (value != lastReported_) {
        lastReported_ = value;
        notifyParent(value);
    }
}

QRect CVexSliderCtrl::thumbRect() const {
    // The half is rounded down: a normal thumb 15 wide with its centre at 50 starts at 43.
    // paintEvent() takes only the top left corner from this rectangle and the size from the
    // picture it draws.
    const int halfThumb = normalThumb_.width() / 2;
    return {thumbCentre() - halfThumb, 0, normalThumb_.width(), height()};
}

std::optional<int> CVexSliderCtrl::thumbValueAt(QPoint pos) const {
    return thumbRect().contains(pos) ? std::optional<int>(value_) : std::nullopt;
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
        DrawSkinPicture(painter, rect(), track_);
    }
    const QImage& thumb = thumbForState();
    if (!thumb.isNull()) {
        DrawSkinPicture(painter, QRectF(thumbRect().topLeft(), thumb.size()), thumb);
    }
    paintFocusRing(painter);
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

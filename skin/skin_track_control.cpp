// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_track_control.h"

#include <QMouseEvent>

namespace varneqz {

SkinTrackControl::SkinTrackControl(QWidget* parent, int controlId)
    : SkinControl(parent, controlId) {
    setMouseTracking(true);
}

void SkinTrackControl::setState(int state) {
    state_ = state;
    update();
}

void SkinTrackControl::setTrackState(bool pressed, int state) {
    pressed_ = pressed;
    state_ = state;
    update();
}

bool SkinTrackControl::acceptsButton(const QMouseEvent* event) const {
    return state_ != kDisabled && event->button() == Qt::LeftButton &&
           receivesPointer(event, tracking_);
}

void SkinTrackControl::mouseMoveEvent(QMouseEvent* event) {
    SkinControl::mouseMoveEvent(event);
    if (state_ == kDisabled || !receivesPointer(event, tracking_)) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    pointerMoved(pos);
    if (!tracking_) {
        tracking_ = true;
        const bool leftDown = (event->buttons() & Qt::LeftButton) != 0;
        setTrackState(leftDown, leftDown ? savedState_ : kHover);
    } else if (!rect().contains(pos)) {
        pointerLeft();
    }
}

void SkinTrackControl::leaveEvent(QEvent* event) {
    SkinControl::leaveEvent(event);
    if (tracking_ && state_ != kDisabled) {
        pointerLeft();
    }
}

void SkinTrackControl::pointerLeft() {
    savedState_ = state_;
    tracking_ = false;
    setTrackState(false, kNormal);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_track_control.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "skin/slider_scale.h"

namespace varneqz {

// Turns mouse, key and tooltip events into the hover, drag and value changes of a slider-like
// control. Each move goes to the subclass through pointerMoved first and then updates the tracking
// state, while keys compute a new value from range_ and pass it to moveByKey. Leaving saves the
// state so that a drag can resume if the pointer returns with the button down.
SkinTrackControl::SkinTrackControl(QWidget* parent, int controlId)
    : SkinControl(parent, controlId) {
    // Without this Qt sends moves only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
}

void SkinTrackControl::setState(int state) {
    state_ = state;
    if (worksByKeys_) {
        // A disabled control also leaves the Tab order.
        setFocusPolicy(state == kDisabled ? Qt::NoFocus : Qt::TabFocus);
    }
    update();
}

void SkinTrackControl::workByKeys() {
    worksByKeys_ = true;
    takeKeyboardFocus();
}

namespace {

std::optional<SliderMove> sliderMoveFor(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            return SliderMove::kStepDown;
        case Qt::Key_Right:
        case Qt::Key_Up:
            return SliderMove::kStepUp;
        case Qt::Key_PageDown:
            return SliderMove::kPageDown;
        case Qt::Key_PageUp:
            return SliderMove::kPageUp;
        case Qt::Key_Home:
            return SliderMove::kStart;
        case Qt::Key_End:
            return SliderMove::kEnd;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SkinTrackControl::keyPressEvent(QKeyEvent* event) {
    SkinControl::keyPressEvent(event);
    const std::optional<SliderMove> move = sliderMoveFor(event->key());
    if (!worksByKeys_ || state_ == kDisabled || !move ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return;
    }
    event->accept();
    moveByKey(sliderValueAfter(*move, keyValue(), range_));
    update();
}

bool SkinTrackControl::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return SkinControl::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const std::optional<int> value = thumbValueAt(help->pos())) {
        QToolTip::showText(help->globalPos(), QString::number(*value), this);
    } else {
        QToolTip::hideText();
        // An ignored tooltip event goes on to the parent widget.
        event->ignore();
    }
    return true;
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
        // A drag that left the control saved kDragging, so coming back with the left button still
        // down takes it up again.
        setTrackState(leftDown, leftDown ? savedState_ : kHover);
    } else if (!rect().contains(pos)) {
        pointerLeft();
    }
}

void SkinTrackControl::leaveEvent(QEvent* event) {
    SkinControl::leaveEvent(event);
    // Once the pointer has been handled as gone, a second pointerLeft would save kNormal over the
    // state to resume.
    if (tracking_ && state_ != kDisabled) {
        pointerLeft();
    }
}

void SkinTrackControl::pointerLeft() {
    // Must come before setTrackState, which overwrites state_.
    savedState_ = state_;
    tracking_ = false;
    setTrackState(false, kNormal);
}

}  // namespace varneqz

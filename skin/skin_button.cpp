// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_picture.h"

namespace varneqz {

SkinButton::SkinButton(QWidget* parent, int controlId) : SkinControl(parent, controlId) {
    // Hover is seen from the first move over the control, without a button held.
    setMouseTracking(true);
    takeKeyboardFocus();
}

void SkinButton::SetPictures(const QImage& normal, const QImage& over, const QImage& down,
                             const QImage& disable) {
    // paintEvent uses a ButtonPicture value as the index into this array, so the order here must
    // match that enumeration.
    pictures_ = {normal, over, down, disable};
    update();
}

ButtonLook SkinButton::look() const {
    ButtonLook look;
    look.enabled = isEnabled();
    look.selected = showsSelected();
    look.selectionOutlastsDisable = selectionOutlastsDisable();
    look.state = state_;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        look.hasPicture[i] = !pictures_[i].isNull();
    }
    return look;
}

void SkinButton::paintText(QPainter&, const ButtonLook&) {}

void SkinButton::setPressedState(bool pressed, int state) {
    pressed_ = pressed;
    state_ = state;
    update();
}

void SkinButton::finishClick(const QMouseEvent* release) {
    const bool armed = clickArmed_;
    // Disarmed before the signal goes out, so one press gives at most one click, whatever the
    // receivers do.
    clickArmed_ = false;
    if (armed && release->button() == Qt::LeftButton &&
        rect().contains(release->position().toPoint())) {
        emit clicked();
    }
}

bool SkinButton::endLeftRelease(const QMouseEvent* release) {
    if (release->button() != Qt::LeftButton || !receivesPointer(release, tracking_)) {
        return false;
    }
    // The click goes out before the look is reset, so receivers of clicked() still find pressed()
    // as it was at the release.
    finishClick(release);
    setPressedState(false, kButtonNormal);
    return true;
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ButtonLook current = look();
    const ButtonPicture picture = ChooseButtonPicture(current);
    if (picture != ButtonPicture::None) {
        DrawSkinPicture(painter, rect(), pictures_[static_cast<std::size_t>(picture)]);
    }
    paintText(painter, current);
    paintFocusRing(painter);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    SkinControl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        clickArmed_ = true;
        setPressedState(true, kButtonDown);
    }
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    SkinControl::mouseMoveEvent(event);
    if (tracking_) {
        if (!rect().contains(event->position().toPoint())) {
            // Leaving disarms the click, so pressing, dragging out and releasing does nothing,
            // even if the pointer came back first.
            pointerLeft();
        }
        return;
    }
    if (!receivesPointer(event, false)) {
        return;
    }
    tracking_ = true;
    // A pointer that enters with the left button held sets pressed() but shows the over picture,
    // and it doesn't arm a click: the press didn't happen here.
    setPressedState((event->buttons() & Qt::LeftButton) != 0, kButtonOver);
    entered();
}

// Without a mouse capture of our own, leaving is told by the leave event when no button is
// held, and by moves outside the control while one is.
void SkinButton::leaveEvent(QEvent* event) {
    SkinControl::leaveEvent(event);
    // A move outside may already have ended the tracking, and then there is nothing left to undo.
    if (tracking_) {
        pointerLeft();
    }
}

void SkinButton::pointerLeft() {
    clickArmed_ = false;
    setPressedState(false, kButtonNormal);
    tracking_ = false;
}

void SkinButton::keyPressEvent(QKeyEvent* event) {
    SkinControl::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Space:
            // Holding Space sends repeats; only the first one counts as the press.
            if (!event->isAutoRepeat()) {
                setPressedState(true, kButtonDown);
            }
            event->accept();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            activate();
            break;
        default:
            break;
    }
}

void SkinButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        SkinControl::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // The press may have been cancelled meanwhile, for example by the pointer leaving the control,
    // and Space then does nothing. Unlike a mouse click, the look is reset before the action runs.
    if (pressed()) {
        setPressedState(false, kButtonNormal);
        activate();
    }
}

}  // namespace varneqz

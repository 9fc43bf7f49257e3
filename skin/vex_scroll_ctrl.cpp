// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_scroll_ctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {
// Turns pointer positions into a scroll value and the value back into a thumb position. layOut()
// works out the geometry, and painting, hit tests and value conversion all read that one layout_.
// A press records the part it hit and may set the value, moves within the track follow the
// pointer, and the release carries out an end button's jump. Values reach the parent through
// notifyParent().
Size sizeOf(const QImage& image) {
    return {image.width(), image.height()};
}
}  // namespace

CVexScrollCtrl::CVexScrollCtrl(QWidget* parent, int controlId)
    : SkinTrackControl(parent, controlId) {}

void CVexScrollCtrl::SetImages(const ScrollBarPictures& pictures) {
    pictures_ = pictures;
    layOut();
}

void CVexScrollCtrl::layOut() {
    // Only the normal pictures give the sizes; a pressed picture is drawn in the rectangle of its
    // normal one. The layout depends on the pictures and the widget's size, so a change of either
    // has to come through here.
    layout_ = layoutScrollBar({width(), height()}, sizeOf(pictures_.firstButton),
                              sizeOf(pictures_.secondButton), sizeOf(pictures_.thumb));
    update();
}

void CVexScrollCtrl::resizeEvent(QResizeEvent* event) {
    SkinTrackControl::resizeEvent(event);
    layOut();
}

Rect CVexScrollCtrl::thumbRect() const {
    return scrollThumbFor(layout_, value_, range_);
}

void CVexScrollCtrl::SetValue(int value) {
    value_ = offeredScrollRange(range_).limit(value);
    update();
    notifyParent(value_);
}

bool CVexScrollCtrl::inTrack(QPoint pos) const {
    return layout_.track.contains(pos.x(), pos.y());
}

// value_ follows the pointer in each case; only the report can be held back. If the control's
// first pointer values are 40, 41 and 41, the parent hears 41 once.
void CVexScrollCtrl::valueFromPointer(QPoint pos) {
    const int r = scrollValueAt(layout_, {pos.x(), pos.y()}, range_);
    value_ = r;
    update();
    if (!hasDragReport_) {
        // The first value the pointer gives becomes the reference without a report.
        hasDragReport_ = true;
        lastDragReport_ = r;
    } else if (r != lastDragReport_) {
        lastDragReport_ = r;
        notifyParent(r);
    }
}

void CVexScrollCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!pictures_.background.isNull()) {
        DrawSkinPicture(painter, rect(), pictures_.background);
    }
    const auto draw = [&](const Rect& where, const QImage& normal, const QImage& pressed,
                          Part part) {
        const QImage& image = pressedPart_ == part ? pressed : normal;
        if (!image.isNull()) {
            DrawSkinPicture(painter, toQRect(where), image);
        }
    };
    draw(layout_.firstButton, pictures_.firstButton, pictures_.firstButtonPressed, kFirstButton);
    draw(layout_.secondButton, pictures_.secondButton, pictures_.secondButtonPressed,
         kSecondButton);
    draw(thumbRect(), pictures_.thumb, pictures_.thumbPressed, kThumb);
}

void CVexScrollCtrl::pointerMoved(QPoint pos) {
    // A move outside the track leaves the value alone, so the thumb waits at its last place until
    // the pointer is back in the track.
    if (pressed() && inTrack(pos)) {
        valueFromPointer(pos);
    }
}

void CVexScrollCtrl::mousePressEvent(QMouseEvent* event) {
    SkinTrackControl::mousePressEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    setTrackState(true, kDragging);
    // The part is settled before the value changes. A click beside the thumb therefore stays
    // kNoPart, although the thumb then jumps towards the pointer, and the thumb is not drawn
    // pressed.
    if (layout_.firstButton.contains(pos.x(), pos.y())) {
        pressedPart_ = kFirstButton;
    } else if (layout_.secondButton.contains(pos.x(), pos.y())) {
        pressedPart_ = kSecondButton;
    } else if (thumbRect().contains(pos.x(), pos.y())) {
        pressedPart_ = kThumb;
    } else {
        pressedPart_ = kNoPart;
    }
    if (inTrack(pos)) {
        valueFromPointer(pos);
    }
}

// An end button reports its end, then sets the value there, which reports it again.
void CVexScrollCtrl::reportEnd(int end) {
    notifyParent(end);
    SetValue(end);
}

void CVexScrollCtrl::mouseReleaseEvent(QMouseEvent* event) {
    SkinTrackControl::mouseReleaseEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (inTrack(pos)) {
        valueFromPointer(pos);
    }
    const ValueRange offered = offeredScrollRange(range_);
    // The part that was pressed decides, wherever the button is let go. This comes after the track
    // step, so a press on an end button that is released over the track still finishes at that
    // button's end.
    if (pressedPart_ == kSecondButton) {
        reportEnd(offered.maximum);
    } else if (pressedPart_ == kFirstButton) {
        reportEnd(offered.minimum);
    }
    pressedPart_ = kNoPart;
    setTrackState(false, kNormal);
}

}  // namespace varneqz

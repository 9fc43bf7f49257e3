// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_control.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "skin/focus_ring.h"

namespace varneqz {

SkinControl::SkinControl(QWidget* parent, int controlId) : QWidget(parent), controlId_(controlId) {
    // A press the control does not use must not reach the window's background, which would
    // start moving the window and take the pointer away from the control.
    setAttribute(Qt::WA_NoMousePropagation);
}

bool SkinControl::receivesPointer(const QMouseEvent* event, bool holdsPointer) const {
    return holdsPointer || rect().contains(event->position().toPoint());
}

void SkinControl::paintFocusRing(QPainter& painter, const QRect& area) const {
    if (showsFocusRing()) {
        DrawFocusRing(painter, area);
    }
}

void SkinControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    focusShown_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason;
    update();
}

void SkinControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focusShown_ = false;
    update();
}

void SkinControl::keyPressEvent(QKeyEvent* event) {
    if (!focusShown_) {
        focusShown_ = true;
        update();
    }
    QWidget::keyPressEvent(event);
}

}  // namespace varneqz

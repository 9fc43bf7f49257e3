// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessible_press.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace varneqz {

namespace {

void SendPointer(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

// A step may close or delete the widget (a page button, a menu's choice): the steps after it
// are then left out.
void PressAt(QWidget& widget, QPoint at) {
    const QPointer<QWidget> guard(&widget);
    SendPointer(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    if (guard) {
        SendPointer(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    if (guard) {
        SendPointer(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
}

}  // namespace varneqz

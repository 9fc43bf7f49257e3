// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/menu_hook.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include "platform/key_capture_hook.h"
#include "skin/skin_menu.h"

namespace varneqz {

HookEvent::HookEvent(QEvent::Type mouseType, Qt::MouseButton button, QPoint globalPos,
                     bool otherProgram)
    : QEvent(hookType()),
      mouseType_(mouseType),
      button_(button),
      globalPos_(globalPos),
      otherProgram_(otherProgram) {}

QEvent::Type HookEvent::hookType() {
    return static_cast<QEvent::Type>(WM_HOOK_EVENT);
}

bool HookEvent::isLeftPress() const {
    // Qt sends a double click in place of the second press, so without it the second of two quick
    // clicks would be missed.
    return button_ == Qt::LeftButton &&
           (mouseType_ == QEvent::MouseButtonPress || mouseType_ == QEvent::MouseButtonDblClick);
}

void MenuHook::install(SkinMenu* menu) {
    // The target is set even when the hook is already installed, so a second menu can take over
    // without a second filter or connection.
    pointAt(menu);
    if (installed_) {
        return;
    }
    installed_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &MenuHook::applicationStateChanged);
}

void MenuHook::pointAt(SkinMenu* menu) {
    target_ = menu;
}

void MenuHook::remove() {
    if (!installed_) {
        return;
    }
    // target_ is left as it was; only the filter and the connection go, and install() can bring
    // them back with a new target.
    installed_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    disconnect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
               &MenuHook::applicationStateChanged);
}

SkinMenu* MenuHook::target() const {
    // target_ is held as a QObject because the header only declares SkinMenu; the cast needs the
    // full class, which is included here. The result is null once the menu has been destroyed.
    return static_cast<SkinMenu*>(target_.data());
}

bool MenuHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // A click reaches the window and then each widget it passes through; every copy
            // is forwarded, and a menu acts on them alike.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The details are copied into a new event on the heap, since Qt's own event does not
            // outlive this call and the copy is handled later.
            forward(new HookEvent(event->type(), mouse->button(), mouse->globalPosition().toPoint(),
                                  false));
            break;
        }
        default:
            break;
    }
    // The base class returns false, so the click still goes on to the widget it was meant for.
    return QObject::eventFilter(watched, event);
}

void MenuHook::applicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) {
        // There is no position to report for another program, so the point stays at 0, 0. A
        // receiver has to look at otherProgram() before it uses globalPos().
        forward(new HookEvent(QEvent::MouseButtonPress, Qt::LeftButton, {}, true));
    }
}

void MenuHook::forward(HookEvent* event) {
    if (target_.isNull()) {
        // This function owns the event it is given. postEvent() passes it on to Qt's queue, which
        // deletes it after delivery; with no target left it must be deleted here.
        delete event;
        return;
    }
    QCoreApplication::postEvent(target_.data(), event);
}

}  // namespace varneqz

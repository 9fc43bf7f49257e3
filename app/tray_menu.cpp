// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/tray_menu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "app/ckelto_dlg.h"
#include "platform/tray_icon.h"
#include "skin/notify_codes.h"
#include "skin/vex_menu.h"
#include "skin/x11_preference.h"

namespace varneqz {

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

TrayMenu::TrayMenu(TrayIcon& tray, CKELTODlg& window) : window_(window) {
    if (onWayland()) {
        plainMenu_ = std::make_unique<QMenu>();
        connect(plainMenu_->addAction(QStringLiteral("Config Mouse")), &QAction::triggered, this,
                [this] { choose(kConfigMouse); });
        connect(plainMenu_->addAction(QStringLiteral("Exit")), &QAction::triggered, this,
                [this] { choose(kExit); });
        tray.setContextMenu(plainMenu_.get());
    }
    connect(&tray, &TrayIcon::contextRequested, this, [this] {
        if (plainMenu_ == nullptr) {
            popUp(QCursor::pos());
        }
    });
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::createMenu() {
    // The menu's id is the tick count when it is made, as the window's other menus' ids are
    // their controls'.
    menuId_ = static_cast<int>(window_.clock().tickMs() & 0x7FFFFFFF);
    menu_ = new CVexMenu(&window_, menuId_, QSize(kWidth, 20));
    menu_->AddItem(kConfigMouse, u"Config Mouse");
    menu_->AddItem(kExit, u"Exit");
    connect(menu_, &SkinMenu::notify, this, &TrayMenu::menuNotified);
}

void TrayMenu::popUp(QPoint cursor) {
    if (menu_ == nullptr) {
        createMenu();
    }
    menu_->ShowAt(MenuPlacement::BottomRight, cursor);
    // The program is usually in the background when its tray menu opens, so a click in
    // another program would never reach the menu's hook, and the menu never has the focus: on
    // X11 the menu holds the pointer and the keyboard while it is up, a click anywhere else
    // closes it and the menu keys work it.
    if (runsOnX11() && menu_->isVisible()) {
        menu_->grabMouse();
        menu_->grabKeyboard();
    }
}

void TrayMenu::menuNotified(int code, qintptr value) {
    if (code == MENU_VISIBILITY_CODE) {
        if (value == 0 && QWidget::mouseGrabber() == menu_) {
            menu_->releaseMouse();
        }
        if (value == 0 && QWidget::keyboardGrabber() == menu_) {
            menu_->releaseKeyboard();
        }
        window_.relayMenuVisibility(value);
        return;
    }
    if (code == menuId_) {
        choose(static_cast<int>(value));
    }
}

void TrayMenu::choose(int item) {
    if (item == kConfigMouse) {
        emit configMouseChosen();
    } else if (item == kExit) {
        emit exitChosen();
    }
}

}  // namespace varneqz

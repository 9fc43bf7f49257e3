// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system_tray_icon.h"

#include "platform/program_icons.h"

namespace varneqz {

// Carries out TrayIcon with a QSystemTrayIcon: calls pass down to icon_, and its activations come
// back up as the base class's signals. The tip is held twice, in the base and in icon_, and the
// two are kept equal.
SystemTrayIcon::SystemTrayIcon(QObject* parent) : TrayIcon(parent), icon_(trayIconPicture(), this) {
    icon_.setToolTip(toolTip());
    connect(&icon_, &QSystemTrayIcon::activated, this, &SystemTrayIcon::activated);
}

bool SystemTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::show() {
    icon_.show();
}

void SystemTrayIcon::hide() {
    icon_.hide();
}

void SystemTrayIcon::setContextMenu(QMenu* menu) {
    icon_.setContextMenu(menu);
}

void SystemTrayIcon::setToolTip(const QString& text) {
    // The base keeps the text that toolTip() returns; the icon needs its own copy to display.
    TrayIcon::setToolTip(text);
    icon_.setToolTip(text);
}

void SystemTrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            emit doubleClicked();
            break;
        case QSystemTrayIcon::Context:
            emit contextRequested();
            break;
        case QSystemTrayIcon::Trigger:
            emit triggered();
            break;
        // These reasons have no signal in TrayIcon, so they end here.
        case QSystemTrayIcon::MiddleClick:
        case QSystemTrayIcon::Unknown:
            break;
    }
}

}  // namespace varneqz

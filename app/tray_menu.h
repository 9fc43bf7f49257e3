// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

class QMenu;

namespace varneqz {

class CVexMenu;
class CKELTODlg;
class TrayIcon;

// The tray icon's menu: "Config Mouse" shows the window, "Exit" ends the program. The skinned
// menu is made the first time the icon asks for it and kept. On Wayland the tray host draws
// the menu itself, so it gets a plain menu with the same two items instead.
class TrayMenu final : public QObject {
    Q_OBJECT

public:
    static constexpr int kConfigMouse = 100;
    static constexpr int kExit = 101;
    static constexpr int kWidth = 105;

    TrayMenu(TrayIcon& tray, CKELTODlg& window);
    ~TrayMenu() override;

    // Shows the skinned menu with its bottom-right corner at `cursor`.
    void popUp(QPoint cursor);
    // The skinned menu; null until it was first shown.
    CVexMenu* menu() const { return menu_; }

signals:
    void configMouseChosen();
    void exitChosen();

private:
    void createMenu();
    void menuNotified(int code, qintptr value);
    void choose(int item);

    CKELTODlg& window_;
    // Owned by the window, as its other menus are.
    CVexMenu* menu_ = nullptr;
    std::unique_ptr<QMenu> plainMenu_;
    int menuId_ = 0;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "app/mouse_state_line.h"

namespace varneqz {

class CKELTODlg;
class DeviceWatch;
class HotplugMonitor;
class SingleInstance;
class TrayIcon;
class TrayMenu;

// SIGTERM, SIGINT and SIGHUP as an event of the event loop, from the object's making until it
// goes, also in the loop of a modal message box.
class StopSignals final : public QObject {
    Q_OBJECT

public:
    // Holds the stop signals back in this thread and the threads it starts later, until a
    // StopSignals takes them: until then they would end the program without saving.
    static void hold();

    StopSignals();
    ~StopSignals() override;

    // Whether a stop signal has come, also one that came before anything was connected.
    bool hasArrived() const { return arrived_; }

signals:
    void arrived();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    bool arrived_ = false;
};

// What keeps the configuration program going around its window: a second start and the tray
// icon show the window, the support page follows the mouse being plugged in and out, the
// window follows the profile the mouse reports as active, and every way out (the tray menu's
// "Exit", a stop signal, the end of the desktop session) ends the program the same way. A stop
// signal that came before the shell ends the program as soon as the shell is up.
class ShellServices final : public QObject {
    Q_OBJECT

public:
    static constexpr int kActiveProfileIntervalMs = 2000;

    ShellServices(CKELTODlg& window, SingleInstance& instance, TrayIcon& tray,
                  HotplugMonitor& hotplug, StopSignals& stopSignals);
    ~ShellServices() override;

    // Timer 1: the window follows the profile the mouse reports as active.
    void followMouseProfile();
    // The one way out: the tray icon goes, the macro library is saved and the event loop ends
    // with exit code 0 (the window goes with the program).
    void shutdown();
    TrayMenu& trayMenu() { return *trayMenu_; }

private:
    CKELTODlg& window_;
    TrayIcon& tray_;
    std::unique_ptr<TrayMenu> trayMenu_;
    // The mouse's state in the tray icon's tip; the device watch tells it.
    std::unique_ptr<TrayMouseTip> trayMouseTip_;
    std::unique_ptr<DeviceWatch> deviceWatch_;
    QTimer activeProfileTimer_;
    bool shutDown_ = false;
};

}  // namespace varneqz

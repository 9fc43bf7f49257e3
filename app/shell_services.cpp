// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/shell_services.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>

#include "app/ckelto_dlg.h"
#include "app/device_watch.h"
#include "app/tray_menu.h"
#include "platform/single_instance.h"
#include "platform/tray_icon.h"

namespace varneqz {

namespace {

// The pipe a stop signal writes to; its handler may do nothing but write.
int stopPipe[2] = {-1, -1};

// write() is one of the few calls allowed in a signal handler. The pipe does not block, so a full
// one makes the write fail instead of hanging; the result can be ignored because the bytes already
// waiting wake the event loop anyway.
void onStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

void StopSignals::hold() {
    const sigset_t held = stopSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

StopSignals::StopSignals() {
    // The pipe is made once per process and outlives the object, so a later StopSignals uses the
    // same one.
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Empties the pipe, since the notifier would fire again for any byte left in it; the read
        // fails once nothing is left. Several signals that came close together thus give one
        // arrived().
        while (::read(stopPipe[0], &byte, 1) == 1) {
        }
        // Set before the signal is emitted, so a slot that asks hasArrived() already gets true.
        arrived_ = true;
        emit arrived();
    });
    // The handlers go in after the pipe exists, as they write to it, and before the signals are
    // unblocked, as a pending one would otherwise end the program by its default action.
    for (int signal : kStopSignals) {
        std::signal(signal, onStopSignal);
    }
    // A stop signal held back since the start arrives now.
    const sigset_t held = stopSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

StopSignals::~StopSignals() {
    for (int signal : kStopSignals) {
        std::signal(signal, SIG_DFL);
    }
}

ShellServices::ShellServices(CKELTODlg& window, SingleInstance& instance, TrayIcon& tray,
                             HotplugMonitor& hotplug, StopSignals& stopSignals)
    : window_(window),
      tray_(tray),
      trayMenu_(std::make_unique<TrayMenu>(tray, window)),
      trayMouseTip_(std::make_unique<TrayMouseTip>(tray)),
      deviceWatch_(std::make_unique<DeviceWatch>(hotplug, window, window.firmwareDisplay())) {
    // Each way of asking for the window shares this one action.
    const auto showWindow = [this] { window_.showToFront(); };
    connect(&instance, &SingleInstance::requestReceived, this, showWindow);
    connect(&tray_, &TrayIcon::doubleClicked, this, showWindow);
    connect(&tray_, &TrayIcon::triggered, this, showWindow);
    connect(trayMenu_.get(), &TrayMenu::configMouseChosen, this, showWindow);
    connect(trayMenu_.get(), &TrayMenu::exitChosen, this, &ShellServices::shutdown);
    window_.setTrayAvailable(tray_.isAvailable());
    tray_.show();
    deviceWatch_->showAvailabilityOn(window_.mouseStateLine());
    // `trayMouseTip_` is declared before `deviceWatch_` and so destroyed after it, which keeps the
    // rule that a view outlives the watch.
    deviceWatch_->showAvailabilityOn(*trayMouseTip_);
    deviceWatch_->start();
    connect(&activeProfileTimer_, &QTimer::timeout, this, &ShellServices::followMouseProfile);
    activeProfileTimer_.start(kActiveProfileIntervalMs);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &ShellServices::shutdown);
    connect(&stopSignals, &StopSignals::arrived, this, &ShellServices::shutdown);
    if (stopSignals.hasArrived()) {
        // From the event loop, as a signal that comes now would.
        QTimer::singleShot(0, this, &ShellServices::shutdown);
    }
}

ShellServices::~ShellServices() = default;

void ShellServices::followMouseProfile() {
    window_.followMouseProfile();
}

void ShellServices::shutdown() {
    // Several sources lead here, and more than one may fire, such as the end of the session
    // followed by SIGTERM; only the first call does the work.
    if (shutDown_) {
        return;
    }
    // Set before the saving, so a request that comes in while saveAtEnd() runs returns at once.
    shutDown_ = true;
    activeProfileTimer_.stop();
    tray_.hide();
    window_.saveAtEnd();
    window_.hide();
    // This only tells the event loop to end; control still returns to the caller first.
    QApplication::exit(0);
}

}  // namespace varneqz

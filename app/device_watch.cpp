// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/device_watch.h"

#include "app/ckelto_dlg.h"
#include "platform/device_change.h"
#include "platform/hotplug_monitor.h"

namespace varneqz {

// Turns hotplug events and the end of an Apply into a firmware label text and an availability for
// the registered views. An arrival only restarts the timer, and its timeout asks `presence_` to
// look for the mouse; a removal takes effect at once. Search results go through lookedForMouse(),
// and setAvailability() passes a changed state on to the views. The signals are connected here,
// before start() starts the monitor.
DeviceWatch::DeviceWatch(HotplugMonitor& monitor, CKELTODlg& window, FirmwareDisplay& firmware,
                         int settleMs)
    : monitor_(monitor), window_(window), firmware_(firmware), presence_(window.session()) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { lookedForMouse(presence_.arrived()); });
    connect(&monitor_, &HotplugMonitor::deviceArrived, this, &DeviceWatch::deviceArrived);
    connect(&monitor_, &HotplugMonitor::deviceRemoved, this, &DeviceWatch::deviceRemoved);
    connect(&window_, &CKELTODlg::applyFinished, this, &DeviceWatch::applyEnded);
}

void DeviceWatch::start() {
    if (!monitor_.start()) {
        window_.messages().showMessage(u"RegisterDeviceNotification Failed!");
    }
    lookedForMouse(presence_.arrived());
}

void DeviceWatch::showAvailabilityOn(MouseAvailabilityView& view) {
    views_.push_back(&view);
    // The view gets the current state at once, because setAvailability() stays silent until the
    // state differs from the stored one.
    view.showAvailability(availability_);
}

void DeviceWatch::deviceArrived(const QString& path) {
    if (concernsMouse(path.toStdString())) {
        // Starting a running timer begins its interval again: with 900 ms, arrivals at 0, 300 and
        // 500 ms give one search at 1400 ms.
        settle_.start();
    }
}

void DeviceWatch::deviceRemoved(const QString& path) {
    if (concernsMouse(path.toStdString())) {
        show(presence_.removed());
        setAvailability(MouseAvailability::Absent());
    }
}

void DeviceWatch::lookedForMouse(const std::optional<std::u16string>& text) {
    show(text);
    if (text) {
        setAvailability(MouseAvailability::Connected(*text));
    } else if (!window_.session().applyBusy()) {
        // While an Apply is busy, a missing text does not prove the mouse gone, so the state is
        // left as it was and applyEnded() settles it.
        setAvailability(MouseAvailabilityWithoutLink(window_.deviceLink()));
    }
}

void DeviceWatch::applyEnded() {
    if (const std::optional<std::u16string> text = presence_.applyEnded()) {
        lookedForMouse(text);
    } else if (!window_.deviceLink().isOpen()) {
        // The Apply looked for the mouse and did not find it, or an arrival that waited for
        // the Apply did not.
        setAvailability(MouseAvailabilityWithoutLink(window_.deviceLink()));
    }
}

void DeviceWatch::show(const std::optional<std::u16string>& text) {
    if (text) {
        firmware_.setFirmwareText(*text);
    }
}

void DeviceWatch::setAvailability(const MouseAvailability& availability) {
    if (availability == availability_) {
        return;
    }
    availability_ = availability;
    for (MouseAvailabilityView* view : views_) {
        view->showAvailability(availability_);
    }
}

}  // namespace varneqz

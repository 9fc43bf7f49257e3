// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/udev_hidraw_watch.h"

#include <libudev.h>

#include <cstring>

namespace varneqz {

// Listens to udev for hidraw devices and reports each one added or removed by its syspath. start()
// opens the monitor and ties its descriptor to a notifier, which calls receive() when an event is
// waiting.
UdevHidrawWatch::UdevHidrawWatch(QObject* parent) : QObject(parent) {}

UdevHidrawWatch::~UdevHidrawWatch() {
    // The notifier goes first because it watches a descriptor that belongs to the monitor.
    notifier_.reset();
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
    }
}

bool UdevHidrawWatch::start() {
    udev_ = udev_new();
    if (udev_ == nullptr) {
        return false;
    }
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // The filter is set before receiving starts, so events of other subsystems are not queued. On
    // failure the destructor releases what was opened.
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        return false;
    }
    const int fd = udev_monitor_get_fd(monitor_);
    if (fd < 0) {
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevHidrawWatch::receive);
    return true;
}

void UdevHidrawWatch::receive() {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (device == nullptr) {
        return;
    }
    const char* action = udev_device_get_action(device);
    const bool added = action != nullptr && std::strcmp(action, "add") == 0;
    const bool gone = action != nullptr && std::strcmp(action, "remove") == 0;
    // Copied before the unref, as the string belongs to the device.
    const QString syspath = QString::fromLocal8Bit(udev_device_get_syspath(device));
    udev_device_unref(device);
    // Other actions, such as "change", emit nothing.
    if (added) {
        emit arrived(syspath);
    } else if (gone) {
        emit removed(syspath);
    }
}

}  // namespace varneqz

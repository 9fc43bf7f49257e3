// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system_hotplug_monitor.h"

namespace varneqz {

SystemHotplugMonitor::SystemHotplugMonitor(QObject* parent) : HotplugMonitor(parent) {
    connect(&udev_, &UdevHidrawWatch::arrived, this, &HotplugMonitor::deviceArrived);
    connect(&udev_, &UdevHidrawWatch::removed, this, &HotplugMonitor::deviceRemoved);
    connect(&sockets_, &SocketFolderWatch::arrived, this, &HotplugMonitor::deviceArrived);
    connect(&sockets_, &SocketFolderWatch::removed, this, &HotplugMonitor::deviceRemoved);
}

bool SystemHotplugMonitor::start() {
    // Each source alone is worth having: a machine without udev still sees the virtual mouse.
    const bool real = udev_.start();
    const bool virtualMouse = sockets_.start();
    return real || virtualMouse;
}

}  // namespace varneqz

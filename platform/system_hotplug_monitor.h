// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/hotplug_monitor.h"
#include "platform/socket_folder_watch.h"
#include "platform/udev_hidraw_watch.h"

namespace varneqz {

// Real mice through udev and the virtual mouse through its socket folder.
class SystemHotplugMonitor final : public HotplugMonitor {
    Q_OBJECT

public:
    explicit SystemHotplugMonitor(QObject* parent = nullptr);

    bool start() override;

private:
    UdevHidrawWatch udev_;
    SocketFolderWatch sockets_;
};

}  // namespace varneqz

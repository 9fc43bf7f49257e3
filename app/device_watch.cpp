// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/device_watch.h"

#include "app/ckelto_dlg.h"
#include "platform/device_change.h"
#include "platform/hotplug_monitor.h"

namespace varneqz {

DeviceWatch::DeviceWatch(HotplugMonitor& monitor, CKELTODlg& window, FirmwareDisplay& firmware,
                         int settleMs)
    : monitor_(monitor), window_(window), firmware_(firmware), presence_(window.session()) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { show(presence_.arrived()); });
    connect(&monitor_, &HotplugMonitor::deviceArrived, this, &DeviceWatch::deviceArrived);
    connect(&monitor_, &HotplugMonitor::deviceRemoved, this, &DeviceWatch::deviceRemoved);
    connect(&window_, &CKELTODlg::applyFinished, this, [this] { show(presence_.applyEnded()); });
}

void DeviceWatch::start() {
    if (!monitor_.start()) {
        window_.messages().showMessage(u"RegisterDeviceNotification Failed!");
    }
}

void DeviceWatch::deviceArrived(const QString& path) {
    if (concernsMouse(path.toStdString())) {
        settle_.start();
    }
}

void DeviceWatch::deviceRemoved(const QString& path) {
    if (concernsMouse(path.toStdString())) {
        show(presence_.removed());
    }
}

void DeviceWatch::show(const std::optional<std::u16string>& text) {
    if (text) {
        firmware_.setFirmwareText(*text);
    }
}

}  // namespace varneqz

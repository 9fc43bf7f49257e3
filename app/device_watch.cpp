#include "app/device_watch.h"

#include "app/ckelto_dlg.h"
#include "device/device_commands.h"
#include "platform/device_change.h"
#include "platform/hotplug_monitor.h"
#include "profile/text.h"

namespace varneqz {

DeviceWatch::DeviceWatch(HotplugMonitor& monitor, CKELTODlg& window, FirmwareDisplay& firmware,
                         int settleMs)
    : monitor_(monitor), window_(window), firmware_(firmware) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this, &DeviceWatch::showMouseVersion);
    connect(&monitor_, &HotplugMonitor::deviceArrived, this, &DeviceWatch::deviceArrived);
    connect(&monitor_, &HotplugMonitor::deviceRemoved, this, &DeviceWatch::deviceRemoved);
    connect(&window_, &CKELTODlg::applyFinished, this, [this] {
        if (waitingForApply_) {
            waitingForApply_ = false;
            showMouseVersion();
        }
    });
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
    if (!concernsMouse(path.toStdString())) {
        return;
    }
    // An Apply under way finds the mouse gone by itself; its link is not ours to touch then.
    if (!window_.session().applyBusy()) {
        window_.deviceLink().deviceRemoved();
    }
    firmware_.setFirmwareText(std::u16string(kNoFirmwareVersion));
}

void DeviceWatch::showMouseVersion() {
    if (window_.session().applyBusy()) {
        waitingForApply_ = true;
        return;
    }
    DeviceLink& link = window_.deviceLink();
    if (!link.discoverIfAbsent()) {
        return;
    }
    std::uint16_t version = 0;
    if (get_firmware_version(link, version) != DeviceStatus::kSuccess) {
        firmware_.setFirmwareText(std::u16string(kNoFirmwareVersion));
        return;
    }
    firmware_.setFirmwareText(Utf16FromUtf8(FormatFirmwareVersion(version)));
}

}  // namespace varneqz

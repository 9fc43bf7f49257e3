// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/device_session.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "cli/support/output.h"
#include "device/device_protocol.h"
#include "platform/composite_hid_backend.h"
#include "session/mouse_availability.h"

namespace varneqz::cli {

namespace {

// An opened interface that keeps the result of each report in `lastResult`.
class RecordingDevice : public HidDevice {
public:
    RecordingDevice(std::unique_ptr<HidDevice> device, std::shared_ptr<HidError> lastResult)
        : device_(std::move(device)), lastResult_(std::move(lastResult)) {}

    HidError setFeature(std::span<const std::uint8_t> report) override {
        // The assignment stores the result and passes it on unchanged. A later success overwrites
        // an earlier refusal, so only the newest report counts.
        return *lastResult_ = device_->setFeature(report);
    }
    HidError getFeature(std::span<std::uint8_t> report) override {
        return *lastResult_ = device_->getFeature(report);
    }

private:
    std::unique_ptr<HidDevice> device_;
    std::shared_ptr<HidError> lastResult_;
};

// The system's interfaces, each opened one a RecordingDevice.
class RecordingBackend : public HidBackend {
public:
    RecordingBackend(std::unique_ptr<HidBackend> backend, std::shared_ptr<HidError> lastResult)
        : backend_(std::move(backend)), lastResult_(std::move(lastResult)) {}

    std::vector<HidInterfaceInfo> enumerate() override { return backend_->enumerate(); }
    HidOpenResult open(const std::string& path) override {
        HidOpenResult opened = backend_->open(path);
        // A failed open carries no device and is returned as it came; it leaves lastResult_ alone,
        // since only reports write to it.
        if (opened.device) {
            opened.device =
                std::make_unique<RecordingDevice>(std::move(opened.device), lastResult_);
        }
        return opened;
    }

private:
    std::unique_ptr<HidBackend> backend_;
    std::shared_ptr<HidError> lastResult_;
};

}  // namespace

// Members are initialised in the header's order, which matters here: lastResult_ must exist before
// the backend shares it, and backend_ and clock_ before link_ is given them.
DeviceSession::DeviceSession()
    : lastResult_(std::make_shared<HidError>(HidError::kOk)),
      backend_(std::make_unique<RecordingBackend>(CreateSystemHidBackend(), lastResult_)),
      link_(*backend_, clock_) {}

QString DeviceSession::refusalText() const {
    // kOk is also the starting value, so the text stays empty until a report has been refused.
    if (*lastResult_ == HidError::kOk) {
        return {};
    }
    return QStringLiteral(" (report refused with error %1)")
        .arg(static_cast<std::uint32_t>(*lastResult_));
}

int DeviceSession::fail(const QString& message) const {
    return Fail(message + refusalText());
}

bool DeviceSession::openMouse() {
    if (link_.open_device()) {
        return true;
    }
    // Closed before failMouseMissing enumerates the interfaces and asks link_ for the reason.
    link_.closeDevice();
    failMouseMissing();
    return false;
}

bool DeviceSession::bootloaderPresent() {
    for (const HidInterfaceInfo& info : backend_->enumerate()) {
        // All four values must match: one device can expose several collections, so the vendor and
        // product ids alone do not pick out the vendor collection.
        if (info.vendorId == kMouseVendorId && info.productId == kBootloaderProductId &&
            info.usagePage == kVendorUsagePage && info.usage == kVendorUsage) {
            return true;
        }
    }
    return false;
}

int DeviceSession::failMouseMissing() {
    // Asked first, because a mouse that sits in its bootloader would otherwise be reported with
    // the general text for a missing mouse.
    if (bootloaderPresent()) {
        return Fail(QStringLiteral("only the mouse's bootloader (3E5A:2C40) answers: its last "
                                   "firmware update did not finish; ") +
                    QLatin1String(kFinishUpdate));
    }
    return Fail(missingMouseText());
}

QString DeviceSession::missingMouseText() const {
    // encodeName gives the folder in the file system's own encoding, so a name with non-ASCII
    // letters still leads to the right place.
    const std::filesystem::path programFolder =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    // The reason comes from the state link_ is in, so this belongs after an attempt at discovery.
    return QString::fromStdU16String(MouseAvailabilityDescription(
        MouseAvailabilityWithoutLink(link_), ShippedUdevRule(programFolder)));
}

}  // namespace varneqz::cli

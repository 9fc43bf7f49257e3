// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/clock.h"
#include "updater/firmware_config.h"
#include "updater/firmware_image.h"
#include "updater/update_log.h"
#include "updater/updater_device.h"
#include "updater/updater_view.h"

namespace varneqz {

// How the check at start ended: on a screen that waits for the user, or with only the
// bootloader present, where the caller starts the transfer-only worker (screen 10 shows).
enum class CheckOutcome { kStopped, kTransferOnly };

// The updater's work without its window: the check at start (config.ini, the image, the
// mouse), and the two workers, the full update and the block transfer alone. It shows its
// progress through an UpdaterView and writes its log lines to an UpdateLog.
class UpdateFlow {
public:
    UpdateFlow(UpdaterDevice& device, Clock& clock, UpdaterView& view, UpdateLog& log)
        : device_(device), clock_(clock), view_(view), log_(log) {}

    // The whole check: config.ini, the image it names (beside it), then the mouse.
    CheckOutcome runCheck(const std::filesystem::path& configFile);
    // config.ini and the image it names; false (screen 01) when either cannot be used.
    bool loadConfiguredImage(const std::filesystem::path& configFile);
    // Reads config.ini; false (screen 01) when it names no usable file.
    bool readConfiguration(const std::filesystem::path& configFile);
    // Loads and checks the image; false (screen 01) when it cannot be used.
    bool loadFirmwareImage(const std::filesystem::path& imageFile);
    // Looks for the mouse, then for its bootloader, and compares the versions.
    CheckOutcome findMouse();

    // The workers, run once the check has loaded an image. True when the transfer completed
    // (screens 07 and 09 were shown); a failed step shows screen 06.
    bool runFullUpdate();
    bool runTransferOnly();

    const FirmwareConfig& config() const { return config_; }
    const FirmwareImage& image() const { return image_; }

private:
    void writeLog(std::u16string_view message) { log_.write({}, message); }
    void logStatus(BootloaderStatus status);
    bool openBootloader(int attempts, std::uint32_t waitMs);
    CheckOutcome compareVersions();
    CheckOutcome notFound();
    CheckOutcome bootloaderOnly();
    bool requestBootloader();
    bool transferBlocks();
    bool finish();
    // Logs `text` unless it is empty, shows screen 06 and ends the worker.
    bool fail(std::u16string_view text);
    void setState(UpdateState state, UpdaterScreen screen);

    UpdaterDevice& device_;
    Clock& clock_;
    UpdaterView& view_;
    UpdateLog& log_;
    FirmwareConfig config_;
    FirmwareImage image_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/update_flow.h"

#include "base/little_endian.h"
#include "device/device_commands.h"

namespace varneqz {

namespace {

// Decides what the updater does and in which order, leaving the reports to UpdaterDevice and the
// display to UpdaterView. The check loads config_ and image_, then looks for the mouse or its
// bootloader and ends on a screen or asks for the transfer alone. The full update brings the mouse
// into its bootloader, tests the connection and then joins the same block transfer. The workers
// rely on the image and the open device that the check left behind. A failing step in them ends in
// fail().
constexpr int kStartBootloaderAttempts = 2;
constexpr std::uint32_t kStartBootloaderWaitMs = 1500;
// With 1000 ms after each failed try, the long search lasts at least 301 seconds, about five
// minutes.
constexpr int kBootloaderSearchAttempts = 301;
constexpr std::uint32_t kBootloaderSearchWaitMs = 1000;
constexpr std::uint32_t kBootloaderOnlyWaitMs = 1000;
// These follow a first request, so the mouse is asked up to four times.
constexpr int kRequestRetries = 3;
constexpr std::uint32_t kRequestRetryWaitMs = 2000;
constexpr std::uint32_t kRestartWaitMs = 10000;
constexpr std::uint32_t kBeforeTransferWaitMs = 1000;
constexpr std::uint32_t kAfterStartWaitMs = 500;
constexpr std::uint32_t kAfterBlockWaitMs = 70;
constexpr std::uint32_t kBeforeCompleteWaitMs = 200;
constexpr std::uint32_t kCompletedScreenMs = 6000;
constexpr int kStartProgress = 2;

}  // namespace

// The image is checked first; when it cannot be used, no device is opened.
CheckOutcome UpdateFlow::runCheck(const std::filesystem::path& configFile) {
    return loadConfiguredImage(configFile) ? findMouse() : CheckOutcome::kStopped;
}

bool UpdateFlow::loadConfiguredImage(const std::filesystem::path& configFile) {
    return readConfiguration(configFile) &&
           loadFirmwareImage(FirmwareFilePath(configFile.parent_path(), config_.name));
}

bool UpdateFlow::readConfiguration(const std::filesystem::path& configFile) {
    config_ = ReadFirmwareConfig(configFile);
    const bool usable = IsUsableConfig(config_);
    if (!usable) {
        // Drops what was read, so config() does not hand out an unusable configuration.
        config_ = {};
        writeLog(u"the firmware file is incorrect");
        view_.showScreen(UpdaterScreen::kFirmwareIncorrect);
    }
    // Also written after a failure, when config_ is back at its default values.
    log_.write(u"the fub firmware file name is:", config_.name);
    return usable;
}

bool UpdateFlow::loadFirmwareImage(const std::filesystem::path& imageFile) {
    view_.beginPhase(UpdatePhase::kCheckingImage);
    const ImageLoadResult result = LoadFirmwareImageFile(imageFile, image_);
    if (result != ImageLoadResult::kLoaded) {
        const std::u16string_view text = ImageLoadLogText(result);
        // Some results have no log text; the screen is shown for them all the same.
        if (!text.empty()) {
            writeLog(text);
        }
        view_.showScreen(UpdaterScreen::kFirmwareIncorrect);
        return false;
    }
    view_.setFileVersionText(image_.versionText);
    return true;
}

CheckOutcome UpdateFlow::findMouse() {
    // An image that is not for this mouse ends like a missing mouse, before any device is opened.
    if (!IsImageForMouse(image_)) {
        return notFound();
    }
    if (device_.open_device(kMouseVendorId, kMouseProductId)) {
        return compareVersions();
    }
    device_.closeDevice();
    // The short search takes about 3 seconds (2 tries, 1500 ms after each). Only when it fails is
    // the user told of the long one.
    if (openBootloader(kStartBootloaderAttempts, kStartBootloaderWaitMs)) {
        return bootloaderOnly();
    }
    view_.noticeBootloaderSearch();
    if (openBootloader(kBootloaderSearchAttempts, kBootloaderSearchWaitMs)) {
        return bootloaderOnly();
    }
    return notFound();
}

// Leaves the bootloader open on success. The wait follows each failed try, the last one included.
bool UpdateFlow::openBootloader(int attempts, std::uint32_t waitMs) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (device_.open_device(kMouseVendorId, kBootloaderProductId)) {
            return true;
        }
        clock_.sleepMs(waitMs);
    }
    return false;
}

CheckOutcome UpdateFlow::compareVersions() {
    std::uint16_t version = 0;
    if (device_.get_firmware_version(version) != DeviceStatus::kSuccess) {
        // A mouse that does not tell its version cannot be compared; say it like a missing one
        // rather than leaving the window without a screen.
        writeLog(u"get_firmware_version failed");
        view_.showScreen(UpdaterScreen::kCanNotFind);
        return CheckOutcome::kStopped;
    }
    view_.setMouseVersionText(VersionText(version));
    // Versions compare as plain numbers: an image of 0x0105 against a mouse of 0x0104 is newer and
    // leads to kUpdateFirmware. Equal versions set no state, so the view keeps the one it had.
    if (image_.version == version) {
        view_.showScreen(UpdaterScreen::kFirmwareUpToDate);
    } else if (image_.version < version) {
        setState(UpdateState::kImageOlder, UpdaterScreen::kFirmwareNewer);
    } else {
        setState(UpdateState::kImageNewer, UpdaterScreen::kUpdateFirmware);
    }
    return CheckOutcome::kStopped;
}

CheckOutcome UpdateFlow::notFound() {
    writeLog(u"mouse bootloader device is not found");
    view_.showScreen(UpdaterScreen::kCanNotFind);
    return CheckOutcome::kStopped;
}

// The bootloader stays open from openBootloader, and runTransferOnly sends to it without opening
// it again.
CheckOutcome UpdateFlow::bootloaderOnly() {
    writeLog(u"open hid_device failed,into open BL device");
    clock_.sleepMs(kBootloaderOnlyWaitMs);
    view_.showScreen(UpdaterScreen::kFirmwareUpdate);
    return CheckOutcome::kTransferOnly;
}

bool UpdateFlow::runFullUpdate() {
    // The first block is used for the echo below, so an empty image has to stop here.
    if (image_.blocks.empty()) {
        return fail({});
    }
    view_.beginPhase(UpdatePhase::kRestartingMouse);
    if (!requestBootloader()) {
        return fail(u" v2_Send_bl_request failed after try to 3 times");
    }
    // The bootloader is a device with a product id of its own, so the mouse's handle is of no more
    // use.
    device_.closeDevice();
    view_.beginPhase(UpdatePhase::kWaitingForBootloader);
    if (!openBootloader(kBootloaderSearchAttempts, kBootloaderSearchWaitMs)) {
        return fail(u" Open_Z41BL_device failed after try to 160 times");
    }
    clock_.sleepMs(kRestartWaitMs);
    const FirmwareBlock& first = image_.blocks.front();
    // Sends the first block as a trial: the same bytes have to come back before anything is
    // written.
    BootloaderStatus status = device_.v2_send_echo(first);
    logStatus(status);
    if (status != BootloaderStatus::HC_OK) {
        return fail(u" rtn_int = v2_send_echo failed after try to 3 times");
    }
    BootloaderInfo info{};
    status = device_.v2_get_bl_info(info);
    logStatus(status);
    if (status != BootloaderStatus::HC_OK) {
        return fail(u" rtn_int = v2_get_bl_info failed after try to 3 times");
    }
    // Checks that the bootloader itself reports the expected ids. A mismatch shows the problem
    // screen without a log line, as fail() gets no text.
    if (readLe<std::uint16_t>(info, kInfoVendorOffset) != kMouseVendorId ||
        readLe<std::uint16_t>(info, kInfoProductOffset) != kBootloaderProductId) {
        return fail({});
    }
    clock_.sleepMs(kBeforeTransferWaitMs);
    return transferBlocks();
}

// Goes without the request, the echo and the info check, since the check already found the
// bootloader running.
bool UpdateFlow::runTransferOnly() {
    return transferBlocks();
}

bool UpdateFlow::requestBootloader() {
    if (device_.v2_Send_bl_request() == DeviceStatus::kSuccess) {
        return true;
    }
    writeLog(u"V2_Send_bl_request failed first");
    // The first retry follows at once; the wait comes after each failed retry.
    for (int retry = 0; retry < kRequestRetries; ++retry) {
        if (device_.v2_Send_bl_request() == DeviceStatus::kSuccess) {
            return true;
        }
        clock_.sleepMs(kRequestRetryWaitMs);
    }
    return false;
}

bool UpdateFlow::transferBlocks() {
    view_.beginPhase(UpdatePhase::kSendingBlocks);
    const std::int32_t count = image_.blockCount();
    // Announces the sum of the whole image and the number of blocks before the first block goes
    // out.
    BootloaderStatus status =
        device_.v2_send_bl_start(image_.computedSum, static_cast<std::uint8_t>(count));
    logStatus(status);
    if (status != BootloaderStatus::HC_OK) {
        return fail(u"  v2_send_bl_start failed after try to 3 times");
    }
    view_.setProgress(kStartProgress);
    clock_.sleepMs(kAfterStartWaitMs);
    for (std::int32_t i = 0; i < count; ++i) {
        const FirmwareBlock& block = image_.blocks[static_cast<std::size_t>(i)];
        const std::uint8_t number = BlockNumber(static_cast<std::size_t>(i));
        status = device_.v2_send_block(block, number);
        if (status == BootloaderStatus::HC_OK) {
            // A block that does not verify is sent once more; the transfer goes on either way
            // and the bootloader's check of the whole image at the end decides.
            device_.v2_makesure_block(block, number);
        }
        // Counts the blocks before this one: with 4 blocks the positions are 2, 27, 52 and 77.
        view_.setProgress(100 * i / count + kStartProgress);
        clock_.sleepMs(kAfterBlockWaitMs);
        // Judged on the write's status alone, after the progress and the wait, so a failed block
        // still moves the bar before the transfer stops.
        if (status != BootloaderStatus::HC_OK) {
            logStatus(status);
            return fail(u"v2_makesure_block failed");
        }
        view_.blockSent(i + 1, count);
    }
    view_.beginPhase(UpdatePhase::kVerifying);
    clock_.sleepMs(kBeforeCompleteWaitMs);
    status = device_.Send_bl_complete();
    logStatus(status);
    if (status != BootloaderStatus::HC_OK) {
        return fail(u" Send_bl_complete failed ");
    }
    return finish();
}

bool UpdateFlow::finish() {
    setState(UpdateState::kCompleted, UpdaterScreen::kUpdateCompleted);
    view_.beginPhase(UpdatePhase::kRestarting);
    // The completed screen stays for these six seconds, and the mouse is looked for only after
    // them.
    clock_.sleepMs(kCompletedScreenMs);
    std::uint16_t version = 0;
    // The update counts as done whatever comes of this: a mouse that does not open or answer only
    // changes the version text.
    const bool known = device_.open_device(kMouseVendorId, kMouseProductId) &&
                       device_.get_firmware_version(version) == DeviceStatus::kSuccess;
    view_.setMouseVersionText(known ? VersionText(version) : std::u16string(kNoFirmwareVersion));
    view_.showScreen(UpdaterScreen::kSuccessfullyUpdate);
    device_.closeDevice();
    return true;
}

void UpdateFlow::logStatus(BootloaderStatus status) {
    const std::u16string_view name = statusName(status);
    // A status without a name, such as kNone, writes no line.
    if (!name.empty()) {
        writeLog(name);
    }
}

bool UpdateFlow::fail(std::u16string_view text) {
    if (!text.empty()) {
        writeLog(text);
    }
    setState(UpdateState::kNone, UpdaterScreen::kEncounteredProblem);
    return false;
}

void UpdateFlow::setState(UpdateState state, UpdaterScreen screen) {
    // The state goes first, so the OK button of the new screen already acts on it.
    view_.setUpdateState(state);
    view_.showScreen(screen);
}

}  // namespace varneqz

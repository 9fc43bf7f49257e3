// SPDX-License-Identifier: GPL-2.0-or-later
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/support/device_ids.h"
#include "cli/support/device_session.h"
#include "cli/support/flash_console.h"
#include "cli/support/flash_view.h"
#include "cli/support/interrupt_deferral.h"
#include "cli/support/json_writer.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"
#include "device/device_commands.h"
#include "platform/posix_log_platform.h"
#include "profile/text.h"
#include "updater/clog.h"
#include "updater/firmware_config.h"
#include "updater/firmware_image.h"
#include "updater/update_flow.h"
#include "updater/updater_device.h"

namespace varneqz::cli {

namespace {

// Checks a firmware image and reports on it as JSON, or flashes it to the mouse. Both commands
// take an image path or a config.ini and have validArguments settle which before they read either.
// The check loads the file itself and needs no mouse. Flashing leaves loading, finding the mouse
// and the transfer to one UpdateFlow and takes its decisions from the state that the FlashView
// holds afterwards. Both refuse an image made for another device, in the same words.
constexpr char kImageOrConfig[] = "expects either one IMAGE or --config CONFIG.INI";
const QString kConfigOption = QStringLiteral("--config");

// The image a command names: IMAGE, or the file that CONFIG.INI names beside it; nothing when
// config.ini names no usable file.
std::optional<std::filesystem::path> imageArgument(const CommandArguments& arguments) {
    const QString config = arguments.value(kConfigOption);
    // front() relies on validArguments having passed: without --config there is exactly one
    // operand.
    if (config.isNull()) {
        return NativePath(arguments.operands().front());
    }
    const std::filesystem::path configFile = NativePath(config);
    const FirmwareConfig firmware = ReadFirmwareConfig(configFile);
    if (!IsUsableConfig(firmware)) {
        return std::nullopt;
    }
    // The name is resolved against the folder of config.ini, not the working directory.
    return FirmwareFilePath(configFile.parent_path(), firmware.name);
}

// Why the config.ini at `configFile` names no usable image, after the updater's own words;
// just those words when nothing more can be said.
std::string incorrectConfigText(const std::filesystem::path& configFile) {
    // Reads config.ini again, since the callers know only that it gave no image and not why.
    const std::string_view why =
        ConfigProblemText(CheckFirmwareConfig(ReadFirmwareConfig(configFile)));
    std::string text = "the firmware file is incorrect";
    if (!why.empty()) {
        text += ": ";
        text += why;
    }
    return text;
}

// Exactly one of IMAGE and --config CONFIG.INI.
bool validArguments(const CommandArguments& arguments) {
    // Counts the sources given: IMAGE alone or --config alone makes 1 and passes, both make 2,
    // neither makes 0.
    return arguments.operands().size() + (arguments.has(kConfigOption) ? 1 : 0) == 1;
}

// Refusing to flash an image for another device names both.
std::string otherDeviceError(const FirmwareImage& image) {
    return "the image is for device " + DeviceIdText(image.vendorId, image.productId) + ", not " +
           DeviceIdText(kMouseVendorId, kMouseProductId);
}

int checkFirmware(const CommandArguments& arguments) {
    if (!validArguments(arguments)) {
        return UsageError(QString::fromLatin1(kImageOrConfig));
    }
    std::string error;
    // Keeps its default values when config.ini names no usable file; the JSON below is then filled
    // from those.
    FirmwareImage image;
    const std::optional<std::filesystem::path> imageFile = imageArgument(arguments);
    if (!imageFile) {
        error = incorrectConfigText(NativePath(arguments.value(kConfigOption)));
    } else {
        const ImageLoadResult result = LoadFirmwareImageFile(*imageFile, image);
        // The device is compared only once the image has loaded, so that a file that failed to
        // load is reported with its load error and not as an image for another device.
        if (result == ImageLoadResult::kLoaded && !IsImageForMouse(image)) {
            error = otherDeviceError(image);
        } else {
            // Also runs for a loaded image that fits the mouse. The text for kLoaded has to be
            // empty then, because an empty error is what makes the image valid below.
            error = Utf8FromUtf16(ImageLoadLogText(result));
        }
    }
    JsonWriter json;
    // Written on failure too, so a script gets the same keys either way; a failure shows as
    // "valid" false with an added "error".
    json.beginObject()
        .key("dataLength")
        .value(image.dataLength)
        .key("vendorId")
        .value(std::string_view(HexId(image.vendorId)))
        .key("productId")
        .value(std::string_view(HexId(image.productId)))
        .key("version")
        .value(image.version)
        .key("versionText")
        .value(VersionText(image.version))
        .key("checksum")
        .value(image.checksum)
        .key("computedSum")
        .value(image.computedSum)
        .key("blockCount")
        .value(image.blockCount())
        .key("dataLengthRead")
        .value(image.dataLengthRead)
        .key("valid")
        .boolean(error.empty());
    if (!error.empty()) {
        json.key("error").value(std::string_view(error));
    }
    json.endObject();
    PrintLine(json.text());
    if (error.empty()) {
        return 0;
    }
    // The JSON tells a script; standard error tells whoever runs the command, and which file.
    const QString failed = QString::fromStdString(error);
    // The image path is put in front when there is one; when config.ini gave none, the reason
    // stands alone.
    return Fail(imageFile ? ShownPath(*imageFile) + QStringLiteral(": ") + failed : failed);
}

// After a completed transfer: empty when the mouse runs the image's version, else what it
// reports instead.
std::string versionMismatch(const std::string& mouse, const std::string& image) {
    if (mouse == image) {
        return {};
    }
    // The view's version text can also be the placeholder for no version, which would read oddly
    // as a version number, so it gets its own sentence.
    if (mouse == Utf8FromUtf16(kNoFirmwareVersion)) {
        return "the mouse did not report its firmware version after the update (the image holds " +
               image + ")";
    }
    return "the mouse reports firmware " + mouse + " after the update, not the image's " + image;
}

int flash(const CommandArguments& arguments) {
    const QString allowOlderOption = QStringLiteral("--allow-older");
    const QString allowReinstallOption = QStringLiteral("--allow-reinstall");
    const bool allowOlder = arguments.has(allowOlderOption);
    const bool allowReinstall = arguments.has(allowReinstallOption);
    // Comes before the log path is prepared and the session made, so a wrong command line ends
    // without either.
    if (!validArguments(arguments)) {
        return UsageError(QString::fromLatin1(kImageOrConfig));
    }
    PosixLogPlatform logPlatform;
    CLOG log(PrepareUpdaterLogPath(), logPlatform);
    const std::string leftInBootloader =
        "the mouse stays in its bootloader (3E5A:2C40); " + std::string(kFinishUpdate);
    // The order of these objects matters: the callback of the deferral refers to console, and the
    // view is given both. Locals are destroyed in reverse, so console outlives the two that were
    // built on it.
    FlashConsole console;
    InterruptDeferral deferral(
        [&console](const std::string& text) { console.line(text); },
        "Interrupted: the update goes on to its end so that the mouse is not left in its "
        "bootloader; interrupt again to stop at once.",
        "varneqz-cli: update stopped: " + leftInBootloader);
    FlashView view(console, deferral, log.path());
    DeviceSession session;
    UpdaterDevice device(session.backend(), session.clock());
    UpdateFlow flow(device, session.clock(), view, log);

    const QString config = arguments.value(kConfigOption);
    const bool loaded = config.isNull()
                            ? flow.loadFirmwareImage(NativePath(arguments.operands().front()))
                            : flow.loadConfiguredImage(NativePath(config));
    // With IMAGE the command just ends with 1 here; with --config the reason the file was not
    // usable is added.
    if (!loaded) {
        return config.isNull()
                   ? 1
                   : Fail(QString::fromStdString(incorrectConfigText(NativePath(config))));
    }
    // Checked before findMouse, so an image for another device is turned away before the mouse is
    // looked for.
    if (!IsImageForMouse(flow.image())) {
        return Fail(QString::fromStdString(otherDeviceError(flow.image())));
    }
    // Stays false unless one of the two transfers below reports success, so a state that matches
    // none of the branches ends with exit code 1.
    bool completed = false;
    // findMouse must run before the view is asked about versions in the branches below. A
    // transfer-only outcome is handled ahead of those tests, so --allow-older and
    // --allow-reinstall play no part in it.
    if (flow.findMouse() == CheckOutcome::kTransferOnly) {
        completed = flow.runTransferOnly();
    } else if (view.upToDate() && !allowReinstall) {
        console.line("Already up to date; nothing flashed (" + allowReinstallOption.toStdString() +
                     " flashes the image again).");
        // Having nothing to do counts as success, unlike the refusal of an older image below,
        // which needs --allow-older to go on.
        return 0;
    } else if (view.state() == UpdateState::kImageOlder && !allowOlder) {
        return Fail(QStringLiteral("the image is older than the mouse's firmware; %1 flashes it")
                        .arg(allowOlderOption));
    } else if (view.upToDate() || offersUpdate(view.state())) {
        // An up-to-date mouse gets here only with --allow-reinstall, as the earlier branch
        // returned otherwise.
        view.showScreen(UpdaterScreen::kFirmwareUpdate);
        completed = flow.runFullUpdate();
    }
    device.closeDevice();
    if (!completed) {
        // The user has to know when the mouse was left in its bootloader, because the update must
        // then be finished. The exit code is 1 with or without this message.
        if (view.inBootloader()) {
            Fail(QString::fromStdString(leftInBootloader));
        }
        return 1;
    }
    // A completed transfer is not yet success: the version the mouse reports must equal the
    // image's text exactly, or the command fails and names both.
    const std::string mismatch =
        versionMismatch(view.mouseVersion(), Utf8FromUtf16(flow.image().versionText));
    return mismatch.empty() ? 0 : Fail(QString::fromStdString(mismatch));
}

const RegisterCommand kCheck({{"firmware", "check"},
                              "IMAGE | --config CONFIG.INI",
                              "check a firmware image (or the one config.ini names); JSON",
                              checkFirmware});
const RegisterCommand kFlash({{"flash"},
                              "IMAGE | --config CONFIG.INI [--allow-older] [--allow-reinstall]",
                              "update the mouse's firmware (or finish it in the bootloader)",
                              flash});

}  // namespace

}  // namespace varneqz::cli

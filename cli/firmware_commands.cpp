#include <QString>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/support/device_session.h"
#include "cli/support/json_writer.h"
#include "cli/support/output.h"
#include "platform/posix_log_platform.h"
#include "profile/text.h"
#include "updater/clog.h"
#include "updater/firmware_config.h"
#include "updater/firmware_image.h"
#include "updater/update_flow.h"
#include "updater/updater_device.h"

namespace varneqz::cli {

namespace {

constexpr char kImageOrConfig[] = "expects either one IMAGE or --config CONFIG.INI";
constexpr int kProgressWidth = 40;

std::filesystem::path localPath(const QString& argument) {
    return std::filesystem::path(argument.toStdString());
}

// The image a command names: IMAGE, or the file that CONFIG.INI names beside it; nothing when
// config.ini names no usable file.
std::optional<std::filesystem::path> imageArgument(const QStringList& arguments) {
    const QString config = OptionValue(arguments, QStringLiteral("--config"));
    if (config.isEmpty()) {
        return localPath(arguments.front());
    }
    const std::filesystem::path configFile = localPath(config);
    const FirmwareConfig firmware = ReadFirmwareConfig(configFile);
    if (!IsUsableConfig(firmware)) {
        return std::nullopt;
    }
    return FirmwareFilePath(configFile.parent_path(), firmware.name);
}

// Exactly one of IMAGE and --config CONFIG.INI.
bool validArguments(const QStringList& arguments) {
    const QStringList positionals = Positionals(arguments, {QStringLiteral("--config")});
    const bool hasConfig = !OptionValue(arguments, QStringLiteral("--config")).isEmpty();
    const bool onlyConfig = hasConfig && positionals.isEmpty() && arguments.size() == 2;
    return onlyConfig || (!hasConfig && arguments.size() == 1 && positionals.size() == 1);
}

int checkFirmware(const QStringList& arguments) {
    if (!validArguments(arguments)) {
        return UsageError(QString::fromLatin1(kImageOrConfig));
    }
    std::string error;
    FirmwareImage image;
    const std::optional<std::filesystem::path> imageFile = imageArgument(arguments);
    if (!imageFile) {
        error = "the firmware file is incorrect";
    } else {
        const ImageLoadResult result = LoadFirmwareImageFile(*imageFile, image);
        if (result == ImageLoadResult::kPartialBlockShort) {
            error = "the last block of the firmware file reads short";
        } else {
            error = Utf8FromUtf16(ImageLoadLogText(result));
        }
    }
    JsonWriter json;
    json.beginObject()
        .key("dataLength")
        .value(image.dataLength)
        .key("vendorId")
        .value(image.vendorId)
        .key("productId")
        .value(image.productId)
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
    return error.empty() ? 0 : 1;
}

// The updater's screens as lines on the terminal, and its progress as a bar.
class TerminalView final : public UpdaterView {
public:
    explicit TerminalView(std::filesystem::path logPath) : logPath_(std::move(logPath)) {}

    void showScreen(UpdaterScreen screen) override {
        endProgress();
        switch (screen) {
            case UpdaterScreen::kFirmwareIncorrect:
                say("Firmware incorrect: the firmware file cannot be used.");
                break;
            case UpdaterScreen::kCanNotFind:
                say("Can not find: neither the VARNE QZ mouse nor its bootloader answers.");
                break;
            case UpdaterScreen::kFirmwareUpToDate:
                say("Firmware up to date: the mouse already runs " + mouse_ + "; nothing flashed.");
                break;
            case UpdaterScreen::kFirmwareNewer:
                say("The mouse runs " + mouse_ + ", newer than the file's " + file_ +
                    "; flashing the older firmware.");
                break;
            case UpdaterScreen::kUpdateFirmware:
                say("Updating the mouse from " + mouse_ + " to " + file_ + ".");
                break;
            case UpdaterScreen::kEncounteredProblem:
                say("Encountered problem: the update failed.");
                break;
            case UpdaterScreen::kUpdateCompleted:
                say("Update completed; waiting for the mouse to restart.");
                break;
            case UpdaterScreen::kSuccessfullyUpdate:
                say("Successfully updated: the mouse runs " + mouse_ + ".");
                break;
            case UpdaterScreen::kFirmwareUpdate:
                say("Transferring the firmware; do not unplug the mouse.");
                break;
            case UpdaterScreen::kComplete:
            case UpdaterScreen::kPleaseExit:
                break;
        }
        if (screen == UpdaterScreen::kFirmwareIncorrect ||
            screen == UpdaterScreen::kEncounteredProblem || screen == UpdaterScreen::kCanNotFind) {
            say("Details are in " + logPath_.string());
        }
    }
    void setUpdateState(UpdateState state) override { state_ = state; }
    void setProgress(int position) override {
        const int percent = std::min(position, 100);
        const int filled = percent * kProgressWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
                     std::string(kProgressWidth - filled, '.').c_str(), percent);
        std::fflush(stderr);
        progressShown_ = true;
    }
    void setMouseVersionText(const std::u16string& text) override { mouse_ = Utf8FromUtf16(text); }
    void setFileVersionText(const std::u16string& text) override { file_ = Utf8FromUtf16(text); }
    void noticeBootloaderSearch() override {
        say("VARNE QZ Firmware Updater Software is trying to find the bootloader device, this "
            "may take several minutes");
    }

    UpdateState state() const { return state_; }

private:
    void say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
    void endProgress() {
        if (progressShown_) {
            std::fputc('\n', stderr);
            progressShown_ = false;
        }
    }

    std::filesystem::path logPath_;
    std::string mouse_;
    std::string file_;
    UpdateState state_ = UpdateState::kNone;
    bool progressShown_ = false;
};

int flash(const QStringList& arguments) {
    if (!validArguments(arguments)) {
        return UsageError(QString::fromLatin1(kImageOrConfig));
    }
    PosixLogPlatform logPlatform;
    CLOG log(PrepareUpdaterLogPath(), logPlatform);
    TerminalView view(log.path());
    DeviceSession session;
    UpdaterDevice device(session.backend(), session.clock());
    UpdateFlow flow(device, session.clock(), view, log);

    const QString config = OptionValue(arguments, QStringLiteral("--config"));
    CheckOutcome outcome = CheckOutcome::kStopped;
    if (!config.isEmpty()) {
        outcome = flow.runCheck(localPath(config));
    } else if (flow.loadFirmwareImage(localPath(arguments.front()))) {
        outcome = flow.findMouse();
    }
    bool completed = false;
    if (outcome == CheckOutcome::kTransferOnly) {
        completed = flow.runTransferOnly();
    } else if (offersUpdate(view.state())) {
        view.showScreen(UpdaterScreen::kFirmwareUpdate);
        completed = flow.runFullUpdate();
    }
    device.closeDevice();
    return completed ? 0 : 1;
}

const RegisterCommand kCheck({{"firmware", "check"},
                              "IMAGE | --config CONFIG.INI",
                              "check a firmware image (or the one config.ini names); JSON",
                              checkFirmware});
const RegisterCommand kFlash({{"flash"},
                              "IMAGE | --config CONFIG.INI",
                              "update the mouse's firmware (or finish it in the bootloader)",
                              flash});

}  // namespace

}  // namespace varneqz::cli

// SPDX-License-Identifier: GPL-2.0-or-later
// varne40-updater as a user runs it: the real program on an X display of its own (Xvfb),
// against varneqz-emu through its sockets, driven with xdotool and watched through
// screenshots, which are kept in the build folder's e2e/ for people to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QRegion>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

#include "skin/layouts/window_layouts.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/updater_program_folder.h"

namespace varneqz::test {
namespace {

using namespace std::chrono_literals;

// Tells which screen the updater shows from pixels alone: a grabbed window is compared with the
// skin's pictures, and the screen number found decides how a test goes on. The fixture keeps the
// folders, the display and the window id. A test starts the display, fills the program folder,
// starts the updater and then stores its window in window_; the order matters because
// environment() and onDisplay() read displayName_, while grab() and click() read window_. One test
// runs the updater beside the configuration program, the other follows a whole flash and then
// checks the emulator's state folder and the log.
constexpr std::uint16_t kMouseVersion = 122;
// One above kMouseVersion, so the updater offers an update. It comes back as 1.23 in the logged
// image name and as 123 in state.json.
constexpr std::uint16_t kImageVersion = 123;
// Forty blocks: the transfer runs long enough to be seen at work.
constexpr std::size_t kImageSize = 40 * 1024 - 100;
// Free for this use because screenOf() counts screens from 1.
constexpr int kNoScreen = 0;
// Where OK sits on the question screens (04, 05) and on the wide-button screens (06, 09, 11).
const QPoint kQuestionOk(256 + 27, 151 + 11);
const QPoint kWideOk(316 + 29, 149 + 13);

QString skinFile(std::u16string_view name) {
    return QDir(QStringLiteral(VARNEQZ_UPDATER_SKINS))
        .filePath(QString::fromStdU16String(std::u16string(name)));
}

// The same pixel format as grab() returns, so that pixel() values from both can be compared
// directly.
QImage normalPicture(int screen) {
    return QImage(skinFile(UpdaterScreenLayout(screen)->pictures.files[kStateNormal]))
        .convertToFormat(QImage::Format_RGB32);
}

QImage hoverPicture(int screen) {
    return QImage(skinFile(UpdaterScreenLayout(screen)->pictures.files[kStateOver]))
        .convertToFormat(QImage::Format_RGB32);
}

// The screen must exist and must have a control with this id: both lookups are dereferenced
// unchecked.
QRect controlRect(int screen, int id) {
    const Rect rect = UpdaterScreenLayout(screen)->find(id)->rect;
    return {rect.x, rect.y, rect.width, rect.height};
}

// The screen a screenshot shows: the one whose Normal picture it equals everywhere outside the
// screen's controls; kNoScreen when none does.
int screenOf(const QImage& shot) {
    // The lowest number wins if two pictures should agree outside their controls.
    for (int screen = 1; screen <= kUpdaterScreenCount; ++screen) {
        const QImage picture = normalPicture(screen);
        // Also keeps pixel() within both images. A failed grab is a null image of size 0 x 0,
        // which matches no loaded picture and so ends as kNoScreen.
        if (picture.size() != shot.size()) {
            continue;
        }
        // Controls are left out because their pixels change while the screen stays the same:
        // version texts, button states, the progress fill.
        QRegion controls;
        for (const ControlLayout& control : UpdaterScreenLayout(screen)->controls) {
            controls +=
                QRect(control.rect.x, control.rect.y, control.rect.width, control.rect.height);
        }
        bool same = true;
        // Both loop conditions test same, so the first differing pixel ends the comparison with
        // this picture.
        for (int y = 0; y < shot.height() && same; ++y) {
            for (int x = 0; x < shot.width() && same; ++x) {
                same = controls.contains(QPoint(x, y)) || shot.pixel(x, y) == picture.pixel(x, y);
            }
        }
        if (same) {
            return screen;
        }
    }
    return kNoScreen;
}

// How many pixels of the progress bar show its fill (the 10 Hover picture), from the left.
int filledWidth(const QImage& shot) {
    const QRect bar = controlRect(10, 1000);
    const QImage fill = hoverPicture(10);
    // One row through the middle stands for the whole bar.
    const int y = bar.center().y();
    int x = bar.left();
    // QRect::right() is the last column inside the bar, hence <=. With left 20 and width 200 it is
    // 219; a full bar leaves x at 220 and gives 200, an empty one stops at 20 and gives 0.
    while (x <= bar.right() && shot.pixel(x, y) == fill.pixel(x, y)) {
        ++x;
    }
    return x - bar.left();
}

// Gives each test folders of its own: runtime_ is the session's runtime folder, program_ holds the
// updater with its files, and files_ takes the logs, the current screenshot, the configuration and
// the emulator's state. Processes are locals of the tests, so they are destroyed before these
// folders.
class UpdaterProgram : public testing::Test {
protected:
    // A runtime folder has to be accessible to its owner alone, hence mode 0700.
    UpdaterProgram() {
        ::chmod(runtime_.path().c_str(), 0700);
        std::filesystem::create_directories(shots_);
    }

    // An X server of its own; false when it does not start.
    bool startDisplay() {
        // Needed before any program starts, since the display's name goes into each environment
        // and command line.
        display_ = std::make_unique<VirtualDisplay>(files_.path());
        displayName_ = display_->name();
        return display_->started();
    }

    // Beside the program, as a user sets it up: config.ini, the image and the skins.
    void prepareProgramFolder() {
        // The image's bytes are kept to be compared with what the mouse has stored after the
        // flash.
        imageData_ = prepareUpdaterFolder(program(), VARNEQZ_UPDATER, VARNEQZ_UPDATER_SKINS,
                                          kImageSize, kImageVersion);
    }

    // The emulator is given the same runtime_ folder, so updater and mouse share one.
    // XDG_CONFIG_HOME moves the log below config(), where logFile() looks for it.
    std::map<std::string, std::string> environment() const {
        return {{"DISPLAY", displayName_},
                {"QT_QPA_PLATFORM", "xcb"},
                {"XDG_RUNTIME_DIR", runtime_.path().string()},
                {"XDG_CONFIG_HOME", config().string()}};
    }

    // The name only picks the log file. Two updaters in one test need different names, or they
    // would share a log.
    std::unique_ptr<SpawnedProcess> startUpdater(const std::string& name) {
        return std::make_unique<SpawnedProcess>(
            std::vector<std::string>{(program() / "varne40-updater").string()}, environment(),
            files_.path() / (name + ".log"));
    }

    // The assignments in front apply to this one command. It is a shell line, so the caller quotes
    // paths in it.
    ProgramResult onDisplay(const std::string& command) {
        return runProgram("DISPLAY=" + displayName_ + " QT_QPA_PLATFORM=xcb " + command,
                          files_.path());
    }

    // The ids of the updater's visible windows.
    std::vector<std::string> updaterWindows() {
        // xdotool takes the name as a regular expression; the anchors keep out windows that merely
        // contain these words.
        const ProgramResult result =
            onDisplay("xdotool search --onlyvisible --name '^VARNE40 Updater$'");
        std::vector<std::string> ids;
        std::istringstream lines(result.out);
        for (std::string id; std::getline(lines, id);) {
            ids.push_back(id);
        }
        return ids;
    }

    // Returns an empty string after 30 s without a window, which the tests assert against before
    // they use window_.
    std::string waitForWindow() {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<std::string> ids = updaterWindows();
            if (!ids.empty()) {
                return ids.front();
            }
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    QImage grab() {
        const auto file = files_.path() / "shot.png";
        // Without this, a grab that fails would leave the previous screenshot to be read as the
        // current one.
        std::filesystem::remove(file);
        onDisplay(std::string(VARNEQZ_WINDOW_GRAB) + " " + window_ + " '" + file.string() + "'");
        return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    }

    // The name depends on the screen alone, as in updater-05.png, so a later shot of the same
    // screen replaces the earlier one.
    void keep(const QImage& shot, int screen) {
        char name[32];
        std::snprintf(name, sizeof name, "updater-%02d.png", screen);
        shot.save(QString::fromStdString((shots_ / name).string()));
    }

    // The position counts from the window's top left corner, as the rectangles of the layouts do.
    void click(QPoint at) {
        onDisplay("xdotool mousemove --window " + window_ + " " + std::to_string(at.x()) + " " +
                  std::to_string(at.y()) + " click 1");
    }

    std::filesystem::path program() const { return program_.path(); }
    std::filesystem::path config() const { return files_.path() / "config"; }
    std::filesystem::path stateFolder() const { return files_.path() / "state"; }
    std::filesystem::path logFile() const {
        return config() / "Haldor" / "VARNE QZ" / "Log" / "VARNEQZLog.log";
    }

    TempFolder runtime_;
    TempFolder files_;
    TempFolder program_;
    // Outside the temporary folders, so the pictures outlive the test.
    const std::filesystem::path shots_ = VARNEQZ_E2E_SHOTS;
    // Declared after the folders and therefore destroyed before files_, the folder it was given.
    std::unique_ptr<VirtualDisplay> display_;
    std::string displayName_;
    std::string window_;
    std::vector<std::uint8_t> imageData_;
};

TEST_F(UpdaterProgram, AsksToExitTheConfigurationProgramWhileItRunsHidden) {
    ASSERT_TRUE(startDisplay()) << readWholeFile(files_.path() / "xvfb.log");
    prepareProgramFolder();
    SpawnedProcess configuration({VARNEQZ_PROGRAM}, environment(), files_.path() / "varneqz.log");
    std::string shown;
    // Polls for up to 30 s. The output has one id per line, and the click below uses the first.
    for (const auto end = std::chrono::steady_clock::now() + 30s;
         shown.empty() && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        shown = onDisplay("xdotool search --onlyvisible --name '^VARNE QZ Software$'").out;
    }
    ASSERT_FALSE(shown.empty()) << readWholeFile(files_.path() / "varneqz.log");
    // Cancel hides the window; the program goes on in the tray.
    onDisplay("xdotool mousemove --window " + shown.substr(0, shown.find('\n')) +
              " 705 575 click 1");

    const std::unique_ptr<SpawnedProcess> updater = startUpdater("updater");
    window_ = waitForWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(files_.path() / "updater.log");
    const QImage shot = grab();
    EXPECT_EQ(screenOf(shot), 11);
    keep(shot, 11);
    EXPECT_EQ(configuration.stop(), 0);
}

TEST_F(UpdaterProgram, UpdatesTheVirtualMouseFromScreen05ToSuccessfullyUpdate) {
    ASSERT_TRUE(startDisplay()) << readWholeFile(files_.path() / "xvfb.log");
    prepareProgramFolder();
    // Serving before the updater starts, so that the updater finds a mouse on its first look.
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(),
                        {"--firmware-version", std::to_string(kMouseVersion), "--state-dir",
                         stateFolder().string()});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");

    const std::unique_ptr<SpawnedProcess> updater = startUpdater("updater");
    window_ = waitForWindow();
    ASSERT_FALSE(window_.empty()) << readWholeFile(files_.path() / "updater.log");
    QImage shot = grab();
    // Fatal on failure, because the click on OK below aims at a button of this screen.
    ASSERT_EQ(screenOf(shot), 5);
    keep(shot, 5);
    // Both version fields carry their text on the picture.
    for (int id : {1008, 1009}) {
        // screenOf() skips the controls, so the texts need this check of their own: a field still
        // equal to the bare picture would be empty.
        const QRect field = controlRect(5, id);
        EXPECT_NE(shot.copy(field), normalPicture(5).copy(field)) << id;
    }

    // A second start ends at once, without a window of its own.
    const std::unique_ptr<SpawnedProcess> second = startUpdater("second");
    EXPECT_EQ(second->waitForExit(20s), 0);
    EXPECT_EQ(updaterWindows().size(), 1u);

    click(kQuestionOk);
    // Starts with the screen already seen, so further shots of 05 add nothing.
    std::vector<int> passed{5};
    int keptFill = 0;
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (passed.back() != 9 && std::chrono::steady_clock::now() < end) {
        shot = grab();
        const int screen = screenOf(shot);
        // A shot may catch the window between two states. It is not recorded, and the next one
        // follows without the pause.
        if (screen == kNoScreen) {
            continue;
        }
        // Only changes are recorded. A return to an earlier screen would be a new entry and fail
        // the comparison below.
        if (screen != passed.back()) {
            passed.push_back(screen);
            keep(shot, screen);
        }
        // Keep the screenshot of the transfer at work nearest to half way.
        if (screen == 10) {
            const int fill = filledWidth(shot);
            const int half = controlRect(10, 1000).width() / 2;
            // With a bar 200 wide, half is 100. Fills of 30, 90 and 130 are 70, 10 and 30 away, so
            // 30 is kept first, 90 replaces it and 130 does not.
            if (fill > 0 && std::abs(fill - half) < std::abs(keptFill - half)) {
                keptFill = fill;
                keep(shot, 10);
            }
        }
        std::this_thread::sleep_for(100ms);
    }
    // A run that exceeds the 120 s also ends up here, with a list that stops short of 9.
    EXPECT_EQ(passed, (std::vector<int>{5, 10, 7, 9})) << readWholeFile(logFile());
    // A full bar is as far from the middle as the initial 0, or farther, and is never kept. A
    // value above 0 thus means the bar was seen partly filled.
    EXPECT_GT(keptFill, 0);
    const QRect newVersion = controlRect(9, 1008);
    EXPECT_NE(shot.copy(newVersion), normalPicture(9).copy(newVersion));

    click(kWideOk);
    EXPECT_EQ(updater->waitForExit(20s), 0);
    EXPECT_EQ(emu.stop(), 0);

    const std::string flashed = readWholeFile(stateFolder() / "firmware.bin");
    // The stored firmware may be longer than the image: 40860 bytes in 40 blocks of 1024 leave 100
    // bytes of padding.
    ASSERT_GE(flashed.size(), imageData_.size());
    EXPECT_EQ(flashed.substr(0, imageData_.size()),
              std::string(imageData_.begin(), imageData_.end()));
    // npos means that nothing but zeros follows the image.
    EXPECT_EQ(flashed.find_first_not_of('\0', imageData_.size()), std::string::npos);
    EXPECT_NE(readWholeFile(stateFolder() / "state.json").find("\"firmwareVersion\": 123"),
              std::string::npos);

    // The log: one entry per line behind CR LF, each with its time stamp.
    const std::string log = readWholeFile(logFile());
    // The line break comes before an entry, not after it, so splitting starts at offset 2.
    ASSERT_EQ(log.substr(0, 2), "\r\n");
    // Date and time parts may be padded with blanks. Group 1 is an optional number in brackets,
    // group 2 the message: "[ 3-14  9:05:07. 42],[0],HC_OK" yields HC_OK.
    const std::regex entry(
        R"(\[[ \d]{2}-[ \d]{2} [ \d]{2}:[ \d]{2}:[ \d]{2}\.[ \d]{3}\],(\[-?\d+\],)?(.*))");
    std::vector<std::string> messages;
    std::size_t start = 2;
    // <= lets a line break at the very end produce an empty line, which then fails the pattern.
    while (start <= log.size()) {
        const std::size_t next = log.find("\r\n", start);
        // For the last entry next is npos, and substr() takes the rest.
        const std::string line = log.substr(start, next - start);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, entry)) << line;
        messages.push_back(match[2]);
        // Must come before the step below, as npos + 2 would wrap round to 1.
        if (next == std::string::npos) {
            break;
        }
        start = next + 2;
    }
    EXPECT_EQ(messages,
              (std::vector<std::string>{"[the fub firmware file name is:]VARNE_QZ_Fw_1.23.fub",
                                        "HC_OK", "HC_OK", "HC_OK", "HC_OK"}));
}

}  // namespace
}  // namespace varneqz::test

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// varneqz as a user runs it: the real program on an X display of its own, against varneqz-emu
// through its sockets, driven with xdotool and watched from outside: the virtual mouse's state
// folder, the program's files, the GSettings keyfile and screenshots, which are kept in the
// build folder for people to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/spawned_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace varneqz {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock;

// Polls `done` until it holds or `limit` has passed; whether it held.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = SteadyTime::now() + limit;
    while (!done()) {
        if (SteadyTime::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The window a search finds first; empty when none shows within `limit`.
inline std::string firstWindow(const std::function<std::string()>& search,
                               std::chrono::milliseconds limit = 20s) {
    std::string found;
    waitUntil([&] { return !(found = search()).empty(); }, limit);
    return found.substr(0, found.find('\n'));
}

// x, y, width and height of a window, from xdotool's shell output.
inline std::map<std::string, int> geometryOf(const std::string& shellOutput) {
    std::map<std::string, int> values;
    std::istringstream lines(shellOutput);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
        }
    }
    return values;
}

// A skin picture as the program shows it.
inline QImage skinPicture(std::u16string_view name) {
    return QImage(QDir(QStringLiteral(VARNEQZ_SKINS))
                      .filePath(QString::fromStdU16String(std::u16string(name))))
        .convertToFormat(QImage::Format_RGB32);
}

// Whether two pictures have the same size and pixels, whatever colour space their files name
// (a screenshot's PNG names one, a skin's bitmap none).
inline bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Whether `shot` shows `picture` at `origin` everywhere inside `area` (picture coordinates)
// but outside the controls of `layout`.
inline bool showsOutsideControls(const QImage& shot, const QImage& picture, QPoint origin,
                                 const WindowLayout& layout, const QRect& area) {
    QRegion controls;
    for (const ControlLayout& control : layout.controls) {
        controls += QRect(control.rect.x, control.rect.y, control.rect.width, control.rect.height);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!controls.contains(QPoint(x, y)) &&
                shot.pixel(origin.x() + x, origin.y() + y) != picture.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class ProgramEndToEnd : public testing::Test {
protected:
    ProgramEndToEnd() : display_(files_.path()) {
        ::chmod(runtime_.path().c_str(), 0700);
        std::filesystem::create_directories(config());
        std::filesystem::create_directories(shots_);
    }

    std::filesystem::path config() const { return files_.path() / "config"; }
    std::filesystem::path programData() const { return config() / "Haldor" / "VARNE QZ"; }
    std::filesystem::path profileFile(int k) const {
        return programData() / "Profiles" / ("Default" + std::to_string(k) + ".profile");
    }
    std::filesystem::path macroFolder() const { return programData() / "Macros"; }
    std::filesystem::path keyfile() const { return config() / "glib-2.0" / "settings" / "keyfile"; }
    // The virtual mouse's state folder.
    std::filesystem::path mouseState() const { return files_.path() / "mouse"; }

    std::map<std::string, std::string> environment() const {
        return {{"DISPLAY", display_.name()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"XDG_RUNTIME_DIR", runtime_.path().string()},
                {"XDG_CONFIG_HOME", config().string()},
                {"GSETTINGS_BACKEND", "keyfile"},
                {"XDG_CURRENT_DESKTOP", "GNOME"}};
    }

    std::unique_ptr<SpawnedProcess> startProgram(const std::string& name) {
        return std::make_unique<SpawnedProcess>(std::vector<std::string>{VARNEQZ_PROGRAM},
                                                environment(), log(name));
    }
    std::filesystem::path log(const std::string& name) const {
        return files_.path() / (name + ".log");
    }

    // The virtual mouse with its state folder, serving; null when it does not come up.
    std::unique_ptr<EmulatorProcess> startMouse(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--state-dir", mouseState().string()});
        auto emu = std::make_unique<EmulatorProcess>(VARNEQZ_EMU, runtime_.path(), arguments);
        return emu->waitUntilServing() ? std::move(emu) : nullptr;
    }
    std::string mouseLog() const { return readWholeFile(runtime_.path() / "emu.log"); }
    std::string profileImage(int slot) const {
        return readWholeFile(mouseState() / ("profile-" + std::to_string(slot) + ".bin"));
    }
    std::string stateJson() const { return readWholeFile(mouseState() / "state.json"); }

    // An XEmbed tray on the display, so that OK and Cancel hide the window (without a tray
    // they minimise it); false when it does not show.
    bool startTray() {
        tray_ = std::make_unique<SpawnedProcess>(
            std::vector<std::string>{"/usr/bin/trayer", "--edge", "bottom", "--align", "right",
                                     "--widthtype", "request", "--height", "32"},
            environment(), files_.path() / "trayer.log");
        trayWindow_ = firstWindow(
            [this] { return onDisplay("xdotool search --onlyvisible --class trayer").out; });
        return !trayWindow_.empty();
    }

    ProgramResult onDisplay(const std::string& command) {
        return runProgram("DISPLAY=" + display_.name() + " " + command, files_.path());
    }

    // The ids of the program's visible main windows.
    std::vector<std::string> visibleWindows() {
        std::istringstream lines(
            onDisplay("xdotool search --onlyvisible --name '^VARNE QZ Software$'").out);
        std::vector<std::string> ids;
        for (std::string id; std::getline(lines, id);) {
            ids.push_back(id);
        }
        return ids;
    }

    bool waitForWindows(std::size_t count, std::chrono::milliseconds limit = 20s) {
        return waitUntil([&] { return visibleWindows().size() == count; }, limit);
    }

    // Starts the program and waits for its window, which later steps click and photograph.
    std::unique_ptr<SpawnedProcess> startProgramWindow(const std::string& name = "program") {
        auto program = startProgram(name);
        if (waitForWindows(1)) {
            window_ = visibleWindows()[0];
        }
        return program;
    }

    // The program's first visible window other than its main window (a pop-up, a message
    // box, a menu), waited for up to `limit`. Found by class: the pop-ups' titles are not
    // always in WM_NAME, where xdotool looks.
    std::string popup(std::chrono::milliseconds limit = 10s) {
        return firstWindow(
            [&] {
                const std::vector<std::string> open = popups();
                return open.empty() ? std::string() : open.front();
            },
            limit);
    }
    // The program's visible windows other than its main window.
    std::vector<std::string> popups() {
        std::istringstream lines(
            onDisplay("xdotool search --onlyvisible --classname '^varneqz$'").out);
        std::vector<std::string> ids;
        for (std::string id; std::getline(lines, id);) {
            if (id != window_) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // The pop-up that `action` opens over those open before; empty when none shows within
    // `limit`.
    std::string popupOpenedBy(const std::function<void()>& action,
                              std::chrono::milliseconds limit = 10s) {
        const std::vector<std::string> before = popups();
        action();
        return firstWindow(
            [&] {
                for (const std::string& id : popups()) {
                    if (std::find(before.begin(), before.end(), id) == before.end()) {
                        return id;
                    }
                }
                return std::string();
            },
            limit);
    }

    // A window's title as the desktop shows it.
    std::string titleOf(const std::string& window) {
        const std::string property = onDisplay("xprop -id " + window + " _NET_WM_NAME").out;
        const std::size_t open = property.find('"');
        return open == std::string::npos
                   ? std::string()
                   : property.substr(open + 1, property.rfind('"') - open - 1);
    }

    void clickAt(const std::string& window, QPoint at, int button = 1) {
        onDisplay("xdotool mousemove --window " + window + " " + std::to_string(at.x()) + " " +
                  std::to_string(at.y()) + " click " + std::to_string(button));
    }
    // Clicks the middle of a control of the main window (`origin` {0, 0}) or of a page
    // (`origin` the page's place).
    void clickControl(const WindowLayout& layout, int id, QPoint origin = pageOrigin()) {
        const Rect rect = layout.find(id)->rect;
        clickAt(window_, origin + QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }
    void clickMain(int id) { clickControl(MainWindowLayout(), id, {}); }
    // Presses the left button at `from` in the main window, moves to `to` and lets go there.
    void drag(QPoint from, QPoint to) {
        const auto at = [](QPoint p) {
            return std::to_string(p.x()) + " " + std::to_string(p.y());
        };
        onDisplay("xdotool mousemove --window " + window_ + " " + at(from) + " mousedown 1");
        onDisplay("xdotool mousemove --window " + window_ + " " + at((from + to) / 2));
        onDisplay("xdotool mousemove --window " + window_ + " " + at(to) + " mouseup 1");
    }
    // Clicks until `done` holds, within `limit`: while Apply talks to the mouse the program
    // drops clicks, and nothing outside tells when it has finished.
    bool clickUntil(const std::function<void()>& click, const std::function<bool()>& done,
                    std::chrono::milliseconds limit = 10s) {
        const auto end = SteadyTime::now() + limit;
        do {
            click();
            if (waitUntil(done, 700ms)) {
                return true;
            }
        } while (SteadyTime::now() < end);
        return false;
    }
    // Clicks Apply until `stored` holds, then waits for the Apply to end. The mouse's state
    // folder only changes where the images do, so what shows that the mouse has them depends
    // on what the Apply changes; the program still works for a while after the last change
    // (the profile switch is followed by a 1.5 s wait), and shows it on the Apply button.
    bool apply(const std::function<bool()>& stored) {
        return clickUntil([&] { clickMain(main_window::kApply); }, stored) &&
               waitUntil([&] { return !applyShowsWork(); });
    }
    // Whether the Apply button shows its pressed look, which it keeps while Apply works.
    bool applyShowsWork() {
        const Rect rect = MainWindowLayout().find(main_window::kApply)->rect;
        const QRect area(rect.x, rect.y, rect.width, rect.height);
        return samePixels(shoot("apply").copy(area),
                          skinPicture(MainWindowLayout().pictures.files[kStateDown]).copy(area));
    }
    static QPoint pageOrigin() { return {kPageRect.x, kPageRect.y}; }
    // Clicks a button of a pop-up window shown in `mode`.
    void clickPopupButton(const std::string& window, PopupMode mode, int id) {
        const Rect rect = PopupLayout(mode).find(id)->rect;
        clickAt(window, {rect.x + rect.width / 2, rect.y + rect.height / 2});
    }

    // The visible skinned menu opened last; empty when none shows.
    std::string openMenu() {
        std::istringstream lines(
            onDisplay("xdotool search --onlyvisible --name '^VARNE QZ menu$'").out);
        std::string menu;
        for (std::string id; std::getline(lines, id);) {
            menu = id;
        }
        return menu;
    }
    // Clicks item `item` (1 up) of the `count` items of a menu: the items share the menu's
    // height under a 4-pixel margin.
    void clickMenuItem(const std::string& menu, int item, int count) {
        const int height =
            geometryOf(onDisplay("xdotool getwindowgeometry --shell " + menu).out).at("HEIGHT");
        const int itemHeight = (height - 8) / count;
        clickAt(menu, {30, 4 + itemHeight * (item - 1) + itemHeight / 2});
    }

    // Clicks a message box's OK button, bottom right, and waits until the box has gone.
    bool closeMessage(const std::string& message) {
        const std::map<std::string, int> box =
            geometryOf(onDisplay("xdotool getwindowgeometry --shell " + message).out);
        clickAt(message, {box.at("WIDTH") - 42, box.at("HEIGHT") - 20});
        return waitUntil([&] { return popup(0ms) != message; });
    }

    // A screenshot of a window, kept as <test>-<step>.png in the screenshot folder.
    QImage shoot(const std::string& step, const std::string& window = {}) {
        std::string name =
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            step + ".png";
        std::replace(name.begin(), name.end(), '/', '-');
        const std::filesystem::path file = shots_ / name;
        std::filesystem::remove(file);
        onDisplay("import -window " + (window.empty() ? window_ : window) + " '" + file.string() +
                  "'");
        return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    }

    TempFolder files_;
    TempFolder runtime_;
    VirtualDisplay display_;
    const std::filesystem::path shots_ = VARNEQZ_E2E_SHOTS;
    std::unique_ptr<SpawnedProcess> tray_;
    std::string trayWindow_;
    // The program's main window.
    std::string window_;
};

}  // namespace varneqz

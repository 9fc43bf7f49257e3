// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"
#include "tests/support/temp_folder.h"
#include "tests/updater_ui/refusing_backend.h"
#include "updater/ui/cz41_updater_dlg.h"

namespace varneqz::test {

// Every log line as "[prefix]message" (the prefix part only when there is one).
class LogRecorder final : public UpdateLog {
public:
    void write(std::u16string_view prefix, std::u16string_view message) override;
    std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The notice before the long bootloader search, dismissed with its OK button as soon as it
// shows.
struct SeenNotice {
    std::string title;
    std::string text;
    bool onlyOk = false;
};

// The updater window on a program folder of its own (config.ini and the image), the skin
// pictures of the build, the virtual mouse in this process and virtual time.
class UpdaterWindowTest : public testing::Test {
public:
    static constexpr std::uint16_t kMouseVersion = 109;
    static constexpr std::size_t kImageSize = 3000;

    UpdaterWindowTest();
    ~UpdaterWindowTest() override;

    // config.ini naming "Fw_<version>.fub" and that image: `dataSize` data bytes whose first two
    // carry the version, as the mouse's firmware expects.
    void writeFirmware(std::uint16_t version, std::size_t dataSize = kImageSize);
    void writeConfig(const std::string& text);
    // The data bytes of the image last written.
    const std::vector<std::uint8_t>& imageData() const { return imageData_; }

    // A mouse in normal operation running `version`, or one found in its bootloader.
    void plugMouse(std::uint16_t version = kMouseVersion);
    void plugBootloader();

    // Creates the window, runs its initialisation and shows it.
    void openWindow();
    // The screens shown so far, in order.
    const std::vector<int>& screens() const { return screens_; }
    // Runs the window's events until `screen` shows; false when it does not come.
    bool waitForScreen(int screen);
    // Checks what screen `screen` shows: its Normal picture as the background at the picture's
    // size, the controls the screen lists placed at their rectangles and everything else
    // hidden, every pixel outside the text fields and the progress bar as in the Normal
    // picture, and the updater's version "V1.09".
    void expectScreen(int screen);
    // The text a version field (1007-1009) shows.
    std::string fieldText(int id) const;

    void click(int id);
    void key(Qt::Key key);
    // The window has ended (hidden, its modal run over).
    bool windowEnded() const;
    // Handles the window's device has open on the mouse.
    std::size_t openHandles() const;

    QImage skinPicture(int screen, int state) const;

    TempFolder folder;
    VirtualClock clock;
    // The clock of the window and the mouse: virtual time unless a test needs real waits.
    Clock* windowClock = &clock;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<VirtualMouseBackend> mouseBackend;
    std::unique_ptr<RefusingBackend> backend;
    LogRecorder log;
    bool configurationProgramRunning = false;
    std::unique_ptr<CZ41UpdaterDlg> window;
    std::vector<SeenNotice> notices;

private:
    void dismissNotice();

    std::vector<int> screens_;
    std::vector<std::uint8_t> imageData_;
    QTimer noticeWatch_;
};

}  // namespace varneqz::test

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "app/ckelto_dlg.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"
#include "skin/layouts/control_ids.h"
#include "skin/skin_pictures.h"
#include "skin/vex_static.h"
#include "tests/app/page_service_fakes.h"
#include "tests/session/recording_host_settings.h"
#include "tests/support/next_modal.h"
#include "tests/support/temp_folder.h"

namespace varneqz::test {

// Virtual time whose sleeps can be held: while held, a thread that sleeps waits until the
// test lets it go.
class HoldableClock final : public Clock {
public:
    std::uint32_t tickMs() override { return time_.tickMs(); }
    void sleepMs(std::uint32_t ms) override {
        std::unique_lock lock(mutex_);
        ++sleepers_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        --sleepers_;
        time_.sleepMs(ms);
    }
    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        const std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // Waits until some thread sleeps.
    void waitForSleeper() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return sleepers_ > 0; });
    }

private:
    VirtualClock time_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int sleepers_ = 0;
};

// The main window headless over the virtual mouse in this process, on virtual time, with its
// files in a temporary configuration folder and recording fakes of the desktop's services.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        mouse.setRecording(true);
    }
    ~MainWindowTest() override {
        window.reset();
        ::unsetenv("XDG_CONFIG_HOME");
    }

    CKELTODlg& start() {
        window = std::make_unique<CKELTODlg>(
            MainWindowSetup{pictures(), backend, clock, host, &messages, &dialogs, &links});
        window->initialise();
        window->show();
        // Once shown, the window reads the mouse's firmware version for the support page; the
        // tests start after it, with a clean log.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !supportFirmwareText().empty(); }));
        mouse.clearLog();
        return *window;
    }

    std::u16string supportFirmwareText() const {
        const auto* page = static_cast<SkinnedPage*>(window->page(PageId::kSupport));
        return static_cast<CVexStatic*>(page->control(support_page::kFirmwareVersion))
            ->CurrentText();
    }

    static const SkinPictureList& pictures() {
        static const SkinPictureList list(QStringLiteral(VARNEQZ_SKINS));
        return list;
    }

    void click(int id) { QTest::mouseClick(window->control(id), Qt::LeftButton); }
    // Clicks Apply (or OK) and waits until its worker has ended.
    void clickAndWaitForApply(int id) {
        QSignalSpy finished(window.get(), &CKELTODlg::applyFinished);
        click(id);
        ASSERT_TRUE(finished.wait(5000));
    }

    TempFolder config;
    HoldableClock clock;
    VirtualMouse mouse{{}, &clock};
    VirtualMouseBackend backend{mouse};
    RecordingHostSettings host;
    RecordingMessages messages;
    ScriptedFileDialogs dialogs;
    RecordingLinks links;
    std::unique_ptr<CKELTODlg> window;
};

}  // namespace varneqz::test

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/clock.h"
#include "device/hid_backend.h"
#include "skin/control_placer.h"
#include "skin/picture_source.h"
#include "skin/vex_button.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_static.h"
#include "updater/ui/cancellable_clock.h"
#include "updater/update_flow.h"
#include "updater/update_log.h"
#include "updater/updater_device.h"
#include "updater/updater_view.h"

namespace varneqz {

// What the updater window works with. The program passes its own folder, the system's HID
// devices and the real clock; tests pass a folder of their own, the virtual mouse and virtual
// time.
struct UpdaterWindowSetup {
    // Where config.ini and the image it names are read from.
    std::filesystem::path programFolder;
    // The folder of the screen pictures.
    QString skinFolder;
    HidBackend& backend;
    Clock& clock;
    UpdateLog& log;
    // Whether the configuration program runs; asked once, before anything else is checked.
    std::function<bool()> configurationProgramRunning;
};

// The updater's window: one screen picture at a time with the buttons and version fields of
// that screen on it. It runs the check at start before it is first shown, and the update on
// one worker thread whose screen and progress changes reach the window as queued calls.
class CZ41UpdaterDlg final : public CVexImageDialog, public UpdaterView {
    Q_OBJECT

public:
    explicit CZ41UpdaterDlg(const UpdaterWindowSetup& setup, QWidget* parent = nullptr);
    ~CZ41UpdaterDlg() override;

    // The window's initialisation, before it is first shown: every control hidden, then
    // screen 11 when the configuration program runs, else the check (which may start the
    // transfer when only the bootloader is there). The window is centred on its screen.
    void initialise();

    // UpdaterView. Called on the window's thread they act at once; from the worker they are
    // queued to the window's thread.
    void showScreen(UpdaterScreen screen) override;
    void setUpdateState(UpdateState state) override;
    void setProgress(int position) override;
    void setMouseVersionText(const std::u16string& text) override;
    void setFileVersionText(const std::u16string& text) override;
    void noticeBootloaderSearch() override;

    UpdateState updateState() const { return updateState_; }
    // The screen showing, 0 before the first.
    int currentScreen() const { return currentScreen_; }
    // The control with that id (updater_window::ControlId), or null.
    QWidget* control(int id) const;
    // True while the worker runs the transfer (screen 10): the window cannot be left then.
    bool transferRunning() const { return currentScreen_ == 10; }

    // Ends the window like Cancel and Close: the device is closed first. Ignored while the
    // transfer runs, so the mouse is never left half flashed by a stray key.
    void reject() override;

signals:
    void screenShown(int screen);

protected:
    void enterPressed() override { reject(); }

private:
    void placeScreen(int screen);
    std::u16string fieldText(int id) const;
    void okClicked();
    void startWorker(bool fullUpdate);
    // Cuts the worker's waits short and waits for it to end.
    void stopWorker();
    // Runs `apply` on the window's thread: at once when called there, else queued.
    void onWindowThread(std::function<void()> apply);

    const std::filesystem::path programFolder_;
    const std::function<bool()> configurationProgramRunning_;
    CancellableClock clock_;
    UpdaterDevice device_;
    UpdateFlow flow_;
    std::thread worker_;

    CVexProgressCtrl progress_;
    CVexButton ok_;
    CVexButton cancel_;
    CVexButton close_;
    CVexStatic softVersion_;
    CVexStatic mouseVersion_;
    CVexStatic fileVersion_;
    const std::array<PlacedWidget, 7> controls_;

    // The screen pictures, decoded as the screens are first shown.
    SkinFolderPictures pictures_;
    UpdateState updateState_ = UpdateState::kNone;
    int currentScreen_ = 0;
    std::u16string mouseVersionText_;
    std::u16string fileVersionText_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/mouse_state_line.h"
#include "app/page_table.h"
#include "base/clock.h"
#include "device/device_link.h"
#include "device/hid_backend.h"
#include "pages/cmacro_settings_dlg.h"
#include "pages/page_host.h"
#include "pages/skinned_page.h"
#include "session/configuration_session.h"
#include "skin/control_placer.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_pictures.h"
#include "skin/vex_button.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_static.h"

namespace varneqz {

class ApplyInputBlock;
class CSupportDlg;

// What the main window works with. The program passes the skin it loaded, the system's HID
// devices, the real clock and the desktop's services; tests pass their own.
struct MainWindowSetup {
    const SkinPictureList& pictures;
    HidBackend& backend;
    Clock& clock;
    HostPointerSettings& hostSettings;
    // Null: the desktop's message boxes, file dialogs and browser.
    MessagePresenter* messages = nullptr;
    FileDialogs* fileDialogs = nullptr;
    LinkLauncher* links = nullptr;
};

// The configuration program's window: page buttons, five profile buttons with their menus,
// Reset, OK, Apply and Cancel over the five pages. It is a thin shell over the
// ConfigurationSession, which keeps the profiles and the sequences; the window places the
// controls, asks the user and shows the session's messages.
class CKELTODlg final : public CVexImageDialog, public PageHost {
    Q_OBJECT

public:
    explicit CKELTODlg(const MainWindowSetup& setup, QWidget* parent = nullptr);
    ~CKELTODlg() override;

    // Places and skins the controls, makes the pages made with the window (see kPages) and
    // shows profile 1 on them.
    void initialise();
    // Makes the pages made after the first frame, once; they show the current profile then.
    // Whatever needs them sooner, a page button or page(), makes them first.
    void completePages();
    // Shows the window above the others and gives it the focus.
    void showToFront();
    // Tells the user, once, what the start could not read and where it was put.
    void tellStartProblems();
    // Saves the macro library as the program ends; says so on standard error when it could
    // not, as no window may stop the end any more.
    void saveAtEnd();
    // OK and Cancel hide the window when a tray icon brings it back, and minimise it when the
    // desktop has no tray.
    void setTrayAvailable(bool available) { trayAvailable_ = available; }

    ConfigurationSession& session() { return session_; }
    CVexButton& pageButton(PageId page) { return pageButtons_[static_cast<std::size_t>(page)]; }
    CVexButton& profileButton(std::size_t index) { return profileButtons_[index]; }
    CVexComboButton& profileMenu(std::size_t index) { return profileMenus_[index]; }
    // Makes the page first when it is made after the first frame.
    QWidget* page(PageId page);
    // The support page's firmware version label.
    FirmwareDisplay& firmwareDisplay();
    // The header's line saying whether the mouse is connected, absent or closed to this user.
    MouseStateLine& mouseStateLine() { return mouseStateLine_; }
    // The control with that id (main_window::ControlId); null for an id the window does not
    // have.
    QWidget* control(int id) const;

    // Apply, with its device part on a worker thread; `then` runs once it has ended and its
    // messages have been shown. Nothing happens while an Apply runs.
    void applyAll(std::function<void()> then = {});
    // The profile menus' items.
    void chooseProfileMenuItem(std::size_t index, int item);
    // A profile button, also for the current profile.
    void selectProfile(std::size_t index);
    // Timer 1: the session asks the mouse for its active profile while the window is in front
    // of the others with no pop-up of ours, and the window shows the profile it follows.
    void followMouseProfile();

    // PageHost.
    DeviceLink& deviceLink() override { return link_; }
    Clock& clock() override { return clock_; }
    ProfileRecord& currentProfile() override { return session_.current(); }
    MacroLibrary& macroLibrary() override { return session_.macroLibrary(); }
    std::vector<MacroMenuRow> macroRows() override;
    void storeAndReloadMousePage() override;
    void renameProfile(std::size_t index, const std::u16string& name) override;
    void relayMenuVisibility(qintptr value) override;
    const SkinPictureList& skinPictures() override { return pictures_; }
    MessagePresenter& messages() override { return *messages_; }
    FileDialogs& fileDialogs() override { return *fileDialogs_; }
    LinkLauncher& links() override { return *links_; }

    // The items of a profile menu.
    enum ProfileMenuItem {
        kRename = 1,
        kSaveCurrentSettings = 2,
        kExportProfile = 3,
        kImportProfile = 4,
        kDisableEnable = 5,
    };

signals:
    // An Apply has ended and its messages have been shown.
    void applyFinished();

protected:
    // Enter and Escape do nothing here (reject() does nothing), and neither does the window
    // manager's close.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}
    // Ctrl+1 ... Ctrl+5 choose a profile and Ctrl+Page Up and Ctrl+Page Down the page before
    // and after, as their buttons do; they reach the window only when no control took them.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go through the window in reading order (see focusOrder()).
    bool focusNextPrevChild(bool next) override;

private:
    void placeControls();
    // Makes, initialises and places the pages made at that time; those that show a profile
    // join the session.
    void makePages(PageMaking making);
    std::unique_ptr<SkinnedPage>& pageMade(PageId id);
    // Places a page in the window's page area, hidden.
    void embedPage(SkinnedPage& page);
    CSupportDlg& supportPage();
    void fillProfileMenus();
    void fillLanguageSelector();
    void controlNotified(int id, qintptr value);
    // `reason` ShortcutFocusReason: the keys turned the page.
    void showPage(PageId page, Qt::FocusReason reason = Qt::OtherFocusReason);
    void showProfileButtons();
    // The current profile's button is the selected one.
    void showCurrentProfile();
    void renameDialog(std::size_t index);
    void exportProfile(std::size_t index);
    void importProfile(std::size_t index);
    void reset();
    void okClicked();
    void putAway();
    void finishApply();
    void showMessages(const std::vector<std::u16string>& messages);
    // Page buttons, the profiles' menus and buttons, the visible page's controls, Reset,
    // language, OK, Apply, Cancel.
    std::vector<QWidget*> focusOrder();
    CMacroSettingsDlg& macroPage();

    const SkinPictureList& pictures_;
    Clock& clock_;
    DeviceLink link_;
    ConfigurationSession session_;
    // By PageId; made in initialise() and completePages().
    std::array<std::unique_ptr<SkinnedPage>, kPageCount> pages_;
    bool laterPagesMade_ = false;
    std::unique_ptr<MessagePresenter> ownMessages_;
    std::unique_ptr<FileDialogs> ownFileDialogs_;
    std::unique_ptr<LinkLauncher> ownLinks_;
    MessagePresenter* messages_;
    FileDialogs* fileDialogs_;
    LinkLauncher* links_;

    std::array<CVexButton, kPageCount> pageButtons_;
    std::array<CVexButton, kProfileCount> profileButtons_;
    std::array<CVexComboButton, kProfileCount> profileMenus_;
    CVexButton reset_;
    CVexComboButton language_;
    CVexButton ok_;
    CVexButton apply_;
    CVexButton cancel_;
    CVexStatic version_;
    MouseStateLine mouseStateLine_{this, kMouseStateLinePlace};
    // Every control above with its id.
    std::vector<PlacedWidget> controls_;

    // The Apply under way: its report, the worker that talks to the mouse, what follows it.
    ApplyReport applying_;
    std::thread applyWorker_;
    std::unique_ptr<ApplyInputBlock> inputBlock_;
    std::function<void()> afterApply_;
    bool trayAvailable_ = true;
    bool painted_ = false;
};

}  // namespace varneqz

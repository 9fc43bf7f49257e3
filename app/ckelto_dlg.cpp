// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ckelto_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <iostream>

#include "app/apply_input_block.h"
#include "app/desktop_services.h"
#include "app/main_window_names.h"
#include "app/page_table.h"
#include "base/program_info.h"
#include "pages/cpop_dlg.h"
#include "pages/crename_dlg.h"
#include "pages/csupport_dlg.h"
#include "profile/folders.h"
#include "profile/text.h"
#include "skin/focus_order.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"

namespace varneqz {

namespace {

// Turns the main window's clicks, keys and menu choices into calls on the ConfigurationSession and
// shows the state the session comes to. controls_ ties the controls to their ids, and their
// notifications meet in controlNotified(), which picks the action by id. initialise() must run
// before the window is shown, and completePages() adds the remaining pages. Apply leaves the
// window's thread: applyAll() starts applyWorker_, whose queued finishApply() joins it, and a
// joinable applyWorker_ is the mark of an Apply under way.
constexpr int kVersionFontHeight = 13;
// Qt's file dialogs take the pattern from between the parentheses; the words before it are what
// the user reads.
constexpr char16_t kProfileFilter[] = u"Kelto Mouse Profile(*.profile)";

}  // namespace

CKELTODlg::CKELTODlg(const MainWindowSetup& setup, QWidget* parent)
    : CVexImageDialog(parent),
      pictures_(setup.pictures),
      clock_(setup.clock),
      link_(setup.backend, setup.clock),
      session_(link_, setup.hostSettings),
      messages_(setup.messages),
      fileDialogs_(setup.fileDialogs),
      links_(setup.links) {
    // A service that the setup left null is made and owned by the window. Otherwise the pointer
    // refers to the caller's object, which must then outlive the window; the same holds for the
    // file dialogs and the links below.
    if (messages_ == nullptr) {
        ownMessages_ = std::make_unique<MessageBoxes>(this);
        messages_ = ownMessages_.get();
    }
    if (fileDialogs_ == nullptr) {
        ownFileDialogs_ = std::make_unique<DesktopFileDialogs>(this);
        fileDialogs_ = ownFileDialogs_.get();
    }
    if (links_ == nullptr) {
        ownLinks_ = std::make_unique<DesktopLinkLauncher>();
        links_ = ownLinks_.get();
    }
    setWindowTitle(QStringLiteral("VARNE QZ Software"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    using namespace main_window;
    for (const PageKind& kind : kPages) {
        controls_.push_back({kind.tabId, &pageButton(kind.id)});
    }
    // The index goes into both ids and comes back out in controlNotified(): for i = 2 the button
    // gets kProfile1 + 2 and the menu kProfileMenu1 - 2, and subtracting there gives 2 again.
    for (int i = 0; i < static_cast<int>(kProfileCount); ++i) {
        controls_.push_back({kProfile1 + i, &profileButtons_[static_cast<std::size_t>(i)]});
        // The menus' ids run backwards: profile 1's is the highest.
        controls_.push_back({kProfileMenu1 - i, &profileMenus_[static_cast<std::size_t>(i)]});
    }
    controls_.insert(controls_.end(), {{kResetToDefault, &reset_},
                                       {kLanguage, &language_},
                                       {kOk, &ok_},
                                       {kApply, &apply_},
                                       {kCancel, &cancel_},
                                       {kVersionLabel, &version_}});
}

CKELTODlg::~CKELTODlg() {
    // The worker uses session_ and applying_, so it must end before the members go; destroying a
    // joinable std::thread would also terminate the program. A finishApply() still queued is
    // dropped with the window, so no messages and no follow-up come from it.
    if (applyWorker_.joinable()) {
        applyWorker_.join();
    }
    // A page that goes while it holds the focus hands it on along the window's Tab order,
    // which must still find the window's own controls.
    for (std::unique_ptr<SkinnedPage>& page : pages_) {
        // Left to the members' own destruction the pages would go after the buttons, as pages_ is
        // declared before them. reset() empties the pointer before it deletes the page, so
        // focusOrder() finds null and not a page half destroyed.
        page.reset();
    }
}

QWidget* CKELTODlg::control(int id) const {
    return findPlaced(controls_, id);
}

FirmwareDisplay& CKELTODlg::firmwareDisplay() {
    return supportPage();
}

QWidget* CKELTODlg::page(PageId id) {
    if (PageKindOf(id).making == PageMaking::kAfterFirstFrame) {
        completePages();
    }
    return pageMade(id).get();
}

std::unique_ptr<SkinnedPage>& CKELTODlg::pageMade(PageId id) {
    return pages_[static_cast<std::size_t>(id)];
}

CSupportDlg& CKELTODlg::supportPage() {
    // Makes nothing, unlike page(), so the support page must exist before the call. The cast is
    // unchecked and relies on kPages making a CSupportDlg under this id.
    return static_cast<CSupportDlg&>(*pageMade(PageId::kSupport));
}

void CKELTODlg::initialise() {
    placeControls();
    showProfileButtons();
    showCurrentProfile();
    pageButton(session_.visiblePage()).setSelected(true);
    fillProfileMenus();
    fillLanguageSelector();
    version_.SetTextFont(ProgramFont(kVersionFontHeight));
    version_.SetText(kSoftwareVersionText);
    // The visible page has to belong to this batch, since pageMade() holds null for a page not
    // made yet. embedPage() leaves the pages hidden, so the one in view is shown afterwards.
    makePages(PageMaking::kWithWindow);
    pageMade(session_.visiblePage())->show();
    NameMainWindowControls(*this);
}

void CKELTODlg::showToFront() {
    // Clears the minimised bit alone, so a window that was maximised comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CKELTODlg::tellStartProblems() {
    if (const std::u16string message = startMessage(session_.startReport()); !message.empty()) {
        messages_->showMessage(message);
    }
}

void CKELTODlg::saveAtEnd() {
    if (const std::optional<UnsavedFile> unsaved = session_.saveMacroLibrary()) {
        std::cerr << Utf8FromUtf16(unsavedText(*unsaved)) << '\n';
    }
}

void CKELTODlg::placeControls() {
    for (const PlacedWidget& placed : controls_) {
        QWidget* widget = asWidget(placed.widget);
        // The controls are members, not heap objects. They are destroyed before the window's
        // QObject part and leave its list of children then, so having the window as parent does
        // not delete them twice.
        widget->setParent(this);
        if (auto* control = qobject_cast<SkinControl*>(widget)) {
            control->setControlId(placed.id);
        }
        if (auto* menu = qobject_cast<CVexComboButton*>(widget)) {
            // Direct: a choice is handled before the menu carries on.
            connect(menu, &SkinControl::notify, this, &CKELTODlg::controlNotified,
                    Qt::DirectConnection);
        } else if (auto* button = qobject_cast<CVexButton*>(widget)) {
            connect(button, &SkinButton::clicked, this,
                    [this, id = placed.id] { controlNotified(id, 0); });
        }
    }
    placeWindow(*this, MainWindowLayout(), pictures_, controls_);
    releaseWindowPictures(MainWindowLayout(), pictures_);
}

void CKELTODlg::completePages() {
    // The flag is set before the pages are made, so a page that calls page() while it initialises
    // comes back here and returns at once instead of making the batch again.
    if (std::exchange(laterPagesMade_, true)) {
        return;
    }
    makePages(PageMaking::kAfterFirstFrame);
}

void CKELTODlg::makePages(PageMaking making) {
    // A page may ask for another as it initialises (the mouse page for the macro page's
    // rows), so every page of the batch is made first.
    std::vector<PageId> made;
    std::vector<JoiningPage> joining;
    for (const PageKind& kind : kPages) {
        if (kind.making != making) {
            continue;
        }
        MadePage page = kind.make(*this, this);
        if (page.settings != nullptr) {
            joining.push_back({kind.id, page.settings});
        }
        pageMade(kind.id) = std::move(page.page);
        made.push_back(kind.id);
    }
    for (const PageId id : made) {
        PageKindOf(id).initialise(*pageMade(id));
        embedPage(*pageMade(id));
    }
    // The session gets the pages last, when the whole batch has been initialised and embedded, so
    // that it is handed none that is still half made.
    session_.addPages(joining);
}

void CKELTODlg::embedPage(SkinnedPage& page) {
    page.setGeometry(kPageRect.x, kPageRect.y, kPageRect.width, kPageRect.height);
    page.hide();
}

void CKELTODlg::fillLanguageSelector() {
    // The program's texts stay as they are whatever the choice, and it is not kept.
    static constexpr const char16_t* kLanguages[] = {
        u"English", u"German",  u"Spanish", u"French", u"Japanese",   u"Chinese",
        u"Koream",  u"Russian", u"Hindi",   u"Arabic", u"Portuguese",
    };
    // The ids follow the order of the list, from 0 for English to 10 for Portuguese.
    for (int id = 0; const char16_t* language : kLanguages) {
        language_.AddItem(id++, language);
    }
    language_.SetSelection(kLanguages[0], 0, 0);
    language_.setOpenUpward(true);
}

void CKELTODlg::fillProfileMenus() {
    static constexpr std::pair<ProfileMenuItem, const char16_t*> kItems[] = {
        {kRename, u"Rename"},
        {kSaveCurrentSettings, u"Save current settings"},
        {kExportProfile, u"Export Profile"},
        {kImportProfile, u"Import Profile"},
        {kDisableEnable, u"Disable/Enable"},
    };
    for (CVexComboButton& menu : profileMenus_) {
        menu.setShowCaption(false);
        // The enum value is the item's id in the menu. It comes back as `value` in
        // controlNotified() and selects the case in chooseProfileMenuItem(), so a new item needs
        // an entry here and a case there.
        for (const auto& [item, text] : kItems) {
            menu.AddItem(item, text);
        }
        menu.CreateWideMenu();
    }
}

// Takes the notifications of buttons and menus alike. `value` is the chosen item for a profile
// menu and 0 for a plain button. The visibility code arrives in the place of an id, so it is
// sorted out before the ids are compared.
void CKELTODlg::controlNotified(int id, qintptr value) {
    if (id == MENU_VISIBILITY_CODE) {
        relayMenuVisibility(value);
        return;
    }
    using namespace main_window;
    if (const std::optional<PageId> page = PageWithTab(id)) {
        showPage(*page);
    } else if (id >= kProfile1 && id <= kProfile5) {
        selectProfile(static_cast<std::size_t>(id - kProfile1));
    } else if (id >= kProfileMenu5 && id <= kProfileMenu1) {
        // After the menu has hidden: a dialog that an item opens must not find it still up.
        QMetaObject::invokeMethod(
            this,
            [this, index = static_cast<std::size_t>(kProfileMenu1 - id),
             item = static_cast<int>(value)] { chooseProfileMenuItem(index, item); },
            Qt::QueuedConnection);
    } else if (id == kResetToDefault) {
        reset();
    } else if (id == kOk) {
        okClicked();
    } else if (id == kApply) {
        applyAll();
    } else if (id == kCancel) {
        putAway();
    }
}

void CKELTODlg::showPage(PageId shown, Qt::FocusReason reason) {
    // The session decides first; when it refuses, buttons, pages and focus stay as they are.
    if (!session_.choosePage(shown)) {
        return;
    }
    // The loop below hides the pages through pageMade() without a test for null, so the later ones
    // must have been made by now, even if the first frame has not come yet.
    completePages();
    // The focus goes to the shown page's button, as it does on a tab bar: always when the
    // keys turned the page, and when it was on a page about to hide.
    const QWidget* focused = focusWidget();
    const SkinnedPage* staying = pageMade(shown).get();
    const bool focusOnHiddenPage =
        focused != nullptr && std::any_of(pages_.begin(), pages_.end(), [&](const auto& page) {
            return page != nullptr && page.get() != staying && page->isAncestorOf(focused);
        });
    // This comes before the hiding below, because Qt passes the focus of a widget that hides on to
    // the next stop by itself.
    if (reason == Qt::ShortcutFocusReason || focusOnHiddenPage) {
        pageButton(shown).setFocus(reason);
    }
    for (const PageKind& kind : kPages) {
        pageButton(kind.id).setSelected(kind.id == shown);
        pageMade(kind.id)->hide();
    }
    pageMade(shown)->show();
}

void CKELTODlg::selectProfile(std::size_t index) {
    session_.selectProfile(index);
    // The buttons are set from the session's current index and not from `index`, so they show what
    // the session settled on.
    showCurrentProfile();
}

void CKELTODlg::showCurrentProfile() {
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        profileButtons_[i].setSelected(i == session_.currentIndex());
    }
}

void CKELTODlg::followMouseProfile() {
    const bool inFront =
        isVisible() && isActiveWindow() && QApplication::activeModalWidget() == nullptr;
    // The session is called whether or not the window is in front and learns that from the flag.
    // The buttons change only when it returns true.
    if (session_.followActiveProfile(inFront)) {
        showCurrentProfile();
    }
}

void CKELTODlg::showProfileButtons() {
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        const ProfileRecord& record = session_.profiles()[i];
        profileButtons_[i].setText(record.name);
        // A disabled profile's button takes no clicks, and keyPressEvent() reads the same state to
        // refuse its Ctrl+digit. The menu beside it stays usable, so the profile can be enabled
        // again.
        profileButtons_[i].setEnabled(record.enabled != 0);
    }
}

void CKELTODlg::chooseProfileMenuItem(std::size_t index, int item) {
    switch (item) {
        case kRename:
            renameDialog(index);
            break;
        case kSaveCurrentSettings:
            if (const std::optional<UnsavedFile> unsaved = session_.saveProfileFile(index)) {
                showMessages({unsavedText(*unsaved)});
            }
            break;
        case kExportProfile:
            exportProfile(index);
            break;
        case kImportProfile:
            importProfile(index);
            break;
        case kDisableEnable:
            session_.toggleEnabled(index);
            showProfileButtons();
            break;
        default:
            break;
    }
}

void CKELTODlg::renameDialog(std::size_t index) {
    CRenameDlg dialog(index, *this, this);
    dialog.exec();
}

void CKELTODlg::renameProfile(std::size_t index, const std::u16string& name) {
    session_.rename(index, name);
    showProfileButtons();
}

void CKELTODlg::exportProfile(std::size_t index) {
    // The proposal takes the profile's number counted from 1, so index 0 is passed as 1. An empty
    // result means that the user chose no file.
    const std::optional<std::filesystem::path> chosen = fileDialogs_->saveFile(
        ExportProposal(session_.profiles()[index].name, index + 1), kProfileFilter);
    if (!chosen) {
        return;
    }
    // The dialog asked about the name it showed; the extension added here may name another
    // file that exists.
    const std::filesystem::path written = ExportFileName(*chosen);
    // With an error code exists() does not throw; when the check itself fails it returns false,
    // and the export goes on without the question.
    std::error_code error;
    if (written != *chosen && std::filesystem::exists(written, error) &&
        !messages_->confirm(DisplayPath(written) + u" already exists. Replace it?")) {
        return;
    }
    if (const SaveResult saved = session_.exportProfile(index, *chosen); !saved) {
        showMessages({unsavedText(UnsavedFileOf(saved))});
    }
}

void CKELTODlg::importProfile(std::size_t index) {
    const std::optional<std::filesystem::path> chosen =
        fileDialogs_->openFile(ProfileExchangeFolder(), kProfileFilter);
    if (!chosen) {
        return;
    }
    session_.importProfile(index, *chosen);
    showProfileButtons();
}

void CKELTODlg::reset() {
    // Tested before the warning: while an Apply runs, applyAll() would return at once, and the
    // profiles would be reset under the worker without being applied.
    if (applyWorker_.joinable()) {
        return;
    }
    CPopDlg warning(PopupMode::ResetWarn, pictures_, this);
    if (warning.exec() != CPopDlg::kConfirmed) {
        return;
    }
    session_.resetProfiles();
    showProfileButtons();
    applyAll();
}

void CKELTODlg::okClicked() {
    // The window is put away only after the messages of this Apply have been shown, and also when
    // it failed. While another Apply runs the click has no effect, as applyAll() drops the
    // follow-up too.
    applyAll([this] { putAway(); });
}

void CKELTODlg::putAway() {
    if (trayAvailable_) {
        hide();
    } else {
        showMinimized();
    }
}

// Apply has three parts: beginApply() here, runBackgroundSteps() on the worker and the session's
// finishApply() back on the window's thread. applying_ passes between them without a lock, because
// the thread's start and its join put the accesses in order; nothing else may touch it in between.
void CKELTODlg::applyAll(std::function<void()> then) {
    if (applyWorker_.joinable()) {
        return;
    }
    afterApply_ = std::move(then);
    applying_ = session_.beginApply();
    inputBlock_ = std::make_unique<ApplyInputBlock>();
    apply_.setSelected(true);
    applyWorker_ = std::thread([this] {
        // An exception would end the program from this thread; Apply then ends as failed.
        try {
            session_.runBackgroundSteps(applying_);
        } catch (const std::exception& error) {
            applying_.stoppedBy = error.what();
        }
        // Queued, so that finishApply() runs on the window's thread: widgets may be used only
        // there, and the worker cannot join itself.
        QMetaObject::invokeMethod(this, &CKELTODlg::finishApply, Qt::QueuedConnection);
    });
}

void CKELTODlg::finishApply() {
    // Joining comes first: it makes the worker's writes to applying_ visible here and leaves
    // applyWorker_ free for the next Apply.
    applyWorker_.join();
    apply_.setSelected(false);
    // The block must go before the messages, or the user could not click their boxes away.
    inputBlock_.reset();
    showMessages(session_.finishApply(applying_));
    if (afterApply_) {
        // The member is emptied before the call, so a follow-up that starts another Apply can
        // store its own there without replacing the function that is running.
        std::exchange(afterApply_, {})();
    }
    emit applyFinished();
}

void CKELTODlg::showMessages(const std::vector<std::u16string>& messages) {
    for (const std::u16string& message : messages) {
        messages_->showMessage(message);
    }
}

CMacroSettingsDlg& CKELTODlg::macroPage() {
    // Makes nothing, so the macro page must exist already. For pages of the same batch makePages()
    // sees to that by making them all before it initialises the first.
    return static_cast<CMacroSettingsDlg&>(*pageMade(PageId::kMacros));
}

std::vector<MacroMenuRow> CKELTODlg::macroRows() {
    return macroPage().macroRows();
}

void CKELTODlg::storeAndReloadMousePage() {
    session_.storeAndReloadMousePage();
}

void CKELTODlg::relayMenuVisibility(qintptr value) {
    // 1 puts the window above the others and 0 takes that back; other values are ignored.
    if (value != 0 && value != 1) {
        return;
    }
    // The handle is null until the native window exists. The flag is set on it because changing a
    // widget's own window flags would hide the window.
    if (QWindow* handle = windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, value == 1);
    }
}

// Built anew for each step, since the stops in the middle belong to whichever page is visible.
std::vector<QWidget*> CKELTODlg::focusOrder() {
    std::vector<QWidget*> order;
    for (CVexButton& button : pageButtons_) {
        order.push_back(&button);
    }
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        order.push_back(&profileMenus_[i]);
        order.push_back(&profileButtons_[i]);
    }
    // The slot can be null while the destructor takes the pages down and the focus is handed on.
    if (const auto& page = pages_[static_cast<std::size_t>(session_.visiblePage())]) {
        const std::vector<QWidget*> stops = TabStopsIn(*page);
        order.insert(order.end(), stops.begin(), stops.end());
    }
    order.insert(order.end(), {&reset_, &language_, &ok_, &apply_, &cancel_});
    return order;
}

bool CKELTODlg::focusNextPrevChild(bool next) {
    QWidget* target = NextTabStop(focusOrder(), focusWidget(), next);
    if (target == nullptr) {
        return false;
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CKELTODlg::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be Ctrl exactly: Ctrl+Shift+1 goes to the base class, and so does Ctrl
    // with a keypad digit, which carries Qt's keypad modifier.
    if (event->modifiers() == Qt::ControlModifier) {
        const int key = event->key();
        // Qt's digit keys have consecutive codes, so Ctrl+3 gives index 2. The key counts as
        // handled even when that profile is disabled and nothing changes.
        if (key >= Qt::Key_1 && key < Qt::Key_1 + static_cast<int>(kProfileCount)) {
            const auto index = static_cast<std::size_t>(key - Qt::Key_1);
            if (profileButtons_[index].isEnabled()) {
                selectProfile(index);
            }
            return;
        }
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            const auto shown = static_cast<std::size_t>(session_.visiblePage());
            // Going on by kPageCount - 1 is one step back without an unsigned value falling below
            // 0. With five pages, Page Up on page 0 gives (0 + 4) % 5 = 4, and Page Down on page 4
            // gives (4 + 1) % 5 = 0. The PageId serves as an index here, so kPages must be in
            // PageId order.
            const std::size_t step = key == Qt::Key_PageDown ? 1 : kPageCount - 1;
            showPage(kPages[(shown + step) % kPageCount].id, Qt::ShortcutFocusReason);
            return;
        }
    }
    CVexImageDialog::keyPressEvent(event);
}

void CKELTODlg::paintEvent(QPaintEvent* event) {
    CVexImageDialog::paintEvent(event);
    // Paint events keep coming; the flag ties the question to the first one.
    if (!painted_) {
        painted_ = true;
        // The mouse's version is asked for once the window is on screen.
        QTimer::singleShot(0, this, [this] { supportPage().showMouseVersion(); });
    }
}

void CKELTODlg::closeEvent(QCloseEvent* event) {
    // The window manager's close does nothing; the program's own close (at its end) does.
    if (event->spontaneous()) {
        // A close event starts out accepted, and Qt would hide the window if it were not ignored
        // here.
        event->ignore();
        return;
    }
    CVexImageDialog::closeEvent(event);
}

}  // namespace varneqz

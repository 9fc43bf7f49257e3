// SPDX-License-Identifier: GPL-2.0-or-later
// The main window as a user meets it: its controls, page and profile buttons, profile menus,
// Apply, OK, Cancel and Reset, headless against the virtual mouse.
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <fstream>

#include "device/profile_image.h"
#include "macro/macro_file.h"
#include "pages/cpop_dlg.h"
#include "profile/folders.h"
#include "profile/text.h"
#include "skin/focus_order.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_menu.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_edit.h"
#include "tests/app/main_window_fixture.h"

namespace varneqz::test {
namespace {

// Drives a whole CKELTODlg with synthetic clicks and keys, then checks its widgets, the session's
// profile records, the files in the temporary configuration folder and the virtual mouse's state
// and log. A test first prepares files, the environment or an unplugged mouse where it needs them,
// because start() builds the window from what it finds. Apply works on another thread, so a test
// that presses it waits for applyFinished before reading results. The answer to a modal dialog is
// registered with onNextModal before the action that opens the dialog.
constexpr int kMousePageButton = 1000;
constexpr int kSensorPageButton = 1001;
constexpr int kProfile1Button = 1007;
constexpr int kProfile3Button = 1009;
constexpr int kProfile5Menu = 1016;
constexpr int kResetButton = 1031;
constexpr int kOkButton = 1041;
constexpr int kApplyButton = 1042;
constexpr int kCancelButton = 1044;

// The picture a skin file holds at a control's rectangle.
QImage skinCut(std::u16string_view file, int id) {
    // The id must be one the window's layout contains, since its rectangle is read at once. The
    // same rectangle cuts the skin picture here and the live window in shownAt(), and both results
    // become RGB32 so that their pixel values can be compared directly.
    const Rect r = MainWindowLayout().find(id)->rect;
    return QImage(QStringLiteral(VARNEQZ_SKINS) + u'/' +
                  QString::fromStdU16String(std::u16string(file)))
        .copy(r.x, r.y, r.width, r.height)
        .convertToFormat(QImage::Format_RGB32);
}

QImage shownAt(QWidget& window, int id) {
    const Rect r = MainWindowLayout().find(id)->rect;
    // grab() renders the window with its children, so the cut holds the control as it is drawn
    // over its background.
    return window.grab(QRect(r.x, r.y, r.width, r.height))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&widget, static_cast<Qt::Key>(key), modifiers);
}

TEST_F(MainWindowTest, StartsFramelessWithTheMousePageAndProfileOneSelected) {
    CKELTODlg& w = start();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VARNE QZ Software"));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_TRUE(w.page(PageId::kMouse)->isVisible());
    // The hidden pages must already stand in their place: the shared rectangle reaches from 9,209
    // to 792,558 inside the 800 by 600 window.
    for (PageId other : {PageId::kSensor, PageId::kColour, PageId::kMacros, PageId::kSupport}) {
        EXPECT_FALSE(w.page(other)->isVisible());
        EXPECT_EQ(w.page(other)->geometry(), QRect(9, 209, 783, 349));
    }
    EXPECT_TRUE(w.pageButton(PageId::kMouse).selected());
    EXPECT_TRUE(w.profileButton(0).selected());
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        // Adding the index to the character 1 gives the digit, so index 0 must read Profile1 and
        // index 4 Profile5.
        EXPECT_EQ(w.profileButton(i).text(), u"Profile" + std::u16string(1, char16_t(u'1' + i)));
    }
    EXPECT_EQ(static_cast<CVexStatic*>(w.control(1080))->CurrentText(), u"1.22");
}

TEST_F(MainWindowTest, TheSensorAndColourPagesMadeAfterTheFirstFrameShowTheProfileCurrentThen) {
    CKELTODlg& w = start();
    ProfileRecord& third = w.session().profiles()[2];
    third.stepX1 = 3200;
    third.stepY1 = 3200;
    third.logoColour = 0x000080FF;
    w.selectProfile(2);

    w.completePages();
    // Storing copies what the pages hold into the current record. A page that had been filled with
    // another profile's values would overwrite the two steps of 3200 or the logo colour here.
    w.session().storePages();

    EXPECT_EQ(third.stepX1, 3200);
    EXPECT_EQ(third.stepY1, 3200);
    EXPECT_EQ(third.logoColour, 0x000080FFu);
}

TEST_F(MainWindowTest, TheMacroPageHoldsTheLibraryTheWindowSavesAndTheSupportPageTheVersion) {
    {
        // The library goes to disk before start(), so the Jump row can reach the window only by
        // being read back from MacroFolder().
        MacroLibrary saved;
        saved.setFolder(MacroFolder());
        saved.SelectMacro(16, u"Jump");
        ASSERT_TRUE(saved.SaveMacroLibrary());
    }
    CKELTODlg& w = start();
    auto& macros = static_cast<CMacroSettingsDlg&>(*w.page(PageId::kMacros));
    EXPECT_EQ(&w.macroLibrary(), &macros.library());
    EXPECT_EQ(w.macroRows(), (std::vector<MacroMenuRow>{{16, u"Jump"}}));
    EXPECT_EQ(
        static_cast<CVexStatic*>(static_cast<SkinnedPage*>(w.page(PageId::kSupport))->control(1082))
            ->CurrentText(),
        u"1.22");

    // This changes the library in memory only. Apply has to write it, which a second MacroLibrary
    // reading the same folder confirms.
    w.macroLibrary().SelectMacro(17, u"Dash");
    clickAndWaitForApply(kApplyButton);
    MacroLibrary reloaded;
    reloaded.setFolder(MacroFolder());
    reloaded.LoadMacroLibrary();
    ASSERT_EQ(reloaded.macros().size(), 2u);
    EXPECT_EQ(reloaded.macros()[1]->name, u"Dash");
}

TEST_F(MainWindowTest, DeletingAMacroPutsTheCurrentProfilesButtonsThatUsedItOnTheirDefault) {
    CKELTODlg& w = start();
    auto& macros = static_cast<CMacroSettingsDlg&>(*w.page(PageId::kMacros));
    QTest::mouseClick(&w.pageButton(PageId::kMacros), Qt::LeftButton);
    QTest::mouseClick(macros.control(macro_page::kNewMacro), Qt::LeftButton);
    auto& list = *static_cast<CVexListBox*>(macros.control(macro_page::kMacroList));
    QTest::keyClicks(list.nameField(), QStringLiteral("Jump"));
    QTest::keyClick(list.nameField(), Qt::Key_Return);
    ASSERT_EQ(w.macroRows(), (std::vector<MacroMenuRow>{{16, u"Jump"}}));
    // A reference into the session's own record, so the checks at the end see what the window
    // wrote there and not an old copy.
    ButtonAssignment& function4 = w.session().current().buttons[3];
    function4.function = 14;
    // 16 is the number of the macro just made, as macroRows() shows above, which ties the button
    // to it.
    function4.parameter = 16;
    // The record was changed directly, so the pages have to load it before anything stores them;
    // otherwise a later store would put the page's older assignment back. The round trip also
    // shows that the page keeps the assignment unchanged.
    w.session().loadPages();
    w.session().storePages();
    ASSERT_EQ(function4.function, 14);

    onNextModal([](QWidget& popup) { static_cast<CPopDlg&>(popup).done(CPopDlg::kConfirmed); });
    QTest::mouseClick(macros.control(macro_page::kDeleteMacro), Qt::LeftButton);
    EXPECT_TRUE(w.macroRows().empty());
    // The record itself must change, not just the page, and the parameter must be cleared too, so
    // that nothing still refers to the deleted macro.
    EXPECT_EQ(function4.function, function4.defaultFunction);
    EXPECT_EQ(function4.parameter, 0);
}

TEST_F(MainWindowTest, PageButtonsShowTheirPageAndSelectThemselves) {
    CKELTODlg& w = start();
    click(kSensorPageButton);
    EXPECT_TRUE(w.page(PageId::kSensor)->isVisible());
    EXPECT_FALSE(w.page(PageId::kMouse)->isVisible());
    EXPECT_TRUE(w.pageButton(PageId::kSensor).selected());
    EXPECT_FALSE(w.pageButton(PageId::kMouse).selected());

    // A page button is no toggle: a second click on it must leave its page shown.
    click(kSensorPageButton);
    EXPECT_TRUE(w.page(PageId::kSensor)->isVisible());
    click(kMousePageButton);
    EXPECT_TRUE(w.page(PageId::kMouse)->isVisible());
}

TEST_F(MainWindowTest, ProfileButtonMakesItsProfileCurrentWithoutTalkingToTheMouse) {
    CKELTODlg& w = start();
    click(kProfile3Button);
    EXPECT_EQ(w.session().currentIndex(), 2u);
    EXPECT_TRUE(w.profileButton(2).selected());
    EXPECT_FALSE(w.profileButton(0).selected());
    // start() emptied the log, so an entry here could come only from what the test did since.
    EXPECT_TRUE(mouse.log().empty());
}

TEST_F(MainWindowTest, DisabledProfileButtonShowsItsDisabledCutAndTheSelectedOneItsDownCut) {
    CKELTODlg& w = start();
    w.chooseProfileMenuItem(1, CKELTODlg::kDisableEnable);
    EXPECT_FALSE(w.profileButton(1).isEnabled());
    EXPECT_EQ(w.session().profiles()[1].enabled, 0);
    // One pixel near the corner stands for the whole cut. Control 1008 is the button of the
    // profile with index 1.
    EXPECT_EQ(shownAt(w, 1008).pixel(3, 3), skinCut(u"Main_Disable.bmp", 1008).pixel(3, 3));
    EXPECT_EQ(shownAt(w, kProfile1Button).pixel(3, 3),
              skinCut(u"Main_Down.bmp", kProfile1Button).pixel(3, 3));

    // The same menu item leaves profile 0 enabled. Being the current profile is not what prevents
    // it, since the next test disables profile 2 while that one is current.
    w.chooseProfileMenuItem(0, CKELTODlg::kDisableEnable);
    EXPECT_TRUE(w.profileButton(0).isEnabled());
}

TEST_F(MainWindowTest, ADisabledCurrentProfileStillShowsItIsTheOneBeingEdited) {
    CKELTODlg& w = start();
    click(kProfile3Button);
    w.chooseProfileMenuItem(1, CKELTODlg::kDisableEnable);
    w.chooseProfileMenuItem(2, CKELTODlg::kDisableEnable);
    ASSERT_FALSE(w.profileButton(2).isEnabled());
    EXPECT_EQ(w.session().currentIndex(), 2u);
    const QImage current = shownAt(w, kProfile3Button);
    // Current and disabled at once draws the down cut. Button 1008 is disabled but not current, so
    // comparing the two shows that the user can still tell which profile is being edited.
    EXPECT_EQ(current.pixel(3, 3), skinCut(u"Main_Down.bmp", kProfile3Button).pixel(3, 3));
    EXPECT_NE(current.pixel(3, 3), shownAt(w, 1008).pixel(3, 3));
    EXPECT_EQ(shownAt(w, 1008).pixel(3, 3), skinCut(u"Main_Disable.bmp", 1008).pixel(3, 3));
}

TEST_F(MainWindowTest, ProfileMenuItemsFitTheirWideMenu) {
    CKELTODlg& w = start();
    SkinMenu* menu = w.profileMenu(0).menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->width(), 158);
    // Item texts start 11 pixels from the menu's left edge and are cut only by its right edge.
    EXPECT_LE(menu->WidestText(menu->menuId()) + 11, 158);
}

TEST_F(MainWindowTest, RenameThroughTheLastMenuRenamesProfileFiveOnceTheMenuHasHidden) {
    CKELTODlg& w = start();
    SkinMenu* menu = w.profileMenu(4).menu();
    QTest::mouseClick(&w.profileMenu(4), Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    bool menuHidden = false;
    onNextModal([&](QWidget& dialog) {
        // Read while the dialog is open, because by the end of the test the menu would be hidden
        // in either order.
        menuHidden = !menu->isVisible();
        auto* field = dialog.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The field starts empty instead of holding the present name, so the typed text becomes
        // the whole new name.
        EXPECT_TRUE(field->text().isEmpty());
        QTest::keyClicks(field, QStringLiteral("Sniper"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The menu's item numbers start at 1 and items() at 0, hence the subtraction. The click lands
    // 20 pixels into the row, halfway between its upper and lower edge.
    const Rect& item = menu->items()[CKELTODlg::kRename - 1].rect;
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(item.x + 20, (item.y + item.bottom()) / 2));
    // The dialog waits for the menu to hide and may open after the click has returned, so the
    // caption is polled instead of read once.
    QTRY_COMPARE(w.profileButton(4).text(), std::u16string(u"Sniper"));

    EXPECT_TRUE(menuHidden);
    EXPECT_EQ(w.session().profiles()[4].name, u"Sniper");
    // Profile 0 is the current one here. Its unchanged name shows that the menu acts on its own
    // profile and not on the one being edited.
    EXPECT_EQ(w.session().profiles()[0].name, u"Profile1");
}

TEST_F(MainWindowTest, LanguageSelectorOnlyChangesItsCaption) {
    CKELTODlg& w = start();
    auto& language = *static_cast<CVexComboButton*>(w.control(1032));
    EXPECT_EQ(language.caption(), u"English");
    // Copied by value before the menu opens, since the session's records are compared with these
    // afterwards.
    const std::vector<ProfileRecord> records(w.session().profiles().begin(),
                                             w.session().profiles().end());
    QTest::mouseClick(&language, Qt::LeftButton);
    SkinMenu* menu = language.menu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->items().size(), 11u);
    // Screen y grows downwards, so a menu whose bottom is no lower than the button's top has
    // opened upwards and leaves the button uncovered.
    EXPECT_LE(menu->geometry().bottom(), language.mapToGlobal(QPoint(0, 0)).y());
    const Rect& koream = menu->items()[6].rect;
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      QPoint(koream.x + 20, (koream.y + koream.bottom()) / 2));

    EXPECT_EQ(language.caption(), u"Koream");
    EXPECT_TRUE(std::equal(records.begin(), records.end(), w.session().profiles().begin()));
    // Neither the start nor the choice of a language may have created anything in the
    // configuration folder.
    EXPECT_TRUE(config.entries().empty());
}

TEST_F(MainWindowTest, RenameCancelledWithEscapeChangesNothing) {
    CKELTODlg& w = start();
    onNextModal([](QWidget& dialog) {
        auto* field = dialog.findChild<QLineEdit*>();
        // Text is typed before Escape so that there is something to discard; with an empty field
        // the unchanged name would prove less.
        QTest::keyClicks(field, QStringLiteral("Gone"));
        QTest::keyClick(field, Qt::Key_Escape);
    });
    w.chooseProfileMenuItem(2, CKELTODlg::kRename);
    EXPECT_EQ(w.session().profiles()[2].name, u"Profile3");
}

TEST_F(MainWindowTest, ApplyWritesFilesAndMouseThenTheWindowTakesInputAgain) {
    CKELTODlg& w = start();
    clickAndWaitForApply(kApplyButton);
    EXPECT_TRUE(messages.shown.empty());
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        ASSERT_TRUE(mouse.state().profiles[i].has_value());
        // The expected image is built afresh from the session's record, so the comparison covers
        // the content the mouse received and not just that something arrived.
        EXPECT_EQ(*mouse.state().profiles[i], BuildProfileImage(w.session().profiles()[i]).image);
        // File numbers start at 1 and indexes at 0, so the record at index 0 belongs to
        // ProfilePath(1).
        EXPECT_TRUE(std::filesystem::exists(ProfilePath(static_cast<int>(i) + 1)));
    }
    EXPECT_FALSE(w.session().applyBusy());
    EXPECT_FALSE(static_cast<CVexButton*>(w.control(kApplyButton))->selected());
    click(kProfile3Button);
    EXPECT_EQ(w.session().currentIndex(), 2u);
}

TEST_F(MainWindowTest, WhileApplyTalksToTheMouseTheWindowTakesNoInput) {
    CKELTODlg& w = start();
    QSignalSpy finished(&w, &CKELTODlg::applyFinished);
    // The clock is held before the click, so the worker cannot run past its first sleep. When
    // waitForSleeper() returns, the worker is stopped in the middle of Apply and the busy state
    // can be checked without a race.
    clock.hold();
    click(kApplyButton);
    clock.waitForSleeper();
    EXPECT_TRUE(w.session().applyBusy());
    EXPECT_TRUE(static_cast<CVexButton*>(w.control(kApplyButton))->selected());

    click(kProfile3Button);
    pressKey(w, Qt::Key_Escape);
    EXPECT_EQ(w.session().currentIndex(), 0u);

    // The worker sleeps until this call, so waiting for the signal first would only time out. The
    // spy was made before the click and cannot have missed it.
    clock.release();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(w.session().applyBusy());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(MainWindowTest, ApplyWithoutAMouseSavesAndSaysSo) {
    // Unplugged before the start, so the window comes up without a device. start() still waits for
    // a firmware text that is not empty, so the support page has to show something in this case
    // too.
    mouse.unplug();
    CKELTODlg& w = start();
    clickAndWaitForApply(kApplyButton);
    EXPECT_EQ(messages.shown, std::vector<std::u16string>{u"VARNE QZ mouse not found"});
    EXPECT_TRUE(std::filesystem::exists(ProfilePath(5)));
    EXPECT_FALSE(w.deviceLink().isOpen());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, OkAppliesThenHidesAndCancelOnlyHides) {
    CKELTODlg& w = start();
    // Cancel is tried first, while no profile file exists yet, so a file found after it could come
    // only from a save that Cancel must not make.
    click(kCancelButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(1)));
    EXPECT_TRUE(mouse.log().empty());

    // Hiding keeps the window alive: the same object is shown again and must still be able to
    // apply.
    w.show();
    clickAndWaitForApply(kOkButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(std::filesystem::exists(ProfilePath(1)));
    EXPECT_TRUE(mouse.state().profiles[0].has_value());
}

// The window hides only once the user has read what Apply could not do.
TEST_F(MainWindowTest, OkShowsApplysMessagesBeforeItHidesTheWindow) {
    mouse.unplug();
    CKELTODlg& w = start();
    std::vector<bool> visibleAtMessage;
    // Visibility is noted at the moment of the message. After the Apply the window is hidden in
    // any case, and the order could no longer be told.
    messages.onShow = [&](const std::u16string&) { visibleAtMessage.push_back(w.isVisible()); };
    clickAndWaitForApply(kOkButton);
    EXPECT_EQ(messages.shown, std::vector<std::u16string>{u"VARNE QZ mouse not found"});
    EXPECT_EQ(visibleAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(w.isVisible());
}

// What the start could not read is told once, in one box, naming where it went.
TEST_F(MainWindowTest, TellsOnceWhatTheStartCouldNotRead) {
    // The unreadable file must be in place before start(), and nothing has made its folder yet at
    // this point.
    std::filesystem::create_directories(ProfilePath(1).parent_path());
    std::ofstream(ProfilePath(1)) << "not a profile";
    CKELTODlg& w = start();
    w.tellStartProblems();
    // One message in total, counted over the start and this call together.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(u"Profiles/Default1.profile: not a profile file"),
              std::u16string::npos);
    EXPECT_NE(messages.shown[0].find(DisplayPath(ProgramDataFolder() / "Set aside")),
              std::u16string::npos);
}

TEST_F(MainWindowTest, EnterEscapeAndCloseLeaveTheWindowOpen) {
    CKELTODlg& w = start();
    pressKey(w, Qt::Key_Return);
    pressKey(w, Qt::Key_Enter);
    pressKey(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // close() sends the window a close event, which it has to refuse; the Cancel button is what
    // hides it.
    w.close();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, ResetCancelledInAnyWayChangesNothing) {
    struct Case {
        const char* name;
        int how;
    };
    // Each round calls start() again, which builds a new window before the old one is destroyed,
    // over the same folder and mouse. The rounds stay independent because none of them may save:
    // had one done so, the profile at index 2 would load disabled and the menu choice would switch
    // it back on.
    for (const Case& c :
         {Case{"Escape", 0}, Case{"the Cancel button", 1}, Case{"the close button", 2}}) {
        CKELTODlg& w = start();
        w.chooseProfileMenuItem(2, CKELTODlg::kDisableEnable);
        // The choice is copied into the handler, which therefore does not depend on the loop
        // variable.
        onNextModal([how = c.how](QWidget& popup) {
            if (how == 0) {
                QTest::keyClick(&popup, Qt::Key_Escape);
            } else {
                auto* pop = static_cast<CPopDlg*>(&popup);
                QTest::mouseClick(pop->control(how == 1 ? popup::kCancel : popup::kClose),
                                  Qt::LeftButton);
            }
        });
        click(kResetButton);
        // Cancelling must also keep changes that were never saved, here the switch to disabled
        // made just before.
        EXPECT_EQ(w.session().profiles()[2].enabled, 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(ProfilePath(1))) << c.name;
        EXPECT_TRUE(mouse.log().empty()) << c.name;
    }
}

TEST_F(MainWindowTest, ResetConfirmedRestoresEveryProfileAndApplies) {
    CKELTODlg& w = start();
    // Disabling and renaming give the reset two differences to undo, both visible on the profile's
    // button.
    w.chooseProfileMenuItem(2, CKELTODlg::kDisableEnable);
    w.renameProfile(2, u"Sniper");
    QSignalSpy finished(&w, &CKELTODlg::applyFinished);
    onNextModal([](QWidget& popup) {
        QTest::mouseClick(static_cast<CPopDlg&>(popup).control(popup::kOk), Qt::LeftButton);
    });
    click(kResetButton);
    // Confirming the reset starts an Apply by itself, with no click on the Apply button.
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_EQ(w.profileButton(2).text(), u"Profile3");
    EXPECT_TRUE(w.profileButton(2).isEnabled());
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        ASSERT_TRUE(mouse.state().profiles[i].has_value()) << i;
        EXPECT_EQ(*mouse.state().profiles[i], BuildProfileImage(w.session().profiles()[i]).image);
    }
}

TEST_F(MainWindowTest, ExportProposesTheProfileNameAndAsksBeforeReplacingAnotherFile) {
    CKELTODlg& w = start();
    const std::filesystem::path chosen = config.path() / "backup.PROFILE";
    // The ending in capitals does not count as the extension, so .profile is added to the chosen
    // name. The question about replacing must concern this final file, which exists, and not the
    // chosen name, which does not.
    const std::filesystem::path written = config.path() / "backup.PROFILE.profile";
    std::ofstream(written) << "older";
    dialogs.chosen = chosen;
    messages.answers = {false};

    w.chooseProfileMenuItem(2, CKELTODlg::kExportProfile);
    EXPECT_EQ(dialogs.proposals.back(), ExportProposal(u"Profile3", 3));
    EXPECT_EQ(dialogs.filters.back(), u"Kelto Mouse Profile(*.profile)");
    ASSERT_EQ(messages.questions.size(), 1u);
    // The word "older" is 5 bytes long, so this size means the refused export left the file alone.
    EXPECT_EQ(std::filesystem::file_size(written), 5u);

    messages.answers = {true};
    w.chooseProfileMenuItem(2, CKELTODlg::kExportProfile);
    ProfileRecord exported = CreateDefaultProfile();
    EXPECT_EQ(LoadProfile(exported, written), LoadResult::kLoaded);
    EXPECT_EQ(exported.name, u"Profile3");
}

TEST_F(MainWindowTest, AnExportThatCannotBeWrittenSaysWhy) {
    CKELTODlg& w = start();
    // A path that leads through a plain file fails for every user, root included, whereas a folder
    // without write permission would not stop root.
    std::ofstream(config.path() / "plain file") << "not a folder";
    dialogs.chosen = config.path() / "plain file" / "backup.profile";

    w.chooseProfileMenuItem(0, CKELTODlg::kExportProfile);

    EXPECT_EQ(messages.shown,
              std::vector<std::u16string>{u"Could not save " + DisplayPath(*dialogs.chosen) +
                                          u": Not a directory."});
}

TEST_F(MainWindowTest, ImportIntoAProfileShowsItsNameAndEnabledState) {
    CKELTODlg& w = start();
    ProfileRecord other = CreateDefaultProfile();
    other.name = u"Imported";
    // Differs from the slot's enabled state, so the import has to update the button as well as the
    // caption.
    other.enabled = 0;
    dialogs.chosen = config.path() / "other.profile";
    ASSERT_TRUE(SaveProfile(other, *dialogs.chosen));

    w.chooseProfileMenuItem(3, CKELTODlg::kImportProfile);

    EXPECT_EQ(dialogs.proposals.back(), ProfileExchangeFolder());
    EXPECT_EQ(w.profileButton(3).text(), u"Imported");
    EXPECT_FALSE(w.profileButton(3).isEnabled());
    // The record keeps the path of its own slot, number 4 for index 3, and does not take over that
    // of the imported file.
    EXPECT_EQ(w.session().profiles()[3].filePath, ProfilePath(4));
}

// A configuration folder whose name is not UTF-8: a failed save is told, the name shown as
// well as it can be, and nothing ends the program.
TEST_F(MainWindowTest, AFailedSaveUnderAFolderThatIsNotUtf8IsTold) {
    // The byte FF occurs nowhere in valid UTF-8, yet Linux accepts it in a file name.
    // DisplayPath() shows it as the replacement character that is looked for below.
    const std::filesystem::path home = config.path() / std::string("\xFF");
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    std::filesystem::create_directories(ProgramDataFolder());
    std::ofstream(ProgramDataFolder() / "Profiles") << "in the way";
    CKELTODlg& w = start();
    clickAndWaitForApply(kApplyButton);
    ASSERT_FALSE(messages.shown.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and lets the message go on after it.
    EXPECT_EQ(messages.shown[0].rfind(
                  u"Could not save " + DisplayPath(ProfilePath(1)) + u": Not a directory.", 0),
              0u);
    EXPECT_NE(messages.shown[0].find(u"\uFFFD/Haldor"), std::u16string::npos);
    w.chooseProfileMenuItem(1, CKELTODlg::kSaveCurrentSettings);
    EXPECT_EQ(messages.shown.back(),
              u"Could not save " + DisplayPath(ProfilePath(2)) + u": Not a directory.");
}

TEST_F(MainWindowTest, SaveCurrentSettingsThatCannotBeWrittenSaysSo) {
    CKELTODlg& w = start();
    // The stream below does not create folders and would fail without a word, so the parent must
    // exist before the plain file can take the place of the Profiles folder.
    std::filesystem::create_directories(ProgramDataFolder());
    std::ofstream(ProgramDataFolder() / "Profiles") << "in the way";

    w.chooseProfileMenuItem(1, CKELTODlg::kSaveCurrentSettings);

    EXPECT_EQ(messages.shown,
              std::vector<std::u16string>{u"Could not save " + ProfilePath(2).u16string() +
                                          u": Not a directory."});
}

// Tab from the window's first control, once round: what the focus visits in order.
std::vector<QWidget*> tabRound(CKELTODlg& w, Qt::Key key) {
    std::vector<QWidget*> visited;
    // The limit of 200 steps ends the walk if the focus never comes back to the mouse page's
    // button. That button starts and ends the round and is not in the result. Some widget must
    // have the focus before the first key.
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == &w.pageButton(PageId::kMouse)) {
            break;
        }
        visited.push_back(now);
    }
    return visited;
}

TEST_F(MainWindowTest, TabGoesThroughTheWindowInReadingOrderAndOnlyThroughTheShownPage) {
    CKELTODlg& w = start();
    // Only an active window gives its widgets the keyboard focus, so focusWidget() is of use only
    // from here on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Completes the other pages first, so that the round shows their controls being skipped and
    // not merely absent.
    w.completePages();
    w.pageButton(PageId::kMouse).setFocus(Qt::TabFocusReason);

    const std::vector<QWidget*> round = tabRound(w, Qt::Key_Tab);
    const std::vector<QWidget*> head{&w.pageButton(PageId::kSensor),
                                     &w.pageButton(PageId::kColour),
                                     &w.pageButton(PageId::kMacros),
                                     &w.pageButton(PageId::kSupport),
                                     &w.profileMenu(0),
                                     &w.profileButton(0),
                                     &w.profileMenu(1),
                                     &w.profileButton(1),
                                     &w.profileMenu(2),
                                     &w.profileButton(2),
                                     &w.profileMenu(3),
                                     &w.profileButton(3),
                                     &w.profileMenu(4),
                                     &w.profileButton(4)};
    const std::vector<QWidget*> tail{w.control(main_window::kResetToDefault),
                                     w.control(main_window::kLanguage), w.control(main_window::kOk),
                                     w.control(main_window::kApply),
                                     w.control(main_window::kCancel)};
    // Head and tail make 14 + 5 = 19 stops. More than that keeps the ranges cut below valid and
    // leaves at least one stop for the page.
    ASSERT_GT(round.size(), head.size() + tail.size());
    EXPECT_EQ(std::vector<QWidget*>(round.begin(), round.begin() + 14), head);
    EXPECT_EQ(std::vector<QWidget*>(round.end() - 5, round.end()), tail);
    // Between them, the mouse page's controls: its nine drop-downs first.
    QWidget* mousePage = w.page(PageId::kMouse);
    const std::vector<QWidget*> pageStops(round.begin() + 14, round.end() - 5);
    EXPECT_GE(pageStops.size(), 9u);
    for (QWidget* stop : pageStops) {
        EXPECT_TRUE(mousePage->isAncestorOf(stop)) << stop->metaObject()->className();
    }
    for (std::size_t slot = 0; slot < 9; ++slot) {
        EXPECT_TRUE(qobject_cast<CVexComboButton*>(pageStops[slot]) != nullptr) << slot;
    }

    // Shift+Tab goes the same way back.
    std::vector<QWidget*> back = tabRound(w, Qt::Key_Backtab);
    // The backward walk leaves out the same start button and meets the other stops last to first,
    // so once reversed it must equal the forward round.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, round);

    // Disabled profiles are passed over.
    w.chooseProfileMenuItem(1, CKELTODlg::kDisableEnable);
    // The backward walk ended on the mouse page's button, which is where this round has to begin.
    const std::vector<QWidget*> fewer = tabRound(w, Qt::Key_Tab);
    EXPECT_EQ(std::count(fewer.begin(), fewer.end(), &w.profileButton(1)), 0);
    // Only the profile's button drops out. Its menu remains a stop, because that is where the
    // profile can be enabled again.
    EXPECT_EQ(fewer.size(), round.size() - 1);
}

TEST_F(MainWindowTest, CtrlNumbersChooseProfilesAndCtrlPageKeysThePagesWhereverTheFocusIs) {
    CKELTODlg& w = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.chooseProfileMenuItem(3, CKELTODlg::kDisableEnable);
    // Each row gives a key and the profile and page expected after it. The state carries over from
    // row to row, so their order matters: page up from the mouse page wraps round to the support
    // page, and page down from there wraps back.
    const struct {
        int key;
        std::size_t profile;
        PageId page;
    } steps[] = {
        {Qt::Key_3, 2, PageId::kMouse},         {Qt::Key_4, 2, PageId::kMouse},  // 4 is disabled
        {Qt::Key_5, 4, PageId::kMouse},         {Qt::Key_PageDown, 4, PageId::kSensor},
        {Qt::Key_PageDown, 4, PageId::kColour}, {Qt::Key_PageUp, 4, PageId::kSensor},
        {Qt::Key_PageUp, 4, PageId::kMouse},    {Qt::Key_PageUp, 4, PageId::kSupport},
        {Qt::Key_PageDown, 4, PageId::kMouse},  {Qt::Key_1, 0, PageId::kMouse},
    };
    for (const auto& step : steps) {
        // Sent to the focused control, which leaves the key to the window.
        w.page(w.session().visiblePage())->setFocus();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(step.key), Qt::ControlModifier);
        EXPECT_EQ(w.session().currentIndex(), step.profile) << step.key;
        EXPECT_EQ(w.session().visiblePage(), step.page) << step.key;
        EXPECT_TRUE(w.page(step.page)->isVisible());
        EXPECT_TRUE(w.profileButton(step.profile).selected());
        // The keys that turn the page put the focus on its button, as on a tab bar.
        if (step.key == Qt::Key_PageDown || step.key == Qt::Key_PageUp) {
            EXPECT_EQ(QApplication::focusWidget(), &w.pageButton(step.page)) << step.key;
        }
    }
    EXPECT_TRUE(mouse.log().empty());
}

TEST_F(MainWindowTest, APageButtonClickedWhileTheHiddenPageHeldTheFocusTakesIt) {
    CKELTODlg& w = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* slot = w.page(PageId::kMouse)->findChild<CVexComboButton*>();
    ASSERT_NE(slot, nullptr);
    slot->setFocus(Qt::TabFocusReason);
    // The click hides the page whose control has the focus, and Qt would then pass the focus on
    // along the tab order. The window has to put it on the clicked button.
    click(kSensorPageButton);
    EXPECT_EQ(QApplication::focusWidget(), &w.pageButton(PageId::kSensor));
    // A click on the page shown leaves the focus where it is.
    QWidget* first = TabStopsIn(*w.page(PageId::kSensor)).front();
    first->setFocus(Qt::TabFocusReason);
    click(kSensorPageButton);
    // So a click alone does not take the focus from a control; the page has to change for that.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

}  // namespace
}  // namespace varneqz::test

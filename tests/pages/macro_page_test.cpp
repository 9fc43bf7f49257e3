// SPDX-License-Identifier: GPL-2.0-or-later
// The macro page: its lists and buttons, the recorder behind "Start Record" and the event
// menu, and the keys it swallows while recording. The tests post KeyHookEvents to the page
// as the keyboard capture hook would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "macro/macro_file.h"
#include "pages/cmacro_settings_dlg.h"
#include "pages/cpop_dlg.h"
#include "platform/key_capture_hook.h"
#include "skin/notify_codes.h"
#include "skin/vex_edit.h"
#include "skin/vex_menu.h"
#include "skin/vex_scroll_ctrl.h"
#include "tests/pages/fake_page_host.h"
#include "tests/support/next_modal.h"
#include "tests/support/temp_folder.h"

namespace varneqz::test {
namespace {

using namespace macro_page;

// Windows virtual-key codes, as the hook events carry them. The recorder stores them unchanged, so
// the same numbers come back as `code` in the lists the tests expect.
constexpr std::uint32_t kKeyA = 0x41;
constexpr std::uint32_t kKeyB = 0x42;
constexpr std::uint32_t kKeyEnter = 0x0D;

// Event menu items.
constexpr int kRecordBeforeEvent = 1;
// One choice of this item adds two events, a press and a release, both of kind 16 with code 2.
constexpr int kRightButtonClick = 14;

// An event as the mouse plays it.
struct Played {
    // 1 for a key event, the value of kEventKey; 16 for the mouse button events the menu adds.
    int kind;
    int code;
    // 0 for a press, 1 for a release.
    int flag;
    // Milliseconds since the event before it, or since the recording began for the first one. A
    // press at 500 and a release at 600 are stored as 500 and 100.
    int delay;
    // Compares field by field, which lets EXPECT_EQ take whole vectors; a field added later joins
    // the comparison by itself.
    bool operator==(const Played&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print a mismatch as "(1, 65, 0,
// 40)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Played& e) {
    return out << "(" << e.kind << ", " << e.code << ", " << e.flag << ", " << e.delay << ")";
}

// Counts the key presses and releases that reach a widget.
class KeyCounter : public QObject {
public:
    // Qt runs the filter installed last before the others on the same object. A count of 0
    // therefore means that the key was stopped before it got to the widget's filters at all.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            ++keys;
        }
        // False lets the event go on to the widget, so counting changes nothing in what the test
        // observes.
        return false;
    }
    int keys = 0;
};

// With VARNEQZ_SCREENSHOT_DIR set, the page as shown goes there, for a look.
void saveScreenshot(QWidget& page, const QString& name) {
    // getenv gives null when the variable is unset, and an ordinary run then writes nothing. The
    // folder must exist already, since saving a pixmap does not create it.
    if (const char* folder = std::getenv("VARNEQZ_SCREENSHOT_DIR")) {
        page.grab().save(QString::fromLocal8Bit(folder) + u'/' + name);
    }
}

// Each test builds the page with create() or start(), works it through clicks, key events and menu
// signals, and then reads the result back from the rows, the controls and the library. Time comes
// from the host's clock and moves only when a test advances it, so recorded delays are exact. The
// macro folder lies in a temporary directory, apart from the user's own macros.
class MacroPageTest : public ::testing::Test {
protected:
    // Members are built before this body runs: `config` already has its path, but `host` was made
    // while the variable still had its old value. That is why create() sets the library's folder
    // itself.
    MacroPageTest() { ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1); }
    ~MacroPageTest() override {
        // The page goes while the variable still names the temporary folder, so nothing it might
        // do on its way out can resolve to the user's own configuration.
        page.reset();
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // The page as the window makes it at start: not yet shown.
    CMacroSettingsDlg& create() {
        // The library as a start finds it: only what the folder holds.
        page.reset();
        // The ids are copied first because RemoveMacro changes the list that a loop over macros()
        // would be walking.
        std::vector<std::int32_t> ids;
        for (const auto& macro : host.library.macros()) {
            ids.push_back(macro->id);
        }
        for (const std::int32_t id : ids) {
            // Tests that loop over cases call start() once per case on the same host. Without this
            // the macros of one case would still be listed in the next.
            host.library.RemoveMacro(id);
        }
        host.library.setFolder(MacroFolder());
        host.library.LoadMacroLibrary();
        // The library must be loaded by now, because macroRows() is expected to have the macros
        // before the page is shown.
        page = std::make_unique<CMacroSettingsDlg>(host, nullptr);
        return *page;
    }

    // Showing the page is what fills the macro list, so tests that click rows need this and not
    // create() alone. A second call destroys the earlier page, and references taken from it with
    // events(), box() or macroList() then dangle.
    CMacroSettingsDlg& start() {
        create().show();
        return *page;
    }

    // The casts here and below are unchecked: the id has to name a control of exactly that type.
    CVexListBox& macroList() { return *static_cast<CVexListBox*>(page->control(kMacroList)); }
    CVexMacroCtrl& events() { return *static_cast<CVexMacroCtrl*>(page->control(kEventList)); }
    CVexCheckBox& box(int id) { return *static_cast<CVexCheckBox*>(page->control(id)); }
    MacroLibrary& library() { return page->library(); }

    // With no position given, QTest clicks the middle of the control.
    void click(int id) { QTest::mouseClick(page->control(id), Qt::LeftButton); }

    // Goes the user's way: the button opens the name field, and Enter takes the typed name and
    // makes the macro current. In an empty library the ids count up from 16, so four new macros
    // get 16 to 19.
    void newMacro(const QString& name) {
        click(kNewMacro);
        QTest::keyClicks(macroList().nameField(), name);
        QTest::keyClick(macroList().nameField(), Qt::Key_Return);
    }

    // A new macro holding key presses (flag 0) and releases (flag 1) of `keys`.
    void newMacro(const QString& name, const std::vector<std::pair<std::int16_t, int>>& keys) {
        newMacro(name);
        for (const auto& [code, flag] : keys) {
            // InsertEvent works on the current macro, which the new one has just become. Each
            // event is selected as it goes in and the next one lands behind it, so the order of
            // `keys` is kept and the last event ends up selected.
            library().InsertEvent(kEventKey, code, static_cast<std::uint8_t>(flag), 0, false);
        }
    }

    void clickRow(std::size_t row) {
        // The row must exist and be laid out, so the page has to be shown first. The click lands
        // 10 pixels in from the left edge, halfway down the row.
        const Rect& rect = macroList().Rows()[row].rowRect;
        QTest::mouseClick(&macroList(), Qt::LeftButton, {},
                          QPoint(rect.x + 10, (rect.y + rect.bottom()) / 2));
    }

    std::vector<std::u16string> rowNames() {
        std::vector<std::u16string> names;
        for (const CBoxItem& row : macroList().Rows()) {
            names.push_back(row.name);
        }
        return names;
    }

    std::u16string selectedRow() {
        // Null means that no row is selected. The delete test uses the same "(none)" for a missing
        // current macro, so both can be compared with one expected name.
        const CBoxItem* row = macroList().SelectedRow();
        return row != nullptr ? row->name : u"(none)";
    }

    // What the keyboard capture hook posts.
    void hookKey(std::uint32_t virtualKey, bool release) {
        // postEvent takes ownership of the event, which therefore has to come from the heap and
        // must not be deleted here.
        QCoreApplication::postEvent(
            page.get(), new KeyHookEvent(virtualKey, release ? KeyHookEvent::kReleaseFlag : 0));
        // Delivers the event at once, so that the recorder has handled it when the helper returns
        // and a later advance of the clock cannot change its delay.
        QCoreApplication::sendPostedEvents(page.get());
    }

    void chooseEventMenuItem(int item) {
        // The item may sit in a sub-menu, and the signal has to come from the menu that holds it,
        // with that menu's own id.
        SkinMenu* holder = events().menu()->MenuHolding(item);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(holder, nullptr) << item;
        emit holder->notify(holder->menuId(), item);
    }

    std::vector<Played> played() {
        std::vector<Played> list;
        // Without a current macro the list is empty, just as it is for a macro without events.
        if (const CMacro* macro = library().currentMacro()) {
            for (const CEventItem& e : macro->events) {
                list.push_back({e.kind, e.code, e.flag, e.delay});
            }
        }
        return list;
    }

    int selectedEvent() {
        // Needs a current macro, since the pointer is not checked. The result is the index of the
        // first event marked 1, or -1 when none is.
        const auto& list = library().currentMacro()->events;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].selected == 1) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Members are destroyed in reverse order: the page before the host it was made with, and the
    // temporary folder last.
    TempFolder config;
    FakePageHost host;
    std::unique_ptr<CMacroSettingsDlg> page;
};

TEST_F(MacroPageTest, StartsWithStartRecordShownAndLoadsTheLibraryInOrder) {
    {
        // A separate library writes the folder and is gone before the page is made, so the page
        // can know these macros only from the saved files.
        MacroLibrary saved;
        saved.setFolder(MacroFolder());
        // Selecting an id the library does not have yet adds a macro with that id and name, and
        // InsertEvent then fills it.
        saved.SelectMacro(16, u"Jump");
        saved.InsertEvent(kEventKey, 0x20, 0, 0, false);
        saved.SelectMacro(17, u"Dash");
        ASSERT_TRUE(saved.SaveMacroLibrary());
    }
    const std::vector<MacroMenuRow> inOrder{{16, u"Jump"}, {17, u"Dash"}};
    CMacroSettingsDlg& p = create();
    // The list fills when the page first shows; the mouse page's menus have the macros now.
    EXPECT_TRUE(rowNames().empty());
    EXPECT_EQ(p.macroRows(), inOrder);
    p.show();
    EXPECT_TRUE(p.control(kStartRecord)->isVisible());
    EXPECT_FALSE(p.control(kStopRecord)->isVisible());
    // The two buttons share one place and take turns being visible.
    EXPECT_EQ(p.control(kStopRecord)->geometry(), p.control(kStartRecord)->geometry());
    EXPECT_EQ(rowNames(), (std::vector<std::u16string>{u"Jump", u"Dash"}));
    // After loading, the last macro in order is the selected one, in the list as well as in the
    // library.
    EXPECT_EQ(selectedRow(), u"Dash");
    EXPECT_EQ(library().currentMacro()->name, u"Dash");
    EXPECT_EQ(p.macroRows(), inOrder);
    // Its scroll bar shows only when the rows do not fit.
    EXPECT_FALSE(macroList().scrollBar()->isVisible());
    saveScreenshot(p, QStringLiteral("macro_page.png"));
}

TEST_F(MacroPageTest, NewNamesAreMadeUniqueAndAnEmptyNameCreatesNothing) {
    start();
    click(kNewMacro);
    // Enter with nothing typed closes the field again and creates nothing.
    QTest::keyClick(macroList().nameField(), Qt::Key_Return);
    EXPECT_FALSE(macroList().nameField()->isVisible());
    EXPECT_TRUE(rowNames().empty());
    EXPECT_TRUE(library().macros().empty());

    newMacro(QStringLiteral("Macro"));
    newMacro(QStringLiteral("Macro"));
    // A name that already ends in a number is counted on, not extended: "Macro(1)" is taken, so
    // this becomes "Macro(2)" and not "Macro(1)(1)".
    newMacro(QStringLiteral("Macro(1)"));
    // "New Macro" while the field is open finishes it.
    click(kNewMacro);
    QTest::keyClicks(macroList().nameField(), QStringLiteral("Other"));
    click(kNewMacro);
    EXPECT_EQ(rowNames(),
              (std::vector<std::u16string>{u"Macro", u"Macro(1)", u"Macro(2)", u"Other"}));
    // Ids start at 16 and this is the fourth macro, hence 19. The closed empty field at the top
    // used up no id.
    EXPECT_EQ(page->macroRows().back(), (MacroMenuRow{19, u"Other"}));
    ASSERT_EQ(library().macros().size(), 4u);
    EXPECT_EQ(library().currentMacro()->name, u"Other");
}

TEST_F(MacroPageTest, DeleteAsksThenSelectsTheNextOrThePreviousMacro) {
    struct Case {
        const char* name;
        int macros;
        std::size_t deleted;
        std::u16string selected;
        std::vector<std::u16string> left;
    };
    const Case cases[] = {
        {"the only macro", 1, 0, u"(none)", {}},
        {"a middle macro: the next one is selected", 3, 1, u"C", {u"A", u"C"}},
        {"the last macro: the previous one is selected", 3, 2, u"B", {u"A", u"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host outlives the page of each case, so its counter has to be set back here.
        host.mousePageReloads = 0;
        start();
        for (int i = 0; i < c.macros; ++i) {
            // Gives the names A, B and C. In the second case row 1 is B, and after its removal C
            // is selected.
            newMacro(QString(QChar(u'A' + i)));
        }
        clickRow(c.deleted);
        // Read before the deletion, because afterwards the row is gone or belongs to another
        // macro.
        const std::int32_t deletedId = macroList().Rows()[c.deleted].id;

        // The handler has to be in place before the click: the click does not return until the
        // modal pop-up is closed.
        onNextModal(
            [](QWidget& dialog) { static_cast<QDialog&>(dialog).done(CPopDlg::kCancelled); });
        click(kDeleteMacro);
        EXPECT_EQ(rowNames().size(), static_cast<std::size_t>(c.macros));
        // A cancelled deletion must not make the mouse page reload its macros; the confirmed one
        // below does so exactly once.
        EXPECT_EQ(host.mousePageReloads, 0);

        PopupMode shown{};
        onNextModal([&shown](QWidget& dialog) {
            auto& popup = static_cast<CPopDlg&>(dialog);
            // The mode is copied out while the pop-up is open, since the popup may no longer be
            // used once the click has returned.
            shown = popup.mode();
            popup.done(CPopDlg::kConfirmed);
        });
        click(kDeleteMacro);
        EXPECT_EQ(shown, PopupMode::DeleteMacro);
        EXPECT_EQ(rowNames(), c.left) << c.deleted;
        EXPECT_EQ(selectedRow(), c.selected) << c.deleted;
        // Looks the macro up by its id, which shows that it has left the library and not merely
        // the list on screen.
        EXPECT_FALSE(library().MakeProfileMacro(deletedId));
        const CMacro* current = library().currentMacro();
        EXPECT_EQ(current != nullptr ? current->name : u"(none)", c.selected);
        EXPECT_EQ(host.mousePageReloads, 1);
    }
}

TEST_F(MacroPageTest, EventMenuClickInsertsPressAndReleaseAfterTheSelection) {
    start();
    newMacro(QStringLiteral("M"), {{kKeyA, 0}, {kKeyB, 0}, {kKeyA, 1}});
    // The insertions left the last event selected. That mark is cleared before the middle one is
    // set, so only one event is selected at a time.
    library().currentMacro()->events[2].selected = 0;
    library().currentMacro()->events[1].selected = 1;
    chooseEventMenuItem(kRightButtonClick);
    EXPECT_EQ(
        played(),
        (std::vector<Played>{
            {1, 0x41, 0, 0}, {1, 0x42, 0, 0}, {16, 2, 0, 0}, {16, 2, 1, 0}, {1, 0x41, 1, 0}}));
    // The pair goes in at indexes 2 and 3, behind the selected event 1, and the old last event
    // moves to 4. The selection ends on the new release, so a further insertion would follow the
    // pair.
    EXPECT_EQ(selectedEvent(), 3);
}

TEST_F(MacroPageTest, RecordBeforeTheFirstEventPutsTheKeysOnTop) {
    start();
    // Checked before the macro is made, which works because "New Macro" leaves this box alone.
    click(kRecordDelay);
    newMacro(QStringLiteral("M"), {{kKeyB, 0}, {kKeyB, 1}});
    // Moves the selection to the first event, so "before" means the very top of the list.
    library().currentMacro()->events[1].selected = 0;
    library().currentMacro()->events[0].selected = 1;
    chooseEventMenuItem(kRecordBeforeEvent);
    ASSERT_TRUE(page->recording());
    EXPECT_TRUE(page->control(kStopRecord)->isVisible());
    // A start from the menu neither clears the macro nor locks the boxes.
    EXPECT_TRUE(box(kRecordDelay).isEnabled());
    // The clock moves once, before the press. The press therefore gets a delay of 40 and the
    // release, at the same tick, gets 0.
    host.time.advance(40);
    hookKey(kKeyA, false);
    hookKey(kKeyA, true);
    saveScreenshot(*page, QStringLiteral("macro_page_recording.png"));
    click(kStopRecord);
    EXPECT_EQ(played(), (std::vector<Played>{
                            {1, 0x41, 0, 40}, {1, 0x41, 1, 0}, {1, 0x42, 0, 0}, {1, 0x42, 1, 0}}));
}

TEST_F(MacroPageTest, TheBoxesFollowTheMacroAndExcludeEachOther) {
    start();
    // A macro made of presses alone counts as a hold macro; the one below has a release and does
    // not.
    newMacro(QStringLiteral("Presses"), {{kKeyA, 0}, {kKeyB, 0}});
    newMacro(QStringLiteral("Keys"), {{kKeyA, 0}, {kKeyA, 1}});
    click(kRecordDelay);
    EXPECT_TRUE(box(kRecordDelay).checked());

    // Selecting the hold macro checks "Record Hold", and that in turn clears "Record Delay".
    clickRow(0);
    EXPECT_TRUE(box(kRecordHold).checked());
    EXPECT_FALSE(box(kRecordDelay).checked());
    clickRow(1);
    EXPECT_FALSE(box(kRecordHold).checked());
    // Going back to the other macro does not bring the earlier "Record Delay" check back.
    EXPECT_FALSE(box(kRecordDelay).checked());

    click(kRecordDelay);
    click(kRecordHold);
    EXPECT_TRUE(box(kRecordHold).checked());
    EXPECT_FALSE(box(kRecordDelay).checked());
    // Clicking a checked box clears it without checking the other, so both may be off; only both
    // on is ruled out.
    click(kRecordHold);
    EXPECT_FALSE(box(kRecordHold).checked());
    EXPECT_FALSE(box(kRecordDelay).checked());

    // "New Macro" unchecks "Record Hold" only.
    click(kRecordHold);
    click(kNewMacro);
    EXPECT_FALSE(box(kRecordHold).checked());
    // The name field is still open and empty. This click finishes it, so that the next one opens
    // it afresh.
    click(kNewMacro);
    click(kRecordDelay);
    click(kNewMacro);
    EXPECT_TRUE(box(kRecordDelay).checked());
}

TEST_F(MacroPageTest, StartRecordReplacesTheEventsAsTheBoxesSay) {
    struct Key {
        // Milliseconds from the click on "Start Record", not from the key before.
        std::uint32_t at;
        std::uint32_t code;
        bool release;
    };
    struct Case {
        const char* name;
        int box;  // the box clicked first, or 0
        std::vector<Key> keys;
        std::vector<Played> recorded;
        // Whether the finished recording counts as a hold macro, meaning presses without releases.
        bool holdMacro;
    };
    // A press at 100, automatic repeats from 600 to 2070 every 35 ms, and a release at 2100. The
    // repeats add no events, but each restarts the delay count, which is why the release is stored
    // with 30 and not 2000.
    std::vector<Key> heldA = {{100, kKeyA, false}};
    for (std::uint32_t at = 600; at <= 2070; at += 35) {
        heldA.push_back({at, kKeyA, false});
    }
    heldA.push_back({2100, kKeyA, true});
    const Case cases[] = {
        {"delays kept",
         kRecordDelay,
         {{500, kKeyA, false}, {600, kKeyA, true}},
         {{1, 0x41, 0, 500}, {1, 0x41, 1, 100}},
         false},
        {"delays dropped",
         0,
         {{500, kKeyA, false}, {600, kKeyA, true}},
         {{1, 0x41, 0, 0}, {1, 0x41, 1, 0}},
         false},
        // The release counts from the last automatic repeat.
        {"key held with auto-repeat",
         kRecordDelay,
         heldA,
         {{1, 0x41, 0, 100}, {1, 0x41, 1, 2100 - 2070}},
         false},
        {"presses only",
         kRecordHold,
         {{10, kKeyA, false}, {20, kKeyA, true}, {30, kKeyB, false}, {40, kKeyB, true}},
         {{1, 0x41, 0, 0}, {1, 0x42, 0, 0}},
         true},
    };
    for (const Case& c : cases) {
        start();
        // Two events that appear in no expected list, so a start that failed to clear the macro
        // would show at once.
        newMacro(QStringLiteral("M"), {{0x5A, 0}, {0x5A, 1}});
        if (c.box != 0) {
            // The page is new in each case and its boxes start unchecked, so one click checks the
            // box.
            click(c.box);
        }
        // The clock is not reset between cases, so each case counts from its own start.
        const std::uint32_t startTick = host.time.tickMs();
        click(kStartRecord);
        EXPECT_TRUE(played().empty()) << c.name;
        EXPECT_FALSE(page->control(kStartRecord)->isVisible()) << c.name;
        EXPECT_TRUE(page->control(kStopRecord)->isVisible()) << c.name;
        EXPECT_FALSE(box(kRecordDelay).isEnabled()) << c.name;
        EXPECT_FALSE(box(kRecordHold).isEnabled()) << c.name;
        // While recording, the page itself is the object that the hook sends its keys to.
        EXPECT_EQ(KeyCaptureHook::instance().target(), page.get()) << c.name;
        for (const Key& key : c.keys) {
            // Advances only by what is left to the key's time: for 500 and then 600 that is 500
            // and then 100. The values are unsigned, so the keys of a case must be listed in
            // rising order or the difference would wrap.
            host.time.advance(startTick + key.at - host.time.tickMs());
            hookKey(key.code, key.release);
        }
        click(kStopRecord);
        EXPECT_EQ(played(), c.recorded) << c.name;
        EXPECT_EQ(library().IsHoldMacro(), c.holdMacro) << c.name;
        EXPECT_TRUE(page->control(kStartRecord)->isVisible()) << c.name;
        EXPECT_FALSE(page->control(kStopRecord)->isVisible()) << c.name;
        EXPECT_TRUE(box(kRecordDelay).isEnabled()) << c.name;
        // Stopping gives the hook up, so later keys no longer go to the page.
        EXPECT_NE(KeyCaptureHook::instance().target(), page.get()) << c.name;
    }
}

TEST_F(MacroPageTest, AnEmptyLibraryRecordsNothingAndSaysNothing) {
    start();
    click(kStartRecord);
    hookKey(kKeyA, false);
    hookKey(kKeyA, true);
    click(kStopRecord);
    EXPECT_TRUE(library().macros().empty());
    // With no macro to take the keys, the recording runs and stops without a message to the user.
    EXPECT_TRUE(host.shownMessages.shown.empty());
}

TEST_F(MacroPageTest, WhileRecordingTheButtonsAndTheEventMenuDoNothing) {
    start();
    newMacro(QStringLiteral("A"));
    newMacro(QStringLiteral("B"));
    click(kStartRecord);
    click(kNewMacro);
    EXPECT_FALSE(macroList().nameField()->isVisible());
    QWidget* asked = nullptr;
    // Queued before the click so that it would run inside the pop-up's modal loop and close it;
    // otherwise a pop-up opened here would block the test for good. If none opens, it runs in
    // processEvents() below and finds no modal widget.
    QTimer::singleShot(0, [&asked] {
        asked = QApplication::activeModalWidget();
        if (asked != nullptr) {
            static_cast<QDialog*>(asked)->done(CPopDlg::kConfirmed);
        }
    });
    click(kDeleteMacro);
    QApplication::processEvents();
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(rowNames().size(), 2u);
    QTest::mouseClick(&events(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(events().menu()->isVisible());

    click(kStopRecord);
    // The same click at the same point now opens the menu, so its absence before was due to the
    // recording and not to the position.
    QTest::mouseClick(&events(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(events().menu()->isVisible());
    // Closes the pop-up menu so that it does not stay open and take the mouse events of a later
    // test.
    events().menu()->HideChain();
    QApplication::processEvents();
}

TEST_F(MacroPageTest, EnterIsRecordedAndDoesNotWorkThePage) {
    start();
    newMacro(QStringLiteral("M"));
    click(kStartRecord);
    // A real key arrives twice, once from the hook and once as a Qt key event, and the test sends
    // both. Only the hook's copy may be recorded, and the Qt copy must not press a button.
    hookKey(kKeyEnter, false);
    QTest::keyPress(page.get(), Qt::Key_Return);
    hookKey(kKeyEnter, true);
    QTest::keyRelease(page.get(), Qt::Key_Return);
    // Escape would normally close a dialog. It is sent only as a Qt event, so it does not appear
    // among the recorded events either.
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->recording());
    click(kStopRecord);
    EXPECT_EQ(played(), (std::vector<Played>{{1, 0x0D, 0, 0}, {1, 0x0D, 1, 0}}));
}

TEST_F(MacroPageTest, KeysForThePageAreSwallowedWhileRecordingExceptAltCombinations) {
    start();
    newMacro(QStringLiteral("M"), {{kKeyA, 0}});
    // Opened before the recording starts, so there is a field with the focus of attention that
    // would take the digits if they got through.
    events().OpenDelayField();
    CVexEdit* field = events().delayField();
    ASSERT_TRUE(field->isVisible());
    KeyCounter counter;
    field->installEventFilter(&counter);

    page->StartRecording(false);
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_EQ(counter.keys, 0);
    EXPECT_TRUE(field->text().isEmpty());
    // Alt down, 7 down and up with Alt held, Alt up.
    QTest::keyClick(field, Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(counter.keys, 4);
    page->StopRecording();

    // Starts from an empty field again, whatever the Alt combination left in it.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("250"));
    EXPECT_EQ(field->text(), QStringLiteral("250"));
    // Enter finishes the delay field.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(library().currentMacro()->events[0].delay, 250);
}

TEST_F(MacroPageTest, KeysTypedIntoTheWindowReachTheRecorderThroughTheHook) {
    start();
    newMacro(QStringLiteral("M"));
    click(kStartRecord);
    // Sent to the window and not to a widget, so the key takes the window system's path through
    // Qt, where the hook can see it. A key sent straight to the widget would skip that path.
    QTest::keyClick(page->windowHandle(), Qt::Key_A);
    // The hook posts its events to the page, so they are delivered here, before the recording
    // stops.
    QCoreApplication::sendPostedEvents(page.get());
    click(kStopRecord);
    // Typed after the stop, this key must leave no event behind.
    QTest::keyClick(page->windowHandle(), Qt::Key_B);
    QCoreApplication::sendPostedEvents(page.get());
    EXPECT_EQ(played(), (std::vector<Played>{{1, 0x41, 0, 0}, {1, 0x41, 1, 0}}));
}

TEST_F(MacroPageTest, ClickingAnotherMacroWhileRecordingSendsTheNextKeysThere) {
    start();
    newMacro(QStringLiteral("A"));
    newMacro(QStringLiteral("B"));
    click(kStartRecord);
    hookKey(kKeyA, false);
    // A is macro 16 and B is 17, and B is current when the recording starts. The first key thus
    // goes to 17; this click makes 16 current without ending the recording, and the second key
    // goes there.
    clickRow(0);
    hookKey(kKeyB, false);
    click(kStopRecord);
    EXPECT_EQ(library().MakeProfileMacro(17)->events,
              (std::vector<CMacroEvent>{{kEventKey, static_cast<std::int16_t>(kKeyA), 0, 0}}));
    EXPECT_EQ(library().MakeProfileMacro(16)->events,
              (std::vector<CMacroEvent>{{kEventKey, static_cast<std::int16_t>(kKeyB), 0, 0}}));
}

TEST_F(MacroPageTest, RecordingGetsTheHookBackAfterAKeyAssignment) {
    start();
    newMacro(QStringLiteral("M"));
    click(kStartRecord);
    QObject keyAssignment;
    // Takes the hook over while the page is recording, as the key pop-up does; removing this
    // target hands the hook back to the page.
    ASSERT_TRUE(KeyCaptureHook::instance().install(&keyAssignment));
    KeyCaptureHook::instance().remove(&keyAssignment);
    EXPECT_EQ(KeyCaptureHook::instance().target(), page.get());
    EXPECT_TRUE(page->recording());
    hookKey(kKeyA, false);
    click(kStopRecord);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(MacroPageTest, TheEventMenuShowingAndHidingReachesTheWindow) {
    start();
    emit events().menu()->notify(MENU_VISIBILITY_CODE, 1);
    emit events().menu()->notify(MENU_VISIBILITY_CODE, 0);
    // The host gets both values in the order in which the menu sent them, 1 for showing and 0 for
    // hiding.
    EXPECT_EQ(host.menuVisibility, (std::vector<qintptr>{1, 0}));
}

}  // namespace
}  // namespace varneqz::test

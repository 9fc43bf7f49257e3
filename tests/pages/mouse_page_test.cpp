// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse settings page: function slots and their menus, the left-click guard, key
// assignment through the capture hook, report rate, sliders, and Load and Save.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTimer>
#include <functional>
#include <vector>

#include "device/profile_image.h"
#include "macro/key_names.h"
#include "pages/assign_key_popup.h"
#include "pages/cmouse_settings_dlg.h"
#include "platform/key_capture_hook.h"
#include "skin/layouts/control_ids.h"
#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_menu.h"
#include "tests/pages/fake_page_host.h"
#include "tests/skin/widget_test_support.h"
#include "tests/support/native_keys.h"

namespace varneqz::test {
namespace {

// The ids of the menu items double as the function codes a slot stores: choosing item 10 gives
// code 10. This one is the exception, since it only opens the sub-menu with codes 0 to 6.
constexpr int kDefaultCommands = CMouseSettingsDlg::kDefaultCommandsId;
constexpr int kSingleKey = kFunctionSingleKey;
constexpr int kMacro = kFunctionMacro;

QPoint centre(const Rect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The reference points into the menu's own item list, so it must not be kept across a rebuild of
// the menus.
const MenuItem& itemOf(const SkinMenu& menu, int id) {
    for (const MenuItem& item : menu.items()) {
        if (item.id == id) {
            return item;
        }
    }
    ADD_FAILURE() << "no item " << id;
    // A reference has to be returned even after the failure is noted, so the first item serves;
    // the menu must have at least one.
    return menu.items().front();
}

// Acts on every pop-up the page opens, from inside its modal loop, and notes its mode. The
// action must close the pop-up.
class PopupWatch {
public:
    explicit PopupWatch(std::function<void(CPopDlg&)> act) : act_(std::move(act)) {
        // An interval of 0 fires on every pass of the event loop, and so also inside the loop of a
        // modal pop-up, while the call that opened it is still waiting.
        timer_.setInterval(0);
        // The connection ends with timer_, which is a member, so the captured `this` cannot
        // outlive the watch. The watch must exist before the click that opens the pop-up.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is open or when it is of another class, and
            // the tick then does nothing.
            if (auto* popup = qobject_cast<CPopDlg*>(QApplication::activeModalWidget())) {
                // Noted before the action runs, as the action closes the pop-up. One that stayed
                // open would be noted again on the next tick, and the counts the tests compare
                // would be wrong.
                modes.push_back(popup->mode());
                act_(*popup);
            }
        });
        timer_.start();
    }

    std::vector<PopupMode> modes;

private:
    std::function<void(CPopDlg&)> act_;
    QTimer timer_;
};

void clickControl(CPopDlg& popup, int id) {
    Click(*popup.control(id), QPoint(5, 5));
}

// The page is built and shown once per test, with an empty list of macro rows. Tests work a slot
// through choose(), or preset it with SetSelection(), and then compare it with expectSlot() and
// the stored profile with saved(). A choice may open a modal pop-up, in which case choose()
// returns only after a PopupWatch has closed it.
class MousePageTest : public testing::Test {
protected:
    MousePageTest() {
        page.Initialise();
        page.resize(kPageRect.width, kPageRect.height);
        page.show();
    }
    ~MousePageTest() override {
        // An assertion that fails inside choose() can leave a menu open; hiding them all keeps it
        // out of the next test.
        for (std::size_t i = 0; i < kButtonCount; ++i) {
            slot(i).menu()->HideChain();
        }
    }

    // Slots 1-9 are 0-8 here.
    CVexComboButton& slot(std::size_t index) {
        // The ids are listed one by one, so they need not follow each other in value. The index is
        // not checked and has to be 0 to 8.
        static constexpr int kSlotIds[] = {
            mouse_page::kFunction1, mouse_page::kFunction2, mouse_page::kFunction3,
            mouse_page::kFunction4, mouse_page::kFunction5, mouse_page::kFunction6,
            mouse_page::kFunction7, mouse_page::kFunction8, mouse_page::kFunction9};
        return *static_cast<CVexComboButton*>(page.control(kSlotIds[index]));
    }

    // Opens slot `index`'s menu and clicks through `path`: the items of the root menu and
    // the sub-menu they open.
    void choose(std::size_t index, std::initializer_list<int> path) {
        CVexComboButton& combo = slot(index);
        Click(combo, QPoint(20, 10));
        Settle();
        SkinMenu* menu = combo.menu();
        // A failed ASSERT ends this helper only, so the test goes on and its later checks fail
        // too.
        ASSERT_TRUE(menu->isVisible());
        const int* id = path.begin();
        // Stops at the last id: those before it are only hovered, which opens their sub-menus, and
        // the last is clicked. {kDefaultCommands, 6} hovers the first and clicks item 6 in its
        // sub-menu. The path must not be empty, or the loop would run past its end.
        for (; id + 1 != path.end(); ++id) {
            Move(*menu, centre(itemOf(*menu, *id).rect));
            Settle();
            menu = menu->SubMenuOf(*id);
            ASSERT_TRUE(menu->isVisible()) << *id;
        }
        Click(*menu, centre(itemOf(*menu, *id).rect));
        Settle();
    }

    // The parameter is a key code for a single key and a macro id for a macro. The index is
    // printed with a failure, since many tests call this in a loop.
    void expectSlot(std::size_t index, std::u16string_view caption, int code, int parameter) {
        EXPECT_EQ(slot(index).caption(), caption) << index;
        EXPECT_EQ(slot(index).code(), code) << index;
        EXPECT_EQ(slot(index).parameter(), parameter) << index;
    }

    ProfileRecord saved() {
        // Starts from the default profile, so whatever the page does not write keeps its default
        // value. Saving is not always free of effects on the page: a slot with a macro that cannot
        // be stored is changed to what was stored.
        ProfileRecord record = CreateDefaultProfile();
        page.SaveToProfile(record);
        return record;
    }

    // Declared before the page, which is built with it and has to be destroyed first.
    FakePageHost host;
    CMouseSettingsDlg page{host, nullptr};
};

TEST_F(MousePageTest, StartsWithTheDefaultFunctionsAndSavesThemWithTheInitialSettings) {
    const char16_t* const captions[] = {u"Left Click", u"Right Click",    u"Scroll Click",
                                        u"Forward",    u"Back",           u"Dpi up",
                                        u"Dpi down",   u"Disable Button", u"Disable Button"};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 15, 15};
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        expectSlot(i, captions[i], codes[i], 0);
        EXPECT_EQ(slot(i).captionFont().family(), QStringLiteral("NeoSansStd-Regular"));
    }
    ProfileRecord record = CreateDefaultProfile();
    // These three differ from the page's initial settings, so the values 1, 1 and 0 expected below
    // can only have come from the page.
    record.reportRate = 8;
    record.wheelLines = 5;
    record.accelerationOn = 1;
    page.SaveToProfile(record);
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        EXPECT_EQ(record.buttons[i].function, codes[i]) << i;
    }
    EXPECT_EQ(record.reportRate, 1);
    EXPECT_EQ(record.doubleClickValue, 800);
    EXPECT_EQ(record.wheelLines, 1);
    EXPECT_EQ(record.accelerationOn, 0);
    EXPECT_EQ(record.accelerationLevel, 2);
    auto* acceleration =
        static_cast<CVexSliderCtrl*>(page.control(mouse_page::kPointerAcceleration));
    // The acceleration box starts unchecked, and its slider is disabled along with it.
    EXPECT_EQ(acceleration->state(), SkinTrackControl::kDisabled);
}

TEST_F(MousePageTest, EveryMenuOffersTheFunctionsInOrderWithoutCodeSeven) {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        SkinMenu& menu = *slot(i).menu();
        std::vector<int> ids;
        for (const MenuItem& item : menu.items()) {
            ids.push_back(item.id);
        }
        // Starts with 255, the id of the item that opens the default commands. Codes 0 to 6 are
        // found only in that sub-menu, and 7 is in neither.
        EXPECT_EQ(ids, (std::vector<int>{255, 9, 10, 8, 11, 12, 13, 14, 15})) << i;
        std::vector<std::u16string> defaults;
        for (const MenuItem& item : menu.SubMenuOf(kDefaultCommands)->items()) {
            defaults.push_back(item.text);
        }
        EXPECT_EQ(defaults,
                  (std::vector<std::u16string>{u"Left Click", u"Right Click", u"Scroll Click",
                                               u"Forward", u"Back", u"Dpi up", u"Dpi down"}));
        EXPECT_EQ(menu.SubMenuOf(kDefaultCommands)->width(), 100);
        EXPECT_EQ(menu.width(), 180);
        EXPECT_EQ(menu.FindItem(7), nullptr);
    }
}

TEST_F(MousePageTest, AFunctionChoiceTakesTextAndCodeAndKeepsTheParameter) {
    // Gives the slot a parameter other than 0; with 0 there would be no telling whether a function
    // choice keeps the parameter or clears it.
    slot(3).SetSelection(u"B", kSingleKey, 0x42);
    choose(3, {10});
    expectSlot(3, u"Profile switch down", 10, 0x42);
    choose(3, {kDefaultCommands, 6});
    expectSlot(3, u"Dpi down", 6, 0x42);
}

TEST_F(MousePageTest, DefaultCommandsItselfIsNoChoice) {
    // No pop-up is expected. Should one open, the watch closes it, so that the test fails on
    // `modes` instead of waiting forever.
    PopupWatch watch([](CPopDlg& popup) { popup.done(CPopDlg::kCancelled); });
    choose(4, {kDefaultCommands});
    expectSlot(4, u"Back", 4, 0);
    EXPECT_TRUE(watch.modes.empty());
}

TEST_F(MousePageTest, TheOnlyLeftClickIsGuardedAgainstEveryOtherChoice) {
    host.rows = {{20, u"Jump"}};
    // The rows were set after the page was first shown, so the menus have to be rebuilt before
    // macro 20 can be chosen.
    page.rebuildMacroMenus();
    // One path for each kind of choice: another function, a key and a macro. For the key, the
    // warning must come instead of the key pop-up, so a single mode is expected.
    const std::initializer_list<int> paths[] = {{kDefaultCommands, 1}, {kSingleKey}, {kMacro, 20}};
    for (const auto& path : paths) {
        // A new watch for each path, so that `modes` starts empty every time.
        PopupWatch watch([](CPopDlg& popup) { clickControl(popup, popup::kOk); });
        choose(0, path);
        EXPECT_EQ(watch.modes, std::vector<PopupMode>{PopupMode::LeftClickWarn});
        expectSlot(0, u"Left Click", 0, 0);
    }
    PopupWatch watch([](CPopDlg& popup) { popup.done(CPopDlg::kCancelled); });
    // Choosing Left Click again on the only slot that has it takes nothing away, so there is no
    // warning.
    choose(0, {kDefaultCommands, 0});
    EXPECT_TRUE(watch.modes.empty());
    expectSlot(0, u"Left Click", 0, 0);
}

TEST_F(MousePageTest, OfTwoLeftClicksTheFirstChangesFreelyThenTheSecondIsGuarded) {
    PopupWatch watch([](CPopDlg& popup) { clickControl(popup, popup::kClose); });
    // With slots 0 and 5 both on Left Click, either may change freely. Once slot 0 has moved to
    // Forward, slot 5 is the last one and the guard holds it.
    choose(5, {kDefaultCommands, 0});
    choose(0, {kDefaultCommands, 3});
    EXPECT_TRUE(watch.modes.empty());
    expectSlot(0, u"Forward", 3, 0);
    choose(5, {11});
    EXPECT_EQ(watch.modes, std::vector<PopupMode>{PopupMode::LeftClickWarn});
    expectSlot(5, u"Left Click", 0, 0);
}

TEST_F(MousePageTest, TheMenusRelayTheirVisibilityToTheWindow) {
    choose(2, {9});
    // One choice shows the menu once and hides it once, and the host sees 1 and then 0.
    EXPECT_EQ(host.menuVisibility, (std::vector<qintptr>{1, 0}));
}

// Key assignment: the keys go to the pop-up's window as the window system delivers them.
struct KeyCase {
    const char* name;
    // Tapped in this order within one pop-up; only the last one is kept.
    std::vector<NativeKey> keys;
    std::u16string caption;
    int code;
};

TEST_F(MousePageTest, AssignKeyStoresTheLastKeyTouched) {
    // The left and right modifiers must keep their own codes, such as 0xA0 and 0xA1 for Shift, and
    // keypad 1 must give 0x61 although its caption is a plain "1".
    const KeyCase cases[] = {
        {"Shift_L", {kShiftLeft}, u"Left SHIFT", 0xA0},
        {"Shift_R", {kShiftRight}, u"Right SHIFT", 0xA1},
        {"Control_R", {kControlRight}, u"Right CONTROL", 0xA3},
        {"AltGr", {kAltGr}, u"Right ALT", 0xA5},
        {"A then B", {kKeyA, kKeyB}, u"B", 0x42},
        {"keypad 1 with NumLock", {kKeypad1}, u"1", 0x61},
    };
    for (const KeyCase& c : cases) {
        // The action taps the keys from inside the modal loop and confirms with OK, so slot 1
        // already has its new key when choose() returns. Each case replaces the key of the one
        // before.
        PopupWatch watch([&c](CPopDlg& popup) {
            for (const NativeKey& key : c.keys) {
                TapKey(popup.windowHandle(), key);
            }
            clickControl(popup, popup::kOk);
        });
        choose(1, {kSingleKey});
        EXPECT_EQ(watch.modes, std::vector<PopupMode>{PopupMode::AssignKey}) << c.name;
        expectSlot(1, c.caption, kSingleKey, c.code);
    }
}

TEST_F(MousePageTest, AnAssignedLeftShiftReachesTheMouseImageAsItsKeyboardUsage) {
    PopupWatch watch([](CPopDlg& popup) {
        TapKey(popup.windowHandle(), kShiftLeft);
        clickControl(popup, popup::kOk);
    });
    choose(1, {kSingleKey});
    const ProfileRecord record = saved();
    // 13 is the code for a single key. The profile holds the virtual-key code 0xA0; only the image
    // built from it has the USB keyboard usage 0xE1.
    EXPECT_EQ(record.buttons[1].function, 13);
    EXPECT_EQ(record.buttons[1].parameter, 0xA0);
    const ProfileImageResult built = BuildProfileImage(record);
    // The bytes below are read only if the image was built.
    ASSERT_TRUE(built.built);
    // Button 2's entry: single-key class, then the usage of Left Shift.
    EXPECT_EQ(built.image[108], 0x02);
    EXPECT_EQ(built.image[109], 0xE1);
}

TEST_F(MousePageTest, EscapeAndEnterAreCapturedAndLeaveThePopupOpen) {
    std::vector<std::u16string> shown;
    PopupWatch watch([&shown](CPopDlg& popup) {
        auto* name = static_cast<CVexStatic*>(popup.control(popup::kTime));
        // The first entry is read before any key is tapped and is empty; each tap then replaces
        // the name shown.
        shown.push_back(name->CurrentText());
        for (const NativeKey& key : {kEscape, kReturn}) {
            TapKey(popup.windowHandle(), key);
            // Escape and Enter would normally close a dialog, so visibility is checked after each
            // of them.
            EXPECT_TRUE(popup.isVisible());
            shown.push_back(name->CurrentText());
        }
        // Cancelling drops the captured Enter, and the slot keeps Right Click.
        clickControl(popup, popup::kCancel);
    });
    choose(1, {kSingleKey});
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"", u"ESC", u"ENTER"}));
    expectSlot(1, u"Right Click", 1, 0);
}

TEST(AssignKeyPopup, ShowsTheKeyNameFieldWideEnoughForEveryName) {
    FakePageHost host;
    CVexComboButton target;
    AssignKeyPopup popup(FakePageHost::pictures(), target, host.messages());
    // Shown without a modal loop of its own, so the test goes straight on to measure the field and
    // needs no PopupWatch.
    popup.show();
    auto* field = static_cast<CVexStatic*>(popup.control(popup::kTime));
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->CurrentText(), u"");
    const QFontMetrics metrics(ProgramFont(14));
    // Runs through every one-byte code, so the check covers the longest name wherever it is in the
    // table. The metrics are taken from the 14-point program font.
    for (std::uint32_t code = 0; code <= 0xFF; ++code) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdU16String(KeyName(code))),
                  field->width())
            << code;
    }
    popup.close();
}

TEST_F(MousePageTest, ClosingTheKeyPopupOrOkBeforeAnyKeyLeavesTheSlot) {
    // The first three tap A before leaving, which shows that a captured key is dropped. The last
    // confirms with no key captured, and that must not store an empty one.
    const std::pair<const char*, std::function<void(CPopDlg&)>> ends[] = {
        {"Cancel", [](CPopDlg& p) { clickControl(p, popup::kCancel); }},
        {"Close", [](CPopDlg& p) { clickControl(p, popup::kClose); }},
        {"window closed", [](CPopDlg& p) { p.close(); }},
        {"OK without a key", [](CPopDlg& p) { clickControl(p, popup::kOk); }},
    };
    for (const auto& [how, end] : ends) {
        // Compared as a string_view, because comparing two char pointers would compare addresses
        // and not text.
        const bool pressKey = std::string_view(how) != "OK without a key";
        PopupWatch watch([&](CPopDlg& popup) {
            if (pressKey) {
                TapKey(popup.windowHandle(), kKeyA);
            }
            end(popup);
        });
        choose(2, {kSingleKey});
        EXPECT_EQ(watch.modes.size(), 1u) << how;
        expectSlot(2, u"Scroll Click", 2, 0);
    }
}

TEST_F(MousePageTest, TheKeyPopupGivesTheHookBackWhenItCloses) {
    QObject recorder;
    // Another object holds the hook before the pop-up opens. The pop-up has to take it over while
    // it is open and give it back to this same object, not merely release it.
    ASSERT_TRUE(KeyCaptureHook::instance().install(&recorder));
    PopupWatch watch([](CPopDlg& popup) {
        EXPECT_EQ(KeyCaptureHook::instance().target(), &popup);
        clickControl(popup, popup::kClose);
    });
    choose(2, {kSingleKey});
    EXPECT_EQ(KeyCaptureHook::instance().target(), &recorder);
    // The hook is one shared instance and `recorder` is a local object, so it has to be taken out
    // before it is destroyed.
    KeyCaptureHook::instance().remove(&recorder);
}

TEST_F(MousePageTest, MacrosOfTheLibraryAppearInEveryMenuWhenThePageIsShown) {
    host.rows = {{20, u"Jump"}, {31, u"A longer macro name"}};
    // The page was already shown when the test object was built, before the rows were set. Only
    // showing it again brings them into the menus.
    page.hide();
    page.show();
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        SkinMenu* macros = slot(i).menu()->SubMenuOf(kMacro);
        ASSERT_EQ(macros->items().size(), 2u) << i;
        EXPECT_EQ(macros->items()[1].text, u"A longer macro name");
        // The sub-menu is as wide as its widest text plus 50 pixels, so a longer macro name widens
        // it.
        EXPECT_EQ(macros->width(), slot(i).menu()->WidestText(kMacro) + 50);
    }
    choose(3, {kMacro, 31});
    expectSlot(3, u"A longer macro name", kMacro, 31);
}

TEST_F(MousePageTest, AMacroSavesItsCopyOrFallsBackWhenTheLibraryLacksIt) {
    // The macro is needed in two places: `host.rows` puts it in the menu, while the library
    // supplies the copy that saving stores in the profile.
    host.library.SelectMacro(20, u"Jump");
    host.library.InsertEvent(1, 0x41, 0, 0, false);
    host.rows = {{20, u"Jump"}};
    page.rebuildMacroMenus();
    choose(3, {kMacro, 20});
    ProfileRecord record = saved();
    EXPECT_EQ(record.buttons[3].function, kMacro);
    EXPECT_EQ(record.buttons[3].parameter, 20);
    // The button's macroSlot says which entry of the profile's macro table holds the copy.
    EXPECT_EQ(record.macros[record.buttons[3].macroSlot].name, u"Jump");
    EXPECT_EQ(record.macros[record.buttons[3].macroSlot].events.size(), 1u);

    // The slot on the page still names macro 20; only the library has lost it. Saving then stores
    // the button's default function with parameter 0 instead of an id that leads nowhere.
    host.library.RemoveMacro(20);
    record = saved();
    EXPECT_EQ(record.buttons[3].function, record.buttons[3].defaultFunction);
    EXPECT_EQ(record.buttons[3].parameter, 0);
}

TEST_F(MousePageTest, WithAnEmptyLibraryAssignRecordMacroIsAChoiceThatFallsBackOnSave) {
    // With no macros there is no sub-menu entry to pick, so the item itself can be clicked, and it
    // gives the slot parameter 0.
    choose(6, {kMacro});
    expectSlot(6, u"Assign record macro", kMacro, 0);
    const ProfileRecord record = saved();
    EXPECT_EQ(record.buttons[6].function, record.buttons[6].defaultFunction);
    EXPECT_EQ(record.buttons[6].parameter, 0);
    // The slot shows what is stored from then on, not a macro the mouse never gets.
    expectSlot(6, u"Dpi down", kFunctionDpiDown, 0);
}

TEST_F(MousePageTest, AMacroIsNamedByItsOwnItemEvenWithAnIdThatIsAlsoAFunction) {
    host.library.SelectMacro(255, u"Two five five");
    // 255 is also the id of the default commands item and 5 that of a function. Only the macro
    // with 255 is offered here; 5 and 40000 are left out.
    host.rows = {{255, u"Two five five"}, {5, u"Five"}, {40000, u"Too large"}};
    page.rebuildMacroMenus();
    // Ids a button cannot keep are not offered.
    ASSERT_EQ(slot(3).menu()->SubMenuOf(kMacro)->items().size(), 1u);
    choose(3, {kMacro, 255});
    expectSlot(3, u"Two five five", kMacro, 255);
    EXPECT_EQ(saved().buttons[3].parameter, 255);
}

TEST_F(MousePageTest, AMacroIdThatDoesNotFitTheProfileIsNoMacroOnSave) {
    host.library.SelectMacro(5, u"Five");
    for (const int id : {5, -3}) {
        // Set directly, since the menu would not offer these ids. Macro 5 does exist in the
        // library, so it is the id itself that leads to the fallback, not a missing macro.
        slot(4).SetSelection(u"Five", kMacro, id);
        const ProfileRecord record = saved();
        EXPECT_EQ(record.buttons[4].function, record.buttons[4].defaultFunction) << id;
        EXPECT_EQ(record.buttons[4].parameter, 0) << id;
    }
}

TEST_F(MousePageTest, LoadShowsKeysMacrosAndFunctionsByTheirNames) {
    ProfileRecord record = CreateDefaultProfile();
    record.buttons[1].function = kSingleKey;
    record.buttons[1].parameter = 0xA0;
    record.buttons[2].function = kMacro;
    record.buttons[2].parameter = 20;
    // The macro is put into the profile only; the library and the host's rows are empty. The name
    // the slot shows must therefore come from the profile's own copy.
    record.macros[record.buttons[2].macroSlot] = {u"Jump", 20, {}};
    record.buttons[3].function = 9;
    record.buttons[4].function = 7;
    // The parameter 0x33 is there to show that loading a plain function leaves the slot's old
    // parameter in place, just as choosing one from the menu does.
    slot(3).SetSelection(u"Dpi up", 5, 0x33);
    page.LoadFromProfile(record);
    expectSlot(1, u"Left SHIFT", kSingleKey, 0xA0);
    expectSlot(2, u"Jump", kMacro, 20);
    expectSlot(3, u"Profile switch up", 9, 0x33);
    // Code 7 has no item: the slot keeps what it showed.
    expectSlot(4, u"Back", 4, 0);
}

TEST_F(MousePageTest, LoadRebuildsTheMacroMenusFirst) {
    host.rows = {{20, u"Jump"}};
    // Nothing else rebuilds the menus after the rows are set, so the macro can have got in only
    // through the load.
    page.LoadFromProfile(CreateDefaultProfile());
    EXPECT_EQ(slot(8).menu()->SubMenuOf(kMacro)->items().size(), 1u);
}

TEST_F(MousePageTest, ReportRateCodesCheckTheirBoxAndAnyOtherCodeIsKept) {
    // The code is the interval between reports in milliseconds, 1000 divided by the rate: 8 stands
    // for 125 and 1 for 1000. The last pair has a code with no box, and 0 matches none of the box
    // ids.
    const std::pair<std::int16_t, int> cases[] = {{8, mouse_page::kRate125},
                                                  {4, mouse_page::kRate250},
                                                  {2, mouse_page::kRate500},
                                                  {1, mouse_page::kRate1000},
                                                  {3, 0}};
    const int boxes[] = {mouse_page::kRate125, mouse_page::kRate250, mouse_page::kRate500,
                         mouse_page::kRate1000};
    for (const auto& [code, box] : cases) {
        ProfileRecord record = CreateDefaultProfile();
        record.reportRate = code;
        page.LoadFromProfile(record);
        for (const int id : boxes) {
            EXPECT_EQ(static_cast<CVexCheckBox*>(page.control(id))->checked(), id == box) << code;
        }
        // With no box checked the page writes no rate, and the 1 of the default profile that
        // saved() starts from remains.
        EXPECT_EQ(saved().reportRate, box == 0 ? 1 : code) << code;
        // A value that no box stands for: it survives the save only if the page leaves the field
        // alone.
        record.reportRate = 77;
        page.SaveToProfile(record);
        EXPECT_EQ(record.reportRate, box == 0 ? 77 : code) << code;
    }
}

TEST_F(MousePageTest, ReportRateBoxesAreOneRadioGroup) {
    auto* box250 = static_cast<CVexCheckBox*>(page.control(mouse_page::kRate250));
    auto* box1000 = static_cast<CVexCheckBox*>(page.control(mouse_page::kRate1000));
    Click(*box250, QPoint(5, 5));
    EXPECT_TRUE(box250->checked());
    EXPECT_FALSE(box1000->checked());
    EXPECT_EQ(saved().reportRate, 4);
    // A second click on the checked box must not clear it; one rate of the group stays chosen.
    Click(*box250, QPoint(5, 5));
    EXPECT_TRUE(box250->checked());
    EXPECT_EQ(saved().reportRate, 4);
}

TEST_F(MousePageTest, TheDoubleClickSliderLandsOnMultiplesOf200Only) {
    auto* slider = static_cast<CVexSliderCtrl*>(page.control(mouse_page::kDoubleClickSpeed));
    std::vector<int> values;
    // Clicks along the whole width in steps of 7 pixels, so many of the clicks fall between two
    // stops and have to be pulled to one of them.
    for (int x = 0; x < slider->width(); x += 7) {
        Move(*slider, QPoint(x, 8));
        Press(*slider, QPoint(x, 8));
        Release(*slider, QPoint(x, 8));
        values.push_back(slider->value());
    }
    for (const int value : values) {
        EXPECT_EQ(value % 200, 0) << value;
        EXPECT_GE(value, 200);
        EXPECT_LE(value, 1400);
    }
    // The sweep has to reach both ends of the range; a slider stuck at one stop would pass the
    // checks in the loop.
    EXPECT_EQ(values.front(), 200);
    EXPECT_EQ(values.back(), 1400);
    EXPECT_EQ(saved().doubleClickValue, values.back());
}

TEST_F(MousePageTest, AccelerationSliderFollowsEnableAndIsSavedEvenWhenDisabled) {
    auto* slider = static_cast<CVexSliderCtrl*>(page.control(mouse_page::kPointerAcceleration));
    auto* enable = static_cast<CVexCheckBox*>(page.control(mouse_page::kAccelerationOn));
    ProfileRecord record = CreateDefaultProfile();
    record.accelerationOn = 0;
    record.accelerationLevel = 3;
    page.LoadFromProfile(record);
    EXPECT_EQ(slider->state(), SkinTrackControl::kDisabled);
    // A click near the left end, which would set 1 on an enabled slider as it does further down.
    // Disabled, the slider keeps the loaded 3, and that value is still saved.
    Move(*slider, QPoint(2, 7));
    Press(*slider, QPoint(2, 7));
    Release(*slider, QPoint(2, 7));
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(saved().accelerationLevel, 3);

    Click(*enable, QPoint(5, 5));
    EXPECT_EQ(slider->state(), SkinTrackControl::kNormal);
    EXPECT_EQ(saved().accelerationOn, 1);
    Move(*slider, QPoint(2, 7));
    Press(*slider, QPoint(2, 7));
    Release(*slider, QPoint(2, 7));
    EXPECT_EQ(saved().accelerationLevel, 1);

    Click(*enable, QPoint(5, 5));
    EXPECT_EQ(slider->state(), SkinTrackControl::kDisabled);
    EXPECT_EQ(saved().accelerationOn, 0);
}

TEST_F(MousePageTest, LoadThenSaveKeepsTheProfile) {
    // The values set here differ from the page's initial ones, for example 1200 against 800 and
    // level 3 against 2. A field that was not loaded or not saved would therefore break the
    // comparison.
    ProfileRecord record = CreateDefaultProfile();
    record.buttons[7].function = kSingleKey;
    record.buttons[7].parameter = 0xAD;
    record.reportRate = 2;
    record.doubleClickValue = 1200;
    record.wheelLines = 4;
    record.accelerationOn = 1;
    record.accelerationLevel = 3;
    page.LoadFromProfile(record);
    ProfileRecord stored = CreateDefaultProfile();
    page.SaveToProfile(stored);
    // Compares the whole record. Both sides began as the default profile, so this also shows that
    // saving disturbs none of the fields left at their defaults.
    EXPECT_EQ(stored, record);
}

}  // namespace
}  // namespace varneqz::test

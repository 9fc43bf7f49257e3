// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"
#include "macro/macro_library.h"
#include "skin/color_panel.h"
#include "skin/skin_menu.h"
#include "skin/vex_button.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"
#include "skin/vex_mouse_static.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_scroll_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;

// Builds skin controls on a stage and compares what they tell Qt's accessibility layer with what
// they hold. A table covers the facts of single controls: role, name, value text, state and range.
// The tests after it cover controls with children (lists, menus, the colour panel) and then drive
// controls through their action and value interfaces, checking the control itself or its
// notifications afterwards. The fixture installs the skin's accessibility support before a test
// body runs, so a query made inside a test finds it in place.
ScrollBarPictures BarPictures() {
    return {Flat(16, 16, kGrey),   Flat(16, 20, kRed),  Flat(16, 20, kGreen),   Flat(16, 16, kBlue),
            Flat(16, 16, kYellow), Flat(16, 16, kCyan), Flat(16, 16, Qt::white)};
}

// Qt keeps the interface it returns in a cache and drops it when the object is destroyed, so
// callers never delete the result and must not use it after deleting the control. The result is
// null when no interface can be made for the object.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// One control as a screen reader sees it.
struct Seen {
    QAccessible::Role role;
    QString name;
    QString value;
    bool checked = false;
    bool selected = false;
    bool disabled = false;
    // Empty means the control must have no value interface at all, not merely an unknown range.
    // The progress bar is such a case: it tells "40" as text but is expected to offer no interface
    // for its value.
    std::optional<std::pair<int, int>> range;
};

// One row of the table. The control is made by a function rather than stored, because the table is
// initialised before main, when no QApplication exists yet and a QWidget can't be constructed.
struct KindCase {
    const char* label;
    // Returns a control that the caller deletes. The clock is there for the drop-down, which takes
    // a pointer to it; the other rows ignore it.
    std::function<QWidget*(QWidget* parent, VirtualClock& clock)> make;
    Seen expected;
};

QWidget* PushButton(QWidget* parent, const char16_t* text, bool selected, bool enabled) {
    auto* button = new CVexButton(parent, 1);
    button->setText(text);
    button->setSelected(selected);
    button->setEnabled(enabled);
    return button;
}

QWidget* CheckBox(QWidget* parent, bool checked, bool enabled) {
    auto* box = new CVexCheckBox(parent, 2);
    box->setChecked(checked);
    box->setEnabled(enabled);
    return box;
}

// Sets a caption without adding a menu item, which is enough to check the value text. An empty
// name stands for a control nobody named, and the caption then has to serve as the name too.
QWidget* Combo(QWidget* parent, Clock& clock, const QString& name) {
    auto* combo = new CVexComboButton(parent, 3, &clock);
    combo->SetSelection(u"Left click", 1, 0);
    combo->setAccessibleName(name);
    return combo;
}

// The range is fixed at 1 to 10, and the limits that later tests expect (99 becomes 10, -4 becomes
// 1) come from here. The slider is disabled through its own state, not through
// QWidget::setEnabled, so the accessible state has to follow the former. The result is a plain
// QWidget; callers that need the slider's methods cast it back, which holds as long as this
// creates a CVexSliderCtrl.
QWidget* Slider(QWidget* parent, int value, int state) {
    auto* slider = new CVexSliderCtrl(parent, 4);
    slider->setAccessibleName(QStringLiteral("Report rate"));
    slider->setMinimum(1);
    slider->setMaximum(10);
    slider->SetValue(value);
    slider->setState(state);
    return slider;
}

// The text must not be null, as its first character is read to tell an empty one.
QWidget* Label(QWidget* parent, const char16_t* text) {
    auto* label = new CVexStatic(parent, 5);
    label->AddPicture(Flat(4, 4, kRed));
    // A label that never receives a text keeps only its picture, and is expected to be a Graphic
    // instead of StaticText. Calling SetText with an empty string would be a different case from
    // the one the rows mean to check.
    if (*text != u'\0') {
        label->SetText(text);
    }
    return label;
}

// The expected part is filled by position: role, name, value, checked, selected, disabled, range.
// Flags left out are false, so {..., "", false, true} means selected but not checked, and a third
// flag is needed to say disabled. A field added to Seen must go at the end, or the existing rows
// shift their meaning.
const KindCase kKinds[] = {
    {"button shows its text",
     [](QWidget* p, VirtualClock&) { return PushButton(p, u"Apply", false, true); },
     {QAccessible::Button, "Apply", ""}},
    {"given name wins over the text; selected",
     [](QWidget* p, VirtualClock&) {
         QWidget* button = PushButton(p, u"3", true, true);
         button->setAccessibleName(QStringLiteral("Profile 3"));
         return button;
     },
     {QAccessible::Button, "Profile 3", "", false, true}},
    {"disabled button",
     [](QWidget* p, VirtualClock&) { return PushButton(p, u"Reset", false, false); },
     {QAccessible::Button, "Reset", "", false, false, true}},
    {"checked box",
     [](QWidget* p, VirtualClock&) {
         QWidget* box = CheckBox(p, true, true);
         box->setAccessibleName(QStringLiteral("Angle snapping"));
         return box;
     },
     {QAccessible::CheckBox, "Angle snapping", "", true}},
    {"unchecked disabled box",
     [](QWidget* p, VirtualClock&) { return CheckBox(p, false, false); },
     {QAccessible::CheckBox, "", "", false, false, true}},
    {"drop-down: given name, caption as value",
     [](QWidget* p, VirtualClock& c) { return Combo(p, c, QStringLiteral("Button 4 assignment")); },
     {QAccessible::ComboBox, "Button 4 assignment", "Left click"}},
    {"drop-down without a name is named by its caption",
     [](QWidget* p, VirtualClock& c) { return Combo(p, c, QString()); },
     {QAccessible::ComboBox, "Left click", "Left click"}},
    {"colour picker: colour as #RRGGBB",
     [](QWidget* p, VirtualClock&) {
         auto* picker = new CVexCbnColorButton(p, 6);
         // Three different channel values make a wrong byte order visible: with red and blue
         // swapped the text would be #AB3412.
         picker->setColour(MakeColourRef(0x12, 0x34, 0xAB));
         picker->setAccessibleName(QStringLiteral("Wheel colour"));
         return picker;
     },
     {QAccessible::ButtonDropDown, "Wheel colour", "#1234AB"}},
    {"slider: value and range",
     [](QWidget* p, VirtualClock&) { return Slider(p, 7, SkinTrackControl::kNormal); },
     {QAccessible::Slider, "Report rate", "7", false, false, false, std::pair{1, 10}}},
    {"slider disabled through its state",
     [](QWidget* p, VirtualClock&) { return Slider(p, 3, SkinTrackControl::kDisabled); },
     {QAccessible::Slider, "Report rate", "3", false, false, true, std::pair{1, 10}}},
    {"three thumbs: every value in the text",
     [](QWidget* p, VirtualClock&) {
         auto* slider = new CVexSliderCtrl3D(p, 7);
         slider->setMinimum(0);
         slider->setMaximum(10);
         // Thumbs are counted from 1. Different values in rising order show that the text lists
         // all three in thumb order, while the range stays the one shared by them.
         slider->SetThumb(1, 2, false);
         slider->SetThumb(2, 5, false);
         slider->SetThumb(3, 9, false);
         return slider;
     },
     {QAccessible::Slider, "", "2, 5, 9", false, false, false, std::pair{0, 10}}},
    {"scroll bar",
     [](QWidget* p, VirtualClock&) {
         auto* bar = new CVexScrollCtrl(p, 8);
         bar->setMinimum(0);
         bar->setMaximum(40);
         return bar;
     },
     {QAccessible::ScrollBar, "Scroll bar", "0", false, false, false, std::pair{0, 40}}},
    {"a list's scroll bar is named after the list",
     [](QWidget* p, VirtualClock&) {
         // The name goes on the parent, not on the bar, since the bar builds its own from it:
         // "Macros" gives "Macros scroll bar". No limits are set here, so the row also pins the
         // bar's default range of 0 to 100.
         p->setAccessibleName(QStringLiteral("Macros"));
         return new CVexScrollCtrl(p, 8);
     },
     {QAccessible::ScrollBar, "Macros scroll bar", "0", false, false, false, std::pair{0, 100}}},
    {"static text",
     [](QWidget* p, VirtualClock&) { return Label(p, u"1000 Hz"); },
     {QAccessible::StaticText, "1000 Hz", ""}},
    {"static picture",
     [](QWidget* p, VirtualClock&) { return Label(p, u""); },
     {QAccessible::Graphic, "", ""}},
    {"described value field: its value is its name",
     [](QWidget* p, VirtualClock&) {
         QWidget* label = Label(p, u"1.22");
         // With a text to show, the description must not take the name's place: the name stays
         // "1.22".
         label->setAccessibleDescription(QStringLiteral("Firmware version"));
         return label;
     },
     {QAccessible::StaticText, "1.22", ""}},
    {"described value field showing nothing yet: named by its description",
     [](QWidget* p, VirtualClock&) {
         QWidget* label = Label(p, u"");
         // Without a text there is nothing to read out but the description, so it becomes the
         // name. The role is still that of a picture.
         label->setAccessibleDescription(QStringLiteral("Firmware version"));
         return label;
     },
     {QAccessible::Graphic, "Firmware version", ""}},
    {"mouse picture",
     [](QWidget* p, VirtualClock&) { return new CVexMouseStatic(p); },
     {QAccessible::Graphic, "Mouse lighting", ""}},
    {"progress bar",
     [](QWidget* p, VirtualClock&) {
         auto* bar = new CVexProgressCtrl(p);
         bar->setRange(0, 100);
         bar->setValue(40);
         return bar;
     },
     {QAccessible::ProgressBar, "", "40"}},
};

// Members are destroyed in reverse order, so the clock goes before the stage. A drop-down keeps a
// pointer to the clock, so a test must destroy its controls itself rather than leave them for the
// stage to delete.
class SkinAccessibilityTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so the installation is repeated within one
    // process and has to bear that.
    SkinAccessibilityTest() : clock(100000) { InstallSkinAccessibility(); }

    Stage stage;
    VirtualClock clock;
};

// Controls are made, examined and deleted one at a time on the same stage, so no row sees a
// control left over from an earlier one.
TEST_F(SkinAccessibilityTest, EachKindTellsItsRoleNameStateAndValue) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.label);
        QWidget* control = c.make(&stage, clock);
        QAccessibleInterface* accessible = Accessible(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.expected.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.expected.name);
        EXPECT_EQ(accessible->text(QAccessible::Value), c.expected.value);
        const QAccessible::State state = accessible->state();
        // The members of QAccessible::State are one-bit integer fields; the conversion gives them
        // the type of the expected flags.
        EXPECT_EQ(bool(state.checked), c.expected.checked);
        EXPECT_EQ(bool(state.selected), c.expected.selected);
        EXPECT_EQ(bool(state.disabled), c.expected.disabled);
        QAccessibleValueInterface* value = accessible->valueInterface();
        // Having a value interface is itself part of the expectation, so a control that gains or
        // loses one fails here. The limits are then compared only when both sides have them, which
        // keeps a mismatch from dereferencing null.
        EXPECT_EQ(value != nullptr, c.expected.range.has_value());
        if (value != nullptr && c.expected.range) {
            EXPECT_EQ(value->minimumValue().toInt(), c.expected.range->first);
            EXPECT_EQ(value->maximumValue().toInt(), c.expected.range->second);
        }
        // Ends the life of the interface as well, so neither accessible nor value may be used
        // below this line.
        delete control;
        // The row for a list's scroll bar names the stage. Left in place, that name would reach
        // later controls that take theirs from the parent.
        stage.setAccessibleName(QString());
    }
}

// What the children of an accessible control are called, in order, with their roles.
std::vector<std::pair<QAccessible::Role, QString>> Children(QAccessibleInterface* parent) {
    std::vector<std::pair<QAccessible::Role, QString>> seen;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        seen.emplace_back(child->role(), child->text(QAccessible::Name));
        // Walking down and back up must agree: a screen reader finds an item's position through
        // its parent. These are EXPECT checks because the ASSERT macros return without a value and
        // so can't be used in a function that returns one.
        EXPECT_EQ(parent->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), parent);
    }
    return seen;
}

using Rows = std::vector<std::pair<QAccessible::Role, QString>>;

TEST_F(SkinAccessibilityTest, ListRowsAreItemsWithTheSelectedOneMarked) {
    CVexListBox list(&stage, 9);
    list.setGeometry(10, 10, 200, 199);
    list.SetupScrollBar(BarPictures());
    list.AddRow(u"Copy", 16);
    list.AddRow(u"Paste", 17);
    stage.show();
    const Rect& second = list.Rows()[1].rowRect;
    // Five pixels in from the left and at half the height, the click lands inside the second row
    // whatever its exact size.
    Click(list, QPoint(second.x + 5, second.y + second.height / 2));

    QAccessibleInterface* accessible = Accessible(&list);
    ASSERT_EQ(accessible->role(), QAccessible::List);
    const Rows rows = Children(accessible);
    // Guards the two accesses below. The total is left open because the test is only about the
    // rows it added.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::pair(QAccessible::ListItem, QStringLiteral("Copy")));
    EXPECT_EQ(rows[1], std::pair(QAccessible::ListItem, QStringLiteral("Paste")));
    EXPECT_FALSE(accessible->child(0)->state().selected);
    EXPECT_TRUE(accessible->child(1)->state().selected);
    // Row rectangles are relative to the list, while accessible rectangles are in screen
    // coordinates, so the expected corner has to be mapped. The list sits at 10, 10 on the stage,
    // so an unmapped corner would not match.
    EXPECT_EQ(accessible->child(1)->rect().topLeft(), list.mapToGlobal(QPoint(second.x, second.y)));
}

// The control is attached to the library while that is still empty, so the rows can only come from
// following its later changes. Declared first, the library also outlives the control that shows
// it.
TEST_F(SkinAccessibilityTest, MacroEventsAreRowsSayingWhatTheyDoAndTheirDelay) {
    MacroLibrary library;
    CVexMacroCtrl events(&stage, 10);
    events.setGeometry(0, 0, 200, 199);
    events.SetupScrollBar(BarPictures());
    events.showLibrary(library);
    library.SelectMacro(16, u"Macro");
    // 0x41 is the key A; 0 in the third place makes it a press and 1 a release, and the fourth is
    // the delay. So 0x41, 0, 20 reads "A pressed, wait 20 ms".
    library.InsertEvent(1, 0x41, 0, 20, false);
    library.InsertEvent(1, 0x41, 1, 35, false);

    QAccessibleInterface* accessible = Accessible(&events);
    const Rows rows = Children(accessible);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].second, QStringLiteral("A pressed, wait 20 ms"));
    EXPECT_EQ(rows[1].second, QStringLiteral("A released, wait 35 ms"));
    EXPECT_FALSE(accessible->child(0)->state().selected);
    // The event inserted last is the selected one, without a click.
    EXPECT_TRUE(accessible->child(1)->state().selected);
}

TEST_F(SkinAccessibilityTest, DropDownMenuIsItsChildWithItemsAndSubMenus) {
    CVexComboButton combo(&stage, 3, &clock);
    combo.setAccessibleName(QStringLiteral("Button 4 assignment"));
    combo.AddItem(1, u"Left click");
    combo.AddItem(2, u"Keys");
    combo.AddSubItem(21, 2, u"Copy");
    combo.AddItem(3, u"Disabled");

    QAccessibleInterface* accessible = Accessible(&combo);
    // The menu is expected as the last child, whatever other children the control has. It can be
    // reached this way although it has never been opened.
    QAccessibleInterface* menu = accessible->child(accessible->childCount() - 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->object(), combo.menu());
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Button 4 assignment"));
    // "Copy" must not appear at this level: it was added under item 2 and belongs to the sub-menu
    // of "Keys". That sub-menu is the item's single child and takes its name from the item.
    EXPECT_EQ(Children(menu), (Rows{{QAccessible::MenuItem, "Left click"},
                                    {QAccessible::MenuItem, "Keys"},
                                    {QAccessible::MenuItem, "Disabled"}}));
    QAccessibleInterface* keys = menu->child(1);
    EXPECT_TRUE(keys->state().hasPopup);
    ASSERT_EQ(keys->childCount(), 1);
    QAccessibleInterface* subMenu = keys->child(0);
    EXPECT_EQ(subMenu->text(QAccessible::Name), QStringLiteral("Keys"));
    EXPECT_EQ(Children(subMenu), (Rows{{QAccessible::MenuItem, "Copy"}}));
    // An item without sub-items has no children, so nothing suggests a menu that isn't there.
    EXPECT_EQ(menu->child(0)->childCount(), 0);
}

TEST_F(SkinAccessibilityTest, PressingAMenuItemChoosesItAsAClickDoes) {
    CVexComboButton combo(&stage, 3, &clock);
    combo.setGeometry(30, 40, 120, 24);
    combo.SetPictures(Flat(8, 4, kRed), Flat(8, 4, kGreen), Flat(8, 4, kBlue));
    combo.AddItem(1, u"Left click");
    combo.AddItem(2, u"Right click");
    Notifications reports(combo);
    stage.show();

    // The first press opens the menu, and the second, on an item inside it, makes the choice. The
    // visibility check between them keeps a menu that never opened from being mistaken for a
    // failed choice.
    Accessible(&combo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    ASSERT_TRUE(combo.menu()->isVisible());
    Accessible(combo.menu())
        ->child(1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    Settle();
    Settle();
    // The pair is the control's number and the chosen item's number: 3 for the drop-down and 2 for
    // "Right click", not its position 1. It is searched for among all reports, so others before or
    // after it do no harm.
    EXPECT_NE(std::find(reports.seen.begin(), reports.seen.end(), std::pair(3, qintptr{2})),
              reports.seen.end());
    EXPECT_EQ(Accessible(&combo)->text(QAccessible::Value), QStringLiteral("Right click"));
    // Takes down whatever is left of the menu before the drop-down goes out of scope.
    combo.menu()->HideChain();
}

struct PressCase {
    const char* label;
    bool enabled;
    bool clicks;
};

TEST_F(SkinAccessibilityTest, PressClicksOnlyAnEnabledButton) {
    // Only the first element spells out its type, and the list needs that to have an element type
    // at all.
    for (const PressCase c : {PressCase{"enabled", true, true}, {"disabled", false, false}}) {
        SCOPED_TRACE(c.label);
        CVexButton button(&stage, 1);
        button.setGeometry(0, 0, 40, 20);
        button.setEnabled(c.enabled);
        int clicks = 0;
        QObject::connect(&button, &SkinButton::clicked, [&clicks] { ++clicks; });
        stage.show();
        QAccessibleInterface* accessible = Accessible(&button);
        // The action is listed for the disabled button too. What differs is the effect of
        // performing it, so the click count decides the case.
        ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Settle();
        // Counted after Settle, so a click that arrives late is noticed in the disabled case as
        // well.
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(SkinAccessibilityTest, ToggleChecksTheBox) {
    CVexCheckBox box(&stage, 2);
    box.setGeometry(0, 0, 20, 20);
    stage.show();
    QAccessibleInterface* accessible = Accessible(&box);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    EXPECT_TRUE(box.checked());
    // Asked of the interface obtained before the toggle, which shows that it reports the current
    // state and not a copy taken when it was made.
    EXPECT_TRUE(accessible->state().checked);
}

struct SetValueCase {
    const char* label;
    int asked;
    int kept;
};

// The limited value has to reach both the slider and its listener: asking for 99 must leave 10 in
// the slider and report 10, not 99.
TEST_F(SkinAccessibilityTest, ANewValueIsLimitedToTheRangeAndReported) {
    for (const SetValueCase c :
         {SetValueCase{"inside", 6, 6}, {"above", 99, 10}, {"below", -4, 1}}) {
        SCOPED_TRACE(c.label);
        auto* slider = static_cast<CVexSliderCtrl*>(Slider(&stage, 3, SkinTrackControl::kNormal));
        // Attached after Slider has set its starting value, so an entry found below comes from the
        // accessible request.
        Notifications reports(*slider);
        Accessible(slider)->valueInterface()->setCurrentValue(c.asked);
        EXPECT_EQ(slider->value(), c.kept);
        ASSERT_FALSE(reports.seen.empty());
        EXPECT_EQ(reports.seen.back().second, c.kept);
        delete slider;
    }
}

TEST_F(SkinAccessibilityTest, TheStepIsTheOneTheKeysMoveBy) {
    auto* slider = static_cast<CVexSliderCtrl*>(Slider(&stage, 3, SkinTrackControl::kNormal));
    EXPECT_EQ(Accessible(slider)->valueInterface()->minimumStepSize().toInt(), 1);
    // The step is larger than the whole range of 1 to 10 and is still reported unchanged: the
    // range limits values, not steps.
    slider->setStep(50);
    EXPECT_EQ(Accessible(slider)->valueInterface()->minimumStepSize().toInt(), 50);
    delete slider;
}

TEST_F(SkinAccessibilityTest, ADisabledSliderRefusesANewValue) {
    auto* slider = static_cast<CVexSliderCtrl*>(Slider(&stage, 3, SkinTrackControl::kDisabled));
    // 8 lies within the range, so only the disabled state can keep the slider at 3.
    Accessible(slider)->valueInterface()->setCurrentValue(8);
    EXPECT_EQ(slider->value(), 3);
    delete slider;
}

// No thumb is chosen first, so this also pins thumb 1 as the active one at the start. Thumb 2
// staying at 0 shows that the value isn't spread over the others.
TEST_F(SkinAccessibilityTest, ThreeThumbsTakeANewValueOnTheActiveThumb) {
    CVexSliderCtrl3D slider(&stage, 7);
    slider.setMinimum(0);
    slider.setMaximum(10);
    Accessible(&slider)->valueInterface()->setCurrentValue(4);
    EXPECT_EQ(slider.value(1), 4);
    EXPECT_EQ(slider.value(2), 0);
}

TEST_F(SkinAccessibilityTest, ColourPanelSwatchesAreNamedByTheirColour) {
    CVexCbnColorButton picker(&stage, 6);
    picker.setPanelPicture(Flat(120, 60, kGrey));
    QAccessibleInterface* accessible = Accessible(&picker);
    QAccessibleInterface* panel = accessible->child(accessible->childCount() - 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->object(), picker.panel());
    const auto cells = picker.panel()->cells();
    // Guards the access by index below, and ties each swatch to the cell at the same place.
    ASSERT_EQ(panel->childCount(), static_cast<int>(cells.size()));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The cell's colour is a COLORREF, whose bytes are in another order than Argb, so it is
        // converted before its channels are taken. QColor::name gives lower-case digits, hence
        // toUpper: #1234ab becomes #1234AB.
        const Argb colour = ArgbFromColourRef(cells[i].colour);
        EXPECT_EQ(panel->child(static_cast<int>(i))->text(QAccessible::Name),
                  QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)).name().toUpper());
    }
}

struct ZoneCase {
    const char* label;
    QPoint at;
    // Empty where the point is on neither light.
    std::optional<int> zone;
};

TEST_F(SkinAccessibilityTest, TheMousePicturesTooltipNamesTheZoneUnderThePointer) {
    // right() and bottom() lie one past the last pixel, as the cases show: right() - 1 is still on
    // the wheel and right() is not.
    const Rect wheel = CVexMouseStatic::zoneRect(0);
    const Rect logo = CVexMouseStatic::zoneRect(1);
    const ZoneCase cases[] = {
        {"wheel's top-left corner", {wheel.x, wheel.y}, 0},
        {"wheel's last pixel", {wheel.right() - 1, wheel.bottom() - 1}, 0},
        {"just right of the wheel", {wheel.right(), wheel.y}, std::nullopt},
        {"logo's middle", {logo.x + logo.width / 2, logo.y + logo.height / 2}, 1},
        {"just above the logo", {logo.x, logo.y - 1}, std::nullopt},
        {"the picture's corner", {0, 0}, std::nullopt},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CVexMouseStatic::ZoneAt(c.at), c.zone);
    }
    CVexMouseStatic picture(&stage);
    // Only zone 1 is coloured, so zone 0 shows its default and proves that zones keep separate
    // colours. The alpha of 0xFF does not appear in the text.
    picture.setZoneColour(1, MakeArgb(0xFF, 0x12, 0x34, 0xAB));
    EXPECT_EQ(picture.zoneToolTip(0), QStringLiteral("Wheel light #A1FF22"));
    EXPECT_EQ(picture.zoneToolTip(1), QStringLiteral("Logo light #1234AB"));
}

}  // namespace
}  // namespace varneqz

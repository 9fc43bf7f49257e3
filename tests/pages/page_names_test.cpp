// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader calls the pages' and pop-ups' controls, and their tooltips.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "pages/ccolor_settings_dlg.h"
#include "pages/cmacro_settings_dlg.h"
#include "pages/cmouse_settings_dlg.h"
#include "pages/cpop_dlg.h"
#include "pages/crename_dlg.h"
#include "pages/csensor_dlg.h"
#include "pages/csupport_dlg.h"
#include "skin/layouts/control_ids.h"
#include "skin/skin_accessibility.h"
#include "skin/vex_list_box.h"
#include "tests/pages/fake_page_host.h"

namespace varneqz::test {
namespace {

// Each value needs its own case in MakePage and a place in the list that EveryPageNamesAllItShows
// walks. Neither is derived from the enum, so a page added here alone would not be covered by that
// test.
enum class Page { kMouse, kSensor, kColour, kMacro, kSupport };

// The pages are built without a parent, so the returned pointer is their only owner. Callers
// declare the host before the page, which means the page is destroyed first and its host outlives
// it.
std::unique_ptr<SkinnedPage> MakePage(Page page, PageHost& host) {
    switch (page) {
        case Page::kMouse: {
            auto made = std::make_unique<CMouseSettingsDlg>(host, nullptr);
            made->Initialise();
            return made;
        }
        case Page::kSensor: {
            auto made = std::make_unique<CSensorDlg>(host, nullptr);
            made->Initialise();
            return made;
        }
        case Page::kColour: {
            auto made = std::make_unique<CColorSettingsDlg>(host, nullptr);
            made->Initialise();
            return made;
        }
        // The only page returned straight from its constructor. The other four go through
        // Initialise() first, because the callers look up controls as soon as they have the page.
        case Page::kMacro:
            return std::make_unique<CMacroSettingsDlg>(host, nullptr);
        case Page::kSupport: {
            auto made = std::make_unique<CSupportDlg>(host, nullptr);
            made->Initialise();
            return made;
        }
    }
    // Reached only by a value that has no case above. The callers use the result without checking
    // it, so a new page must get its case before a test asks for it.
    return nullptr;
}

// An empty toolTip is an expectation too: the control must then have no tooltip at all. Both
// strings are read as Latin-1, so other characters cannot be used in the table.
struct NameCase {
    Page page;
    int id;
    const char* name;
    const char* toolTip;
};

const NameCase kNames[] = {
    {Page::kMouse, mouse_page::kFunction1, "Button 1 assignment", ""},
    {Page::kMouse, mouse_page::kFunction4, "Button 4 assignment", ""},
    {Page::kMouse, mouse_page::kFunction9, "Button 9 assignment", ""},
    {Page::kMouse, mouse_page::kMarker3, "Button 3", ""},
    {Page::kMouse, mouse_page::kRate500, "Report rate 500 Hz", ""},
    {Page::kMouse, mouse_page::kScrollSpeed, "Scroll speed", ""},
    {Page::kSensor, sensor_page::kYResolution, "Y sensitivity steps", ""},
    {Page::kSensor, sensor_page::kAngleSnap, "Angle snap", "Angle snap level, 0 to 15"},
    {Page::kSensor, sensor_page::kAngleValue, "Angle", ""},
    {Page::kColour, colour_page::kWheelColourPicker, "Wheel colour",
     "Wheel colour: click to choose"},
    {Page::kColour, colour_page::kLogoColourPicker, "Logo colour", "Logo colour: click to choose"},
    {Page::kColour, colour_page::kSwatch11, "Colour #FF0000", "Colour #FF0000"},
    {Page::kColour, colour_page::kSwatch43, "Colour #FF0064", "Colour #FF0064"},
    {Page::kColour, colour_page::kGreenValue, "Green", ""},
    {Page::kMacro, macro_page::kEventList, "Macro events",
     "Right-click to add, record or delete events"},
    {Page::kMacro, macro_page::kStopRecord, "Stop recording", ""},
    {Page::kSupport, support_page::kCheckFirmware, "Check firmware", ""},
};

// Each row gets a fresh page that is never shown, and no events are processed in between. A name
// or tooltip must therefore be set by the time MakePage returns, not when the page first appears.
TEST(PageNames, ControlsAreNamedForWhatTheyDo) {
    FakePageHost host;
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<SkinnedPage> page = MakePage(c.page, host);
        QWidget* control = page->control(c.id);
        // Fatal, because the next lines go through the pointer. It ends the whole test, so the
        // rows after a missing control are not tried; the trace tells which row it was.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromLatin1(c.name));
        EXPECT_EQ(control->toolTip(), QString::fromLatin1(c.toolTip));
    }
}

// Whatever a screen reader finds on a shown page (a control, a list row, a menu) has a name,
// unless it only holds others.
void ExpectEveryVisibleObjectNamed(QAccessibleInterface* node, const QString& path) {
    const QAccessible::Role role = node->role();
    // These roles count as mere containers and may stay unnamed, but their children are still
    // visited below.
    const bool holder = role == QAccessible::Client || role == QAccessible::Pane ||
                        role == QAccessible::Grouping || role == QAccessible::Dialog ||
                        role == QAccessible::Window;
    // Leaves before the children are reached, so everything under an invisible node is skipped
    // along with it.
    if (node->state().invisible) {
        return;
    }
    if (!holder) {
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << path.toStdString();
    }
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // An accessible child need not have a QObject behind it; list rows, for example, may have
        // none. The path then takes the child's index instead of a class name, so such a third
        // child of the root is reported as "page/2".
        const QObject* object = child->object();
        ExpectEveryVisibleObjectNamed(
            child, path + u'/' +
                       (object != nullptr ? QString::fromLatin1(object->metaObject()->className())
                                          : QString::number(i)));
    }
}

TEST(PageNames, EveryPageNamesAllItShows) {
    // Comes before the first query because Qt keeps the interface it has made for an object, and a
    // later change in how interfaces are made would not reach it.
    InstallSkinAccessibility();
    FakePageHost host;
    for (Page kind : {Page::kMouse, Page::kSensor, Page::kColour, Page::kMacro, Page::kSupport}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::unique_ptr<SkinnedPage> page = MakePage(kind, host);
        // Without this the root itself would count as invisible, and the walk would return at once
        // and pass without having checked a name.
        page->show();
        ExpectEveryVisibleObjectNamed(QAccessible::queryAccessibleInterface(page.get()),
                                      QStringLiteral("page"));
    }
}

TEST(PageNames, TheMacroListsFieldsAreNamedWhenTheyAreMade) {
    FakePageHost host;
    CMacroSettingsDlg page(host, nullptr);
    page.show();
    // The cast is unchecked, so this id must stay with a CVexListBox.
    auto* list = static_cast<CVexListBox*>(page.control(macro_page::kMacroList));
    list->BeginNewName();
    ASSERT_NE(list->nameField(), nullptr);
    // No event loop runs here, so events posted while the field was being made are delivered by
    // hand before its name is read.
    QApplication::sendPostedEvents();
    EXPECT_EQ(list->nameField()->accessibleName(), QStringLiteral("New macro name"));
}

struct TitleCase {
    PopupMode mode;
    const char* title;
};

// The pop-ups are never shown. All three buttons must exist and have their names in every mode
// listed, including a mode whose layout leaves one of them hidden.
TEST(PageNames, EveryPopUpHasATitleAndNamedButtons) {
    const TitleCase cases[] = {
        {PopupMode::LeftClickWarn, "Left click must stay assigned"},
        {PopupMode::DeleteMacro, "Delete macro"},
        {PopupMode::SensorSQAT1, "Surface analysis"},
        {PopupMode::SensorSQAT2, "Surface analysis"},
        {PopupMode::SensorSQAT3, "Surface analysis result"},
        {PopupMode::ResetWarn, "Reset to default"},
        {PopupMode::AssignKey, "Assign a key"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.title);
        CPopDlg popup(c.mode, FakePageHost::pictures());
        EXPECT_EQ(popup.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(popup.control(popup::kOk)->accessibleName(), QStringLiteral("OK"));
        EXPECT_EQ(popup.control(popup::kCancel)->accessibleName(), QStringLiteral("Cancel"));
        EXPECT_EQ(popup.control(popup::kClose)->accessibleName(), QStringLiteral("Close"));
    }
}

TEST(PageNames, TheRenameDialogHasATitleAndANamedField) {
    FakePageHost host;
    CRenameDlg rename(2, host, nullptr);
    EXPECT_EQ(rename.windowTitle(), QStringLiteral("Rename profile"));
    EXPECT_EQ(rename.control(rename_dialog::kName)->accessibleName(),
              QStringLiteral("Profile name"));
}

}  // namespace
}  // namespace varneqz::test

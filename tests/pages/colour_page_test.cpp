// SPDX-License-Identifier: GPL-2.0-or-later
// The colour settings page against the built skin: its three radio groups, the zones on the
// preview, the polled colour edits, the pickers, and Load and Save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QTest>
#include <cstring>
#include <span>
#include <vector>

#include "pages/ccolor_settings_dlg.h"
#include "skin/color_panel.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/window_layouts.h"
#include "tests/pages/fake_page_host.h"

namespace varneqz::test {
namespace {

namespace ids = colour_page;

// Drives the page with clicks, keys and profile records, then compares control states, rendered
// pixels and the record a save fills in. Each test gets a fresh page that is already initialised
// and shown. Colours come in two byte orders: a profile keeps red in the lowest byte, while the
// preview's ARGB values keep blue there, so 0x000000FF in a record is 0xFFFF0000 on the preview.
// Tests call pollColourEdits() and colourShiftTick() themselves instead of waiting for the timers.
constexpr int kModeIds[] = {ids::kAllZonesOn, ids::kAllZonesOff, ids::kChooseZones};
constexpr int kEffectIds[] = {ids::kEffectSolid, ids::kEffectBlinking, ids::kEffectPulsating,
                              ids::kEffectBreathing};
// zoneControlsEnabled() answers in this order, and the tests compare it with vectors of four, so a
// change in length here must be made there too.
constexpr int kZoneControlIds[] = {ids::kWheelZone, ids::kLogoZone, ids::kWheelColourPicker,
                                   ids::kLogoColourPicker};

// Starts from the default profile, so the fields not set here hold valid values. The default wheel
// colour 0x00123456 means red 0x56, green 0x34, blue 0x12.
ProfileRecord Lighting(int mode, int effect, Colour wheel = 0x00123456, Colour logo = 0x00654321) {
    ProfileRecord record = CreateDefaultProfile();
    record.lightMode = mode;
    record.lightEffect = effect;
    record.wheelColour = wheel;
    record.logoColour = logo;
    return record;
}

class ColourPageTest : public testing::Test {
protected:
    // The page has to be shown: it polls its edits only while visible, and zoneControlsEnabled()
    // expects its controls to be visible.
    ColourPageTest() : page(host, nullptr) {
        page.Initialise();
        page.show();
    }

    // The casts in these accessors are unchecked, so the id must belong to a control of exactly
    // the kind the accessor returns.
    CVexButton& button(int id) { return *static_cast<CVexButton*>(page.control(id)); }
    CVexCheckBox& box(int id) { return *static_cast<CVexCheckBox*>(page.control(id)); }
    CVexEdit& edit(int id) { return *static_cast<CVexEdit*>(page.control(id)); }
    CVexCbnColorButton& picker(int id) {
        return *static_cast<CVexCbnColorButton*>(page.control(id));
    }
    void click(int id) { QTest::mouseClick(page.control(id), Qt::LeftButton); }

    // The ids of a group that show selected.
    std::vector<int> selected(std::span<const int> ids) {
        // The result keeps the group's order and is empty when nothing is selected. Comparing it
        // with a one-element list therefore also proves that the other buttons of the group are
        // off.
        std::vector<int> chosen;
        for (int id : ids) {
            if (button(id).selected()) {
                chosen.push_back(id);
            }
        }
        return chosen;
    }
    // The zone controls always show; whether each works.
    std::vector<bool> zoneControlsEnabled() {
        std::vector<bool> enabled;
        for (int id : kZoneControlIds) {
            // A non-fatal check, because the ASSERT macros return without a value and would not
            // compile in a function that returns one.
            EXPECT_TRUE(page.control(id)->isVisible()) << id;
            enabled.push_back(page.control(id)->isEnabled());
        }
        return enabled;
    }
    // What the preview shows in a zone where the mouse picture lets the light through: the
    // zone's colour on black, or black.
    QColor zonePixel(int zone) {
        const QImage& mouse = FakePageHost::pictures().picture(kMousePictureFile);
        const Rect& r = page.preview().zoneRect(zone);
        // Looks row by row for the first fully transparent pixel of the mouse picture, then reads
        // the preview at the same point. This relies on the picture and the preview sharing one
        // coordinate system; right() and bottom() lie just outside the zone.
        for (int y = r.y; y < r.bottom(); ++y) {
            for (int x = r.x; x < r.right(); ++x) {
                if (qAlpha(mouse.pixel(x, y)) == 0) {
                    return page.preview().grab().toImage().pixelColor(x, y);
                }
            }
        }
        ADD_FAILURE() << "zone " << zone << " is covered by the mouse picture";
        // An invalid colour, which equals none of the valid colours the tests expect, so the
        // caller's comparison fails as well.
        return {};
    }
    // What a control shows, and what its skin picture for a state holds, at one of its points.
    QColor shown(int id, QPoint at) { return page.control(id)->grab().toImage().pixelColor(at); }
    QImage skinCut(int id, PictureState state) {
        const WindowLayout& layout = ColourSettingsLayout();
        // The result of find() is dereferenced unchecked, so the id must be part of the colour
        // page's layout.
        return cutControl(layout, *layout.find(id), state, FakePageHost::pictures());
    }
    std::vector<QString> editTexts() {
        return {edit(ids::kRedValue).text(), edit(ids::kGreenValue).text(),
                edit(ids::kBlueValue).text()};
    }
    ProfileRecord saved() {
        // Filled with values that no test expects back, so a field the page fails to write shows
        // up. Zones 3 and 4 get a marker of their own, which must survive the save.
        ProfileRecord record = Lighting(-1, -1, 0xFFFFFFFF, 0xFFFFFFFF);
        record.zone3Colour = record.zone4Colour = 0x00ABCDEF;
        page.SaveToProfile(record);
        return record;
    }
    // Opens the picker's panel and releases in the cell at a panel point.
    void pick(int pickerId, QPoint cell) {
        click(pickerId);
        CColorPanel& panel = *picker(pickerId).panel();
        // A failed ASSERT leaves only pick(), not the test that called it; the caller runs on with
        // the failure recorded.
        ASSERT_TRUE(panel.isVisible());
        // The panel takes its choice from the release alone, so no press is sent to it first.
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, cell);
    }

    // Declared before the page, which is built with a reference to it: members are destroyed in
    // reverse order, so the host outlives the page.
    FakePageHost host;
    CColorSettingsDlg page;
};

TEST_F(ColourPageTest, StartsOnAllZonesSolidAndFixedColoursWithTheZoneControlsDisabled) {
    EXPECT_EQ(selected(kModeIds), std::vector<int>{ids::kAllZonesOn});
    EXPECT_EQ(selected(kEffectIds), std::vector<int>{ids::kEffectSolid});
    EXPECT_TRUE(button(ids::kSolidColour).selected());
    EXPECT_FALSE(button(ids::kColourShift).selected());
    EXPECT_EQ(zoneControlsEnabled(), std::vector<bool>(4, false));
    EXPECT_TRUE(page.pollingActive());
    // Both zones shown, in a transparent colour until a profile comes.
    EXPECT_TRUE(page.preview().zoneShown(0) && page.preview().zoneShown(1));
    // Shown but transparent, so only the black behind the light is seen.
    EXPECT_EQ(zonePixel(0), QColor(Qt::black));
    const ControlLayout& swatch = *ColourSettingsLayout().find(ids::kSwatch45);
    EXPECT_EQ(page.control(ids::kSwatch45)->geometry(),
              QRect(swatch.rect.x, swatch.rect.y, swatch.rect.width, swatch.rect.height));
}

TEST_F(ColourPageTest, ZoneButtonsChooseTheModeTheControlsAndTheLitZones) {
    page.LoadFromProfile(Lighting(15, 1, 0x000000FF, 0x00FF0000));
    struct Case {
        const char* name;
        int id;
        bool controlsEnabled;
        QColor wheel;
        QColor logo;
    };
    const Case cases[] = {
        {"all zones off", ids::kAllZonesOff, false, Qt::black, Qt::black},
        {"choose the zones", ids::kChooseZones, true, Qt::black, Qt::black},
        {"all zones on", ids::kAllZonesOn, false, QColor(255, 0, 0), QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked before each click, so that the dark wheel in the Select case proves the click
        // cleared the box.
        box(ids::kWheelZone).setChecked(true);
        click(c.id);
        EXPECT_EQ(selected(kModeIds), std::vector<int>{c.id}) << c.id;
        EXPECT_EQ(zoneControlsEnabled(), std::vector<bool>(4, c.controlsEnabled)) << c.id;
        EXPECT_EQ(zonePixel(0), c.wheel) << c.id;
        EXPECT_EQ(zonePixel(1), c.logo) << c.id;
    }
    // Select unchecks both boxes; each box then lights its own zone.
    click(ids::kChooseZones);
    EXPECT_FALSE(box(ids::kWheelZone).checked());
    click(ids::kLogoZone);
    EXPECT_EQ(zonePixel(0), QColor(Qt::black));
    EXPECT_EQ(zonePixel(1), QColor(0, 0, 255));
    // 0x10 stands for Select and 0x08 for the logo box, together 0x18. At the end only the wheel
    // box is checked, and its 0x01 makes 0x11.
    EXPECT_EQ(saved().lightMode, 0x18);
    click(ids::kWheelZone);
    EXPECT_EQ(zonePixel(0), QColor(255, 0, 0));
    click(ids::kLogoZone);
    EXPECT_EQ(zonePixel(1), QColor(Qt::black));
    EXPECT_EQ(saved().lightMode, 0x11);
}

TEST_F(ColourPageTest, SelectWithNeitherBoxSavesTheBareModeAndLoadsItBackDark) {
    click(ids::kChooseZones);
    EXPECT_EQ(saved().lightMode, 0x10);
    // Lights everything first, so the dark zones and the selected button below must come from the
    // second load and not from the click above.
    page.LoadFromProfile(Lighting(15, 1));
    page.LoadFromProfile(Lighting(0x10, 1));
    EXPECT_EQ(selected(kModeIds), std::vector<int>{ids::kChooseZones});
    EXPECT_EQ(zoneControlsEnabled(), std::vector<bool>(4, true));
    EXPECT_FALSE(box(ids::kWheelZone).checked());
    EXPECT_FALSE(box(ids::kLogoZone).checked());
    EXPECT_EQ(zonePixel(0), QColor(Qt::black));
    EXPECT_EQ(zonePixel(1), QColor(Qt::black));
}

TEST_F(ColourPageTest, LoadingAllZonesDisablesTheBoxesAsTheyAreAndSavesAllZones) {
    click(ids::kChooseZones);
    click(ids::kWheelZone);
    click(ids::kLogoZone);
    page.LoadFromProfile(Lighting(15, 1));
    EXPECT_EQ(zoneControlsEnabled(), std::vector<bool>(4, false));
    EXPECT_TRUE(box(ids::kWheelZone).checked());
    EXPECT_TRUE(box(ids::kLogoZone).checked());
    // Both boxes are still checked, but they count only in Select mode: the result is 15, not
    // 0x19.
    EXPECT_EQ(saved().lightMode, 15);
}

TEST_F(ColourPageTest, SavingALoadedRecordGivesItBackForEveryModeAndEffect) {
    // All on, all off, and Select with neither box, the wheel, the logo and both. The page is not
    // reset between the 60 combinations, so each load must also replace what the one before left.
    for (int mode : {15, 0, 0x10, 0x11, 0x18, 0x19}) {
        // The low part runs from 0 to 4, without and with the colour shift's 0x10. No effect
        // button stands for 0, yet 0 and 0x10 must come back unchanged.
        for (int effect : {0, 1, 2, 3, 4, 0x10, 0x11, 0x12, 0x13, 0x14}) {
            const ProfileRecord record = Lighting(mode, effect, 0x00112233, 0x00445566);
            page.LoadFromProfile(record);
            const ProfileRecord back = saved();
            EXPECT_EQ(back.lightMode, mode) << mode << " " << effect;
            EXPECT_EQ(back.lightEffect, effect) << mode << " " << effect;
            EXPECT_EQ(back.wheelColour, 0x00112233u) << mode << " " << effect;
            EXPECT_EQ(back.logoColour, 0x00445566u) << mode << " " << effect;
            // The marker comes from saved(), not from the loaded record: saving leaves zones 3 and
            // 4 alone.
            EXPECT_EQ(back.zone3Colour, 0x00ABCDEFu);
            EXPECT_EQ(back.zone4Colour, 0x00ABCDEFu);
        }
    }
}

TEST_F(ColourPageTest, ValuesThePageHasNoButtonForSaveAsNone) {
    struct Case {
        const char* name;
        int mode;
        int effect;
        int savedMode;
        int savedEffect;
    };
    // The shift bit is judged apart from the effect's low part: 0x15 loses its unknown 5 but keeps
    // 0x10. The mode 0x08 names a box without the Select bit, so it matches no mode button and
    // saves as 0.
    const Case cases[] = {{"a mode and an effect past the buttons", 3, 5, 0, 0},
                          {"an unknown effect with the colour shift", 0x08, 0x15, 0, 0x10},
                          {"bits above both", 0x20, 0x20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.LoadFromProfile(Lighting(c.mode, c.effect));
        EXPECT_TRUE(selected(kModeIds).empty()) << c.mode;
        EXPECT_TRUE(selected(kEffectIds).empty()) << c.effect;
        const ProfileRecord back = saved();
        EXPECT_EQ(back.lightMode, c.savedMode) << c.mode;
        EXPECT_EQ(back.lightEffect, c.savedEffect) << c.effect;
    }
}

TEST_F(ColourPageTest, AnUnknownEffectLeavesThePreviewPlayingTheLastOne) {
    page.LoadFromProfile(Lighting(15, 3));
    page.LoadFromProfile(Lighting(15, 5));
    EXPECT_TRUE(selected(kEffectIds).empty());
    // The qualifier matters: ids::kEffectPulsating is a button's id, while
    // varneqz::kEffectPulsating is the preview's own number for the effect. Both fit an int, so
    // mixing them up would still compile.
    EXPECT_EQ(page.preview().effect(), varneqz::kEffectPulsating);
    EXPECT_TRUE(page.preview().effectTimerActive());
}

TEST_F(ColourPageTest, EffectButtonsPlayTheirEffectOnThePreview) {
    struct Case {
        const char* name;
        int id;
        int effect;
        int intervalMs;  // 0: no timer
    };
    // Solid comes last, so its missing timer proves that the click stopped the one Pulsating had
    // started.
    const Case cases[] = {{"Blinking", ids::kEffectBlinking, varneqz::kEffectBlinking, 1000},
                          {"Breathing", ids::kEffectBreathing, varneqz::kEffectBreathing, 100},
                          {"Pulsating", ids::kEffectPulsating, varneqz::kEffectPulsating, 100},
                          {"Solid", ids::kEffectSolid, varneqz::kEffectSolid, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dims the zones as if an effect were halfway through; Solid must bring the alpha back to
        // 255.
        page.preview().SetZoneAlpha(40);
        click(c.id);
        EXPECT_EQ(selected(kEffectIds), std::vector<int>{c.id});
        EXPECT_EQ(page.preview().effect(), c.effect);
        EXPECT_EQ(page.preview().effectTimerActive(), c.intervalMs != 0) << c.id;
        if (c.intervalMs != 0) {
            EXPECT_EQ(page.preview().effectTimerInterval(), c.intervalMs) << c.id;
        } else {
            EXPECT_EQ(AlphaOf(page.preview().zoneColour(0)), 255);
        }
    }
}

// The effect's low part counts the buttons from 1 (Solid) while the preview counts its
// effects from 0: 0x12 is Blinking with the shift, 0x13 Pulsating with it.
TEST_F(ColourPageTest, LoadingAShiftingEffectPlaysItWithTheColourShift) {
    struct Case {
        const char* name;
        int effect;
        int button;
        int previewEffect;
    };
    const Case cases[] = {
        {"Blinking with the shift", 0x12, ids::kEffectBlinking, varneqz::kEffectBlinking},
        {"Pulsating with the shift", 0x13, ids::kEffectPulsating, varneqz::kEffectPulsating}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes back to Blinking without the shift before each case, so the second case cannot pass
        // on the shift the first one started.
        page.LoadFromProfile(Lighting(15, 0x02));
        EXPECT_FALSE(page.preview().colourShiftTimerActive());
        EXPECT_TRUE(page.control(ids::kSwatch11)->isEnabled());
        page.LoadFromProfile(Lighting(15, c.effect));
        EXPECT_EQ(selected(kEffectIds), std::vector<int>{c.button}) << c.effect;
        EXPECT_EQ(page.preview().effect(), c.previewEffect) << c.effect;
        EXPECT_TRUE(button(ids::kColourShift).selected()) << c.effect;
        EXPECT_FALSE(button(ids::kSolidColour).selected()) << c.effect;
        EXPECT_TRUE(page.preview().colourShiftTimerActive()) << c.effect;
        EXPECT_FALSE(page.control(ids::kSwatch11)->isEnabled()) << c.effect;
    }
}

TEST_F(ColourPageTest, ColourShiftKeepsTheChosenColoursForSaveAndSolidColourBringsThemBack) {
    page.LoadFromProfile(Lighting(0x19, 1, 0x000000FF, 0x00FF0000));
    click(ids::kColourShift);
    EXPECT_TRUE(button(ids::kColourShift).selected());
    EXPECT_FALSE(button(ids::kSolidColour).selected());
    EXPECT_TRUE(page.preview().colourShiftTimerActive());
    for (int id : {ids::kSwatch11, ids::kSwatch33, ids::kSwatch45}) {
        EXPECT_FALSE(page.control(id)->isEnabled()) << id;
    }
    // Moves the preview away from the loaded colours, so the checks below can tell passing colours
    // from chosen ones.
    for (int i = 0; i < 5; ++i) {
        page.preview().colourShiftTick();
    }
    EXPECT_NE(page.preview().zoneColour(1), 0xFF0000FFu);
    // The pickers show the chosen colours, not the passing ones.
    EXPECT_EQ(picker(ids::kLogoColourPicker).colour(), 0x00FF0000u);
    // The pickers still choose: zone and kept colour at once.
    pick(ids::kWheelColourPicker, {45, 45});  // 20, 100, 255
    // 20, 100, 255 is 14, 64, FF in hex: 0xFF1464FF on the preview, and 0x00FF6414 in the picker
    // and the profile.
    EXPECT_EQ(page.preview().zoneColour(0), 0xFF1464FFu);
    EXPECT_EQ(page.preview().savedColour(0), 0xFF1464FFu);
    EXPECT_EQ(picker(ids::kWheelColourPicker).colour(), 0x00FF6414u);
    const ProfileRecord during = saved();
    // The shift's 0x10 plus 1 for Solid, which is still the selected effect.
    EXPECT_EQ(during.lightEffect, 0x11);
    EXPECT_EQ(during.wheelColour, 0x00FF6414u);
    EXPECT_EQ(during.logoColour, 0x00FF0000u);

    click(ids::kSolidColour);
    EXPECT_FALSE(page.preview().colourShiftTimerActive());
    EXPECT_TRUE(page.control(ids::kSwatch11)->isEnabled());
    // The wheel comes back in the colour picked during the shift, the logo in the one that was
    // loaded.
    EXPECT_EQ(zonePixel(0), QColor(20, 100, 255));
    EXPECT_EQ(zonePixel(1), QColor(0, 0, 255));
    EXPECT_EQ(saved().lightEffect, 1);
}

TEST_F(ColourPageTest, ChoosingColourShiftAgainKeepsTheChosenColours) {
    page.LoadFromProfile(Lighting(0x19, 1, 0x000000FF, 0x00FF0000));
    click(ids::kColourShift);
    for (int i = 0; i < 5; ++i) {
        page.preview().colourShiftTick();
    }
    // The shift is chosen again by a click and by a double click while the zones hold passing
    // colours. If the page took those as the chosen ones, the loaded red and blue would be lost to
    // Save and to Solid.
    click(ids::kColourShift);
    QTest::mouseDClick(page.control(ids::kColourShift), Qt::LeftButton);
    page.preview().colourShiftTick();

    EXPECT_TRUE(button(ids::kColourShift).selected());
    EXPECT_TRUE(page.preview().colourShiftTimerActive());
    const ProfileRecord during = saved();
    EXPECT_EQ(during.wheelColour, 0x000000FFu);
    EXPECT_EQ(during.logoColour, 0x00FF0000u);
    click(ids::kSolidColour);
    EXPECT_EQ(zonePixel(0), QColor(255, 0, 0));
    EXPECT_EQ(zonePixel(1), QColor(0, 0, 255));
}

TEST_F(ColourPageTest, EachPickerSetsItsOwnZone) {
    page.LoadFromProfile(Lighting(0x19, 1, 0x000000FF, 0x00FF0000));
    pick(ids::kLogoColourPicker, {1, 1});  // 255, 0, 0
    EXPECT_EQ(page.preview().zoneColour(1), 0xFFFF0000u);
    EXPECT_EQ(page.preview().savedColour(1), 0xFFFF0000u);
    EXPECT_EQ(page.preview().zoneColour(0), 0xFFFF0000u);  // the wheel was red already
    pick(ids::kWheelColourPicker, {100, 80});              // 255, 10, 10
    EXPECT_EQ(page.preview().zoneColour(0), 0xFFFF0A0Au);
    // The logo keeps the red it was given before: a pick for one zone must not reach the other.
    EXPECT_EQ(page.preview().zoneColour(1), 0xFFFF0000u);
    EXPECT_EQ(saved().wheelColour, 0x000A0AFFu);
}

// Each picker shows its zone's colour: in full where it works (select mode), faded over its
// disabled picture where it does nothing (all zones on or off).
TEST_F(ColourPageTest, ThePickersShowTheirZonesColoursAndLookDisabledWhereTheyDoNothing) {
    // A point on the picker's frame, outside the colour it shows, where the normal and disabled
    // pictures differ.
    constexpr QPoint kFrame{2, 8};
    page.LoadFromProfile(Lighting(0x19, 1, 0x000000FF, 0x00FF0000));
    const struct {
        int id;
        QColor colour;
    } pickers[] = {{ids::kWheelColourPicker, QColor(255, 0, 0)},
                   {ids::kLogoColourPicker, QColor(0, 0, 255)}};
    const struct {
        const char* name;
        int mode;
        bool works;
    } modes[] = {
        {"select", ids::kChooseZones, true},
        {"all zones on", ids::kAllZonesOn, false},
        {"all zones off", ids::kAllZonesOff, false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        click(m.mode);
        for (const auto& p : pickers) {
            const QImage normal = skinCut(p.id, kStateNormal);
            const QImage disabled = skinCut(p.id, kStateDisable);
            // Without a difference at this point the frame check below would pass in either state,
            // so the test stops here.
            ASSERT_NE(normal.pixelColor(kFrame), disabled.pixelColor(kFrame)) << p.id;
            EXPECT_EQ(picker(p.id).isEnabled(), m.works) << p.id;
            EXPECT_EQ(shown(p.id, kFrame), (m.works ? normal : disabled).pixelColor(kFrame))
                << p.id;
            const QPoint middle = picker(p.id).colourRect().center();
            const QColor colour = shown(p.id, middle);
            if (m.works) {
                EXPECT_EQ(colour, p.colour) << p.id;
                continue;
            }
            // A third of the colour over the disabled picture.
            const QColor under = disabled.pixelColor(middle);
            // 35 parts of the colour to 65 of the picture: 255 over 100 gives (8925 + 6500) / 100
            // = 154. The checks allow 2 either way for rounding in the real painting.
            const auto faded = [](int over, int back) { return (over * 35 + back * 65) / 100; };
            EXPECT_NEAR(colour.red(), faded(p.colour.red(), under.red()), 2) << p.id;
            EXPECT_NEAR(colour.green(), faded(p.colour.green(), under.green()), 2) << p.id;
            EXPECT_NEAR(colour.blue(), faded(p.colour.blue(), under.blue()), 2) << p.id;
        }
    }
}

// The check boxes and colour buttons of the zones the page does not operate show their
// disabled pictures, names and all, in every mode.
TEST_F(ColourPageTest, TheZonesThePageDoesNotOperateShowDisabledInEveryMode) {
    for (int mode : kModeIds) {
        click(mode);
        for (int id :
             {ids::kDpiIndicator, ids::kDpiButtons, ids::kZoneButton2, ids::kZoneButton3}) {
            EXPECT_TRUE(page.control(id)->isVisible()) << mode << " " << id;
            EXPECT_FALSE(page.control(id)->isEnabled()) << mode << " " << id;
            // Both images are brought to one format without alpha, so the comparison covers the
            // colours of the whole control.
            EXPECT_EQ(page.control(id)->grab().toImage().convertToFormat(QImage::Format_RGB32),
                      skinCut(id, kStateDisable).convertToFormat(QImage::Format_RGB32))
                << mode << " " << id;
        }
    }
}

TEST_F(ColourPageTest, ASwatchColoursBothZonesAndFillsTheEditsButKeepsTheSavedColours) {
    for (int mode : {15, 0x19}) {
        page.LoadFromProfile(Lighting(mode, 1, 0x000000FF, 0x00FF0000));
        click(ids::kSwatch32);  // 60, 100, 255
        EXPECT_EQ(zonePixel(0), QColor(60, 100, 255)) << mode;
        EXPECT_EQ(zonePixel(1), QColor(60, 100, 255)) << mode;
        EXPECT_EQ(editTexts(), (std::vector<QString>{"60", "100", "255"})) << mode;
        // A swatch changes the zone's colour but not the saved one, which is still the loaded red;
        // a picker sets both. The pickers nevertheless show the swatch's colour.
        EXPECT_EQ(page.preview().savedColour(0), 0xFFFF0000u) << mode;
        EXPECT_EQ(picker(ids::kWheelColourPicker).colour(), 0x00FF643Cu) << mode;
        EXPECT_EQ(picker(ids::kLogoColourPicker).colour(), 0x00FF643Cu) << mode;
    }
}

TEST_F(ColourPageTest, AfterLoadTheEditsShowTheLogoColour) {
    // The record keeps blue on top: 0x00FF8040 is red 0x40 = 64, green 0x80 = 128 and blue 255.
    page.LoadFromProfile(Lighting(0, 1, 0x000000FF, 0x00FF8040));
    EXPECT_EQ(editTexts(), (std::vector<QString>{"64", "128", "255"}));
}

TEST_F(ColourPageTest, OnAllZonesTheNextTickColoursBothZonesWithTheLogoColour) {
    page.LoadFromProfile(Lighting(15, 1, 0x000000FF, 0x00FF8040));
    EXPECT_EQ(zonePixel(0), QColor(255, 0, 0));
    // After the load the edits hold the logo's colour, and on all zones a tick applies the edits
    // to both zones. The wheel's loaded red is therefore replaced, and a save then stores the new
    // colour.
    page.pollColourEdits();
    EXPECT_EQ(zonePixel(0), QColor(64, 128, 255));
    EXPECT_EQ(zonePixel(1), QColor(64, 128, 255));
    EXPECT_EQ(saved().wheelColour, 0x00FF8040u);
}

TEST_F(ColourPageTest, EachTickKeepsTheEditsToNumbersUpTo255) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The text is cut to three digits before the value is limited: 2567 becomes 256 and then 255,
    // while 1234 stays at 123. Leading zeros and an empty field are left as typed.
    const Case cases[] = {{"300", "255"}, {"1234", "123"}, {"2567", "255"}, {"256", "255"},
                          {"255", "255"}, {"007", "007"},  {"", ""}};
    for (const Case& c : cases) {
        CVexEdit& red = edit(ids::kRedValue);
        red.clear();
        QTest::keyClicks(&red, QString::fromLatin1(c.typed));
        page.pollColourEdits();
        EXPECT_EQ(red.text(), QString::fromLatin1(c.shown)) << c.typed;
        // For text that had to be cut, the cursor must end up behind the third digit.
        if (std::strlen(c.typed) > 3) {
            EXPECT_EQ(red.cursorPosition(), 3) << c.typed;
        }
    }
}

// A hidden page costs no ticks; showing it again ticks at once, before its first timer tick.
TEST_F(ColourPageTest, PollsOnlyWhileShownAndAtOnceWhenShownAgain) {
    page.hide();
    EXPECT_FALSE(page.pollingActive());
    CVexEdit& red = edit(ids::kRedValue);
    red.setText(QStringLiteral("300"));
    page.show();
    EXPECT_TRUE(page.pollingActive());
    // The test runs no event loop after show(), so a timer tick cannot have corrected the text;
    // show() itself has to poll.
    EXPECT_EQ(red.text(), QStringLiteral("255"));
}

TEST_F(ColourPageTest, TheEditsTakeDigitsOnlyWhetherTypedOrPasted) {
    CVexEdit& green = edit(ids::kGreenValue);
    green.clear();
    QTest::keyClicks(&green, QStringLiteral("4a-2 "));
    EXPECT_EQ(green.text(), QStringLiteral("42"));
    QApplication::clipboard()->setText(QStringLiteral("1e3"));
    // Typing drops the unfit characters one by one, but a paste with a letter in it is refused
    // whole: the 1 and the 3 do not get in either.
    green.paste();
    EXPECT_EQ(green.text(), QStringLiteral("42"));
}

TEST_F(ColourPageTest, TypedValuesColourTheZonesOnlyOnAllZones) {
    for (int mode : {15, 0, 0x19}) {
        // Both zones load the same red, so the tick below changes nothing even on all zones, where
        // it copies the edits to both.
        page.LoadFromProfile(Lighting(mode, 1, 0x000000FF, 0x000000FF));
        page.pollColourEdits();
        for (int id : {ids::kRedValue, ids::kGreenValue, ids::kBlueValue}) {
            edit(id).clear();
        }
        QTest::keyClicks(&edit(ids::kRedValue), QStringLiteral("10"));
        QTest::keyClicks(&edit(ids::kGreenValue), QStringLiteral("20"));
        QTest::keyClicks(&edit(ids::kBlueValue), QStringLiteral("30"));
        page.pollColourEdits();
        // 10, 20, 30 is 0A, 14, 1E in hex. In the other modes the zones keep the loaded red, also
        // while they are all off.
        const Argb expected = mode == 15 ? 0xFF0A141E : 0xFFFF0000;
        EXPECT_EQ(page.preview().zoneColour(0), expected) << mode;
        EXPECT_EQ(page.preview().zoneColour(1), expected) << mode;
    }
}

TEST_F(ColourPageTest, EnterInAnEditOrOnThePageStoresThePageAtOnce) {
    for (QWidget* target :
         {static_cast<QWidget*>(&edit(ids::kBlueValue)), static_cast<QWidget*>(&page)}) {
        // Puts the host's record back to mode 15 and effect 1, so the second round cannot pass on
        // what the first one stored.
        host.profile = Lighting(15, 1);
        click(ids::kAllZonesOff);
        click(ids::kEffectBreathing);
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(host.profile.lightMode, 0);
        EXPECT_EQ(host.profile.lightEffect, 4);
        click(ids::kAllZonesOn);
    }
}

TEST_F(ColourPageTest, AnOpenPanelHidesWithThePageAndWithTheWindow) {
    QWidget window;
    // In Qt a change of parent hides the widget, so the page has to be shown again below.
    page.setParent(&window);
    // The fixture owns the page: the window must not delete it, whatever ends the test.
    const auto giveBack = qScopeGuard([this] { page.setParent(nullptr); });
    window.show();
    page.show();
    for (const bool hideWindow : {false, true}) {
        // The pickers work only in Select mode; otherwise the next click would open no panel.
        click(ids::kChooseZones);
        click(ids::kWheelColourPicker);
        CColorPanel& panel = *picker(ids::kWheelColourPicker).panel();
        ASSERT_TRUE(panel.isVisible());
        if (hideWindow) {
            window.hide();
        } else {
            page.hide();
        }
        EXPECT_FALSE(panel.isVisible()) << hideWindow;
        window.show();
        // A page hidden by its own hide() stays hidden when its window is shown, so it needs a
        // show() of its own before the next round.
        page.show();
    }
}

}  // namespace
}  // namespace varneqz::test

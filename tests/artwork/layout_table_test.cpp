// SPDX-License-Identifier: GPL-2.0-or-later
// The layout tables themselves: the rules every window's table keeps, whatever is drawn.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(LayoutTables, EveryControlLiesInsideItsWindowAndPicture) {
    for (const WindowLayout* window : AllWindowLayouts()) {
        for (const ControlLayout& control : window->controls) {
            for (const Rect& rect : {control.rect, control.cutRect()}) {
                EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && !rect.empty() &&
                            rect.right() <= window->size.width &&
                            rect.bottom() <= window->size.height)
                    << window->name << " control " << control.id;
            }
        }
    }
}

// Two controls that share pixels would cut each other's pictures. The only places the
// windows do so on purpose are listed.
TEST(LayoutTables, ControlsOfAWindowDoNotOverlap) {
    const std::set<std::tuple<std::string, int, int>> shared = {
        // "Start Record" and "Stop Record" take turns at one place.
        {"macro-settings", 1067, 1068},
        // The firmware version's last row is the software version's first.
        {"support", 1081, 1082},
        // The angle-snap button's top three rows reach into the defined-mode box's corner.
        {"sensor", 1087, 1095},
    };
    for (const WindowLayout* window : AllWindowLayouts()) {
        const auto& controls = window->controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (!Overlap(controls[i].rect, controls[j].rect)) {
                    continue;
                }
                const int low = std::min(controls[i].id, controls[j].id);
                const int high = std::max(controls[i].id, controls[j].id);
                EXPECT_TRUE(shared.count({std::string(window->name), low, high}))
                    << window->name << ": " << low << " overlaps " << high;
            }
        }
    }
}

TEST(LayoutTables, IdsAreUniqueWithinAWindow) {
    for (const WindowLayout* window : AllWindowLayouts()) {
        std::set<int> ids;
        for (const ControlLayout& control : window->controls) {
            EXPECT_TRUE(ids.insert(control.id).second) << window->name << " " << control.id;
        }
    }
}

// Skin element numbers name a group: each cut lies in its group's range, none is used
// twice, and 60 does not exist.
TEST(LayoutTables, ElementNumbersLieInTheirGroupsRange) {
    struct Range {
        const WindowLayout* window;
        int first;
        int last;
    };
    const Range ranges[] = {
        {&MainWindowLayout(), 1, 21},
        {&MouseSettingsLayout(), 23, 48},
        {&SensorLayout(), 50, 71},
        {&ColourSettingsLayout(), 73, 112},
        {&MacroSettingsLayout(), 115, 122},
        {&SupportLayout(), 124, 129},
        {&RenameLayout(), 141, 144},
        {&PopupLayout(PopupMode::LeftClickWarn), 146, 147},
        {&PopupLayout(PopupMode::DeleteMacro), 149, 151},
        {&PopupLayout(PopupMode::SensorSQAT1), 153, 155},
        {&PopupLayout(PopupMode::SensorSQAT2), 157, 161},
        {&PopupLayout(PopupMode::SensorSQAT3), 163, 164},
        {&PopupLayout(PopupMode::ResetWarn), 166, 168},
        {&PopupLayout(PopupMode::AssignKey), 170, 173},
    };
    std::set<int> used;
    for (const Range& range : ranges) {
        for (const ControlLayout& control : range.window->controls) {
            if (control.cuts == 0) {
                EXPECT_EQ(control.element, 0) << range.window->name << " " << control.id;
                continue;
            }
            EXPECT_GE(control.element, range.first) << range.window->name << " " << control.id;
            EXPECT_LE(control.element, range.last) << range.window->name << " " << control.id;
            EXPECT_NE(control.element, 60);
            EXPECT_TRUE(used.insert(control.element).second) << control.element;
        }
    }
}

TEST(LayoutTables, TheUpdaterLoadsItsListedPictures) {
    // Screens 1-9 and 11 have normal, hover and push pictures, screen 10 only two.
    EXPECT_EQ(updaterSkinPictures().size(), 32u);
    EXPECT_EQ(updaterSkinPictures()[0].name, u"01 Firmware incorrect Normal.bmp");
}

TEST(LayoutTables, ThumbsFitEverySlider) {
    for (const WindowLayout* window : AllWindowLayouts()) {
        for (const ControlLayout& control : window->controls) {
            if (control.kind == ControlKind::Slider) {
                EXPECT_LE(kSliderThumbSize.height, control.rect.height) << control.id;
            } else if (control.kind == ControlKind::Slider3D) {
                EXPECT_LE(kStepThumbSize.height, control.rect.height) << control.id;
            }
        }
    }
}

}  // namespace
}  // namespace varneqz

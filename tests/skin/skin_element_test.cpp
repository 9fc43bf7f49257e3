// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_element.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "skin/layouts/skin_pictures.h"

namespace varneqz {
namespace {

// Checks how a picture element's number and state turn into a slot of the skin's picture list, and
// which file each slot holds. The first part runs lookupSkinElement over a table of numbers and
// states. The second part pins the whole file list in order, since the lookup returns bare slot
// numbers that mean something only while that order stands. The last test joins the two, going
// from an element's number through its slot to a file name.
struct ElementCase {
    int number;
    int state;
    SkinElementUse use;
    // -1 in the Invalid rows is for the reader: the test compares those with a default SkinElement
    // and does not look at this value.
    int slot;
};

class SkinElementTable : public testing::TestWithParam<ElementCase> {};

TEST_P(SkinElementTable, NamesTheSlotAndUse) {
    const ElementCase& c = GetParam();
    // All refusals must give the same default-constructed element, whether the number or the state
    // was out of range.
    const SkinElement expected =
        c.use == SkinElementUse::Invalid ? SkinElement{} : SkinElement{c.use, c.slot};
    EXPECT_EQ(lookupSkinElement(c.number, c.state), expected)
        << "number " << c.number << " state " << c.state;
}

constexpr SkinElementUse kWhole = SkinElementUse::Whole;
// Unlike Whole, which hands out the list's own picture, WholeCopy gives a picture with its own
// pixels, as the picture list's tests show for 22 and 0.
constexpr SkinElementUse kCopy = SkinElementUse::WholeCopy;
constexpr SkinElementUse kCut = SkinElementUse::Cut;
constexpr SkinElementUse kInvalid = SkinElementUse::Invalid;

// Many rows sit at the edges of a group of numbers, where a wrong bound would show: 21 is still a
// cut, 22 a whole picture, 23 a cut again. For most cuts the slot is the group's first plus the
// state, so 23 in state 1 gives 4 + 1 = 5 and 59 in state 3 gives 8 + 3 = 11. The scroll bar runs
// the other way: 136 in state 0 is slot 39, 138 in state 1 is slot 38. Groups of three files stop
// at state 2, so 146 in state 2 is valid and 147 in state 3 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinElementTable,
    testing::Values(ElementCase{0, 0, kCopy, 0}, ElementCase{1, 3, kCut, 3},
                    ElementCase{21, 0, kCut, 0}, ElementCase{22, 2, kWhole, 4},
                    ElementCase{23, 1, kCut, 5}, ElementCase{48, 2, kCut, 6},
                    ElementCase{49, 0, kWhole, 8}, ElementCase{59, 3, kCut, 11},
                    ElementCase{60, 0, kInvalid, -1}, ElementCase{61, 0, kCut, 8},
                    ElementCase{71, 1, kCut, 9}, ElementCase{72, 0, kWhole, 12},
                    ElementCase{73, 0, kCut, 13}, ElementCase{112, 3, kCut, 16},
                    ElementCase{113, 0, kCopy, 32}, ElementCase{114, 0, kWhole, 17},
                    ElementCase{115, 1, kCut, 19}, ElementCase{122, 3, kCut, 21},
                    ElementCase{123, 0, kWhole, 22}, ElementCase{129, 3, kCut, 25},
                    ElementCase{130, 0, kCopy, 26}, ElementCase{131, 0, kCopy, 27},
                    ElementCase{134, 0, kCopy, 30}, ElementCase{135, 0, kCopy, 37},
                    ElementCase{136, 0, kCut, 39}, ElementCase{138, 1, kCut, 38},
                    ElementCase{137, 2, kInvalid, -1}, ElementCase{139, 0, kCopy, 31},
                    ElementCase{140, 0, kWhole, 33}, ElementCase{144, 3, kCut, 36},
                    ElementCase{145, 0, kWhole, 40}, ElementCase{146, 2, kCut, 42},
                    ElementCase{147, 3, kInvalid, -1}, ElementCase{148, 0, kWhole, 43},
                    ElementCase{151, 0, kCut, 43}, ElementCase{152, 0, kWhole, 46},
                    ElementCase{155, 2, kCut, 48}, ElementCase{156, 0, kWhole, 49},
                    ElementCase{157, 1, kCut, 50}, ElementCase{161, 3, kInvalid, -1},
                    ElementCase{162, 0, kWhole, 52}, ElementCase{164, 2, kCut, 54},
                    ElementCase{165, 0, kWhole, 55}, ElementCase{168, 0, kCut, 55},
                    ElementCase{169, 0, kWhole, 58}, ElementCase{173, 3, kCut, 61},
                    ElementCase{174, 0, kInvalid, -1}, ElementCase{-1, 0, kInvalid, -1},
                    ElementCase{1, -1, kInvalid, -1}, ElementCase{1, 4, kInvalid, -1}));

// The slot is used as an index as it is, so callers must pass 0 to kSkinPictureCount - 1.
std::u16string_view SlotFile(int slot) {
    return configurationSkinPictures()[static_cast<std::size_t>(slot)].name;
}

// The list the layout tables give, as a whole: the element table's slot numbers rely on it.
TEST(SkinPictureFiles, SixtyTwoSlotsInLoadOrder) {
    const std::u16string_view kFiles[] = {
        u"Main_Normal.bmp",
        u"Main_Over.bmp",
        u"Main_Down.bmp",
        u"Main_Disable.bmp",
        u"MouseSetting_Normal.bmp",
        u"MouseSetting_Over.bmp",
        u"MouseSetting_Down.bmp",
        u"MouseSetting_Disable.bmp",
        u"Sensor_Normal.bmp",
        u"Sensor_Over.bmp",
        u"Sensor_Down.bmp",
        u"Sensor_Disable.bmp",
        u"ColorSetting_BK.bmp",
        u"ColorSetting_Normal.bmp",
        u"ColorSetting_Over.bmp",
        u"ColorSetting_Down.bmp",
        u"ColorSetting_Disable.bmp",
        u"MacroSetting_BK.bmp",
        u"MacroSetting_Normal.bmp",
        u"MacroSetting_Over.bmp",
        u"MacroSetting_Down.bmp",
        u"MacroSetting_Disable.bmp",
        u"Support_Normal.bmp",
        u"Support_Over.bmp",
        u"Support_Down.bmp",
        u"Support_Disable.bmp",
        u"Slider_Normal.bmp",
        u"Slider_Disable.bmp",
        u"Slider1.bmp",
        u"Slider2.bmp",
        u"Slider3.bmp",
        u"ColorPanel.bmp",
        u"Mouse.png",
        u"ReName_Normal.bmp",
        u"ReName_Over.bmp",
        u"ReName_Down.bmp",
        u"ReName_Disable.bmp",
        u"Scroll_Normal.bmp",
        u"Scroll_Over.bmp",
        u"Scroll_Down.bmp",
        u"LeftClickWarn_Normal.bmp",
        u"LeftClickWarn_Over.bmp",
        u"LeftClickWarn_Down.bmp",
        u"DeleteMacro_Normal.bmp",
        u"DeleteMacro_Over.bmp",
        u"DeleteMacro_Down.bmp",
        u"SensorSQAT1_Normal.bmp",
        u"SensorSQAT1_Over.bmp",
        u"SensorSQAT1_Down.bmp",
        u"SensorSQAT2_Normal.bmp",
        u"SensorSQAT2_Over.bmp",
        u"SensorSQAT2_Down.bmp",
        u"SensorSQAT3_Normal.bmp",
        u"SensorSQAT3_Over.bmp",
        u"SensorSQAT3_Down.bmp",
        u"ResetWarn_Normal.bmp",
        u"ResetWarn_Over.bmp",
        u"ResetWarn_Down.bmp",
        u"AssignKey_Normal.bmp",
        u"AssignKey_Over.bmp",
        u"AssignKey_Down.bmp",
        u"AssignKey_Disable.bmp",
    };
    // Ties the list above to the constant at compile time, and the check below ties the real list
    // to it at run time. With both, the loop can't index past either one.
    static_assert(std::size(kFiles) == kSkinPictureCount);
    ASSERT_EQ(configurationSkinPictures().size(), std::size(kFiles));
    for (int slot = 0; slot < kSkinPictureCount; ++slot) {
        EXPECT_EQ(SlotFile(slot), kFiles[slot]) << "slot " << slot;
    }
}

// Every whole picture an element names is the Normal (or _BK) file of the group the table
// gives for it.
TEST(SkinPictureFiles, WholeElementsNameTheirGroupsFile) {
    // State 0 is used throughout, and the numbers are ones that stand for a whole picture. For
    // example, 22 leads to slot 4 and so to MouseSetting_Normal.bmp.
    const struct {
        int number;
        std::u16string file;
    } cases[] = {{22, u"MouseSetting_Normal.bmp"},
                 {49, u"Sensor_Normal.bmp"},
                 {72, u"ColorSetting_BK.bmp"},
                 {113, u"Mouse.png"},
                 {114, u"MacroSetting_BK.bmp"},
                 {123, u"Support_Normal.bmp"},
                 {133, u"Slider2.bmp"},
                 {139, u"ColorPanel.bmp"},
                 {145, u"LeftClickWarn_Normal.bmp"},
                 {148, u"DeleteMacro_Normal.bmp"},
                 {152, u"SensorSQAT1_Normal.bmp"},
                 {156, u"SensorSQAT2_Normal.bmp"},
                 {162, u"SensorSQAT3_Normal.bmp"},
                 {165, u"ResetWarn_Normal.bmp"},
                 {169, u"AssignKey_Normal.bmp"}};
    for (const auto& c : cases) {
        const SkinElement element = lookupSkinElement(c.number, 0);
        // Stops before the slot is used as an index: converted to std::size_t, a negative one
        // would become a huge position.
        ASSERT_GE(element.slot, 0) << c.number;
        EXPECT_EQ(SlotFile(element.slot), c.file) << c.number;
    }
}

}  // namespace
}  // namespace varneqz

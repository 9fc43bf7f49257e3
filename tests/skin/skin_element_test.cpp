#include "skin/skin_element.h"

#include <gtest/gtest.h>

#include <string>

namespace varneqz {
namespace {

struct ElementCase {
    int number;
    int state;
    SkinElementUse use;
    int slot;
};

class SkinElementTable : public testing::TestWithParam<ElementCase> {};

TEST_P(SkinElementTable, NamesTheSlotAndUse) {
    const ElementCase& c = GetParam();
    const SkinElement expected =
        c.use == SkinElementUse::Invalid ? SkinElement{} : SkinElement{c.use, c.slot};
    EXPECT_EQ(LookupSkinElement(c.number, c.state), expected)
        << "number " << c.number << " state " << c.state;
}

constexpr SkinElementUse kWhole = SkinElementUse::Whole;
constexpr SkinElementUse kCopy = SkinElementUse::WholeCopy;
constexpr SkinElementUse kCut = SkinElementUse::Cut;
constexpr SkinElementUse kInvalid = SkinElementUse::Invalid;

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

TEST(SkinPictureFiles, SixtyTwoSlotsInLoadOrder) {
    const auto& names = SkinPictureFileNames();
    ASSERT_EQ(names.size(), 62u);
    EXPECT_EQ(names[0], u"Main_Normal.bmp");
    EXPECT_EQ(names[12], u"ColorSetting_BK.bmp");
    EXPECT_EQ(names[32], u"Mouse.png");
    EXPECT_EQ(names[39], u"Scroll_Down.bmp");
    EXPECT_EQ(names[61], u"AssignKey_Disable.bmp");
}

// Every whole picture an element names is the Normal (or _BK) file of the group the table
// gives for it.
TEST(SkinPictureFiles, WholeElementsNameTheirGroupsFile) {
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
        const SkinElement element = LookupSkinElement(c.number, 0);
        ASSERT_GE(element.slot, 0) << c.number;
        EXPECT_EQ(SkinPictureFileNames()[static_cast<std::size_t>(element.slot)], c.file)
            << c.number;
    }
}

}  // namespace
}  // namespace varneqz

#include "skin/skin_element.h"

#include <array>
#include <cstdint>

namespace varneqz {

namespace {

struct ElementRange {
    int first;
    int last;
    SkinElementUse use;
    // The slot of each picture state; -1 where the group has no such state. Whole pictures
    // use the first entry whatever the state.
    std::array<std::int8_t, 4> stateSlots;
};

constexpr std::array<std::int8_t, 4> Group4(int first) {
    return {static_cast<std::int8_t>(first), static_cast<std::int8_t>(first + 1),
            static_cast<std::int8_t>(first + 2), static_cast<std::int8_t>(first + 3)};
}
constexpr std::array<std::int8_t, 4> Group3(int first) {
    return {static_cast<std::int8_t>(first), static_cast<std::int8_t>(first + 1),
            static_cast<std::int8_t>(first + 2), -1};
}
constexpr std::array<std::int8_t, 4> One(int slot) {
    return {static_cast<std::int8_t>(slot), -1, -1, -1};
}

// Slots: Main 0-3, MouseSetting 4-7, Sensor 8-11, ColorSetting BK 12 and 13-16,
// MacroSetting BK 17 and 18-21, Support 22-25, Slider 26-30, ColorPanel 31, Mouse 32,
// ReName 33-36, Scroll 37-39, LeftClickWarn 40-42, DeleteMacro 43-45, SensorSQAT1 46-48,
// SensorSQAT2 49-51, SensorSQAT3 52-54, ResetWarn 55-57, AssignKey 58-61.
constexpr ElementRange kElements[] = {
    {0, 0, SkinElementUse::WholeCopy, One(0)},
    {1, 21, SkinElementUse::Cut, Group4(0)},
    {22, 22, SkinElementUse::Whole, One(4)},
    {23, 48, SkinElementUse::Cut, Group4(4)},
    {49, 49, SkinElementUse::Whole, One(8)},
    {50, 59, SkinElementUse::Cut, Group4(8)},
    {61, 71, SkinElementUse::Cut, Group4(8)},
    {72, 72, SkinElementUse::Whole, One(12)},
    {73, 112, SkinElementUse::Cut, Group4(13)},
    {113, 113, SkinElementUse::WholeCopy, One(32)},
    {114, 114, SkinElementUse::Whole, One(17)},
    {115, 122, SkinElementUse::Cut, Group4(18)},
    {123, 123, SkinElementUse::Whole, One(22)},
    {124, 129, SkinElementUse::Cut, Group4(22)},
    {130, 130, SkinElementUse::WholeCopy, One(26)},
    {131, 131, SkinElementUse::WholeCopy, One(27)},
    {132, 132, SkinElementUse::WholeCopy, One(28)},
    {133, 133, SkinElementUse::WholeCopy, One(29)},
    {134, 134, SkinElementUse::WholeCopy, One(30)},
    {135, 135, SkinElementUse::WholeCopy, One(37)},
    // The scroll bar's pieces: state 0 is cut from Scroll_Down, state 1 from Scroll_Over.
    {136, 138, SkinElementUse::Cut, {39, 38, -1, -1}},
    {139, 139, SkinElementUse::WholeCopy, One(31)},
    {140, 140, SkinElementUse::Whole, One(33)},
    {141, 144, SkinElementUse::Cut, Group4(33)},
    {145, 145, SkinElementUse::Whole, One(40)},
    {146, 147, SkinElementUse::Cut, Group3(40)},
    {148, 148, SkinElementUse::Whole, One(43)},
    {149, 151, SkinElementUse::Cut, Group3(43)},
    {152, 152, SkinElementUse::Whole, One(46)},
    {153, 155, SkinElementUse::Cut, Group3(46)},
    {156, 156, SkinElementUse::Whole, One(49)},
    {157, 161, SkinElementUse::Cut, Group3(49)},
    {162, 162, SkinElementUse::Whole, One(52)},
    {163, 164, SkinElementUse::Cut, Group3(52)},
    {165, 165, SkinElementUse::Whole, One(55)},
    {166, 168, SkinElementUse::Cut, Group3(55)},
    {169, 169, SkinElementUse::Whole, One(58)},
    {170, 173, SkinElementUse::Cut, Group4(58)},
};

}  // namespace

SkinElement LookupSkinElement(int number, int state) {
    for (const ElementRange& range : kElements) {
        if (number < range.first || number > range.last) {
            continue;
        }
        if (range.use != SkinElementUse::Cut) {
            return {range.use, range.stateSlots[0]};
        }
        if (state < 0 || state > 3 || range.stateSlots[static_cast<std::size_t>(state)] < 0) {
            return {};
        }
        return {SkinElementUse::Cut, range.stateSlots[static_cast<std::size_t>(state)]};
    }
    return {};
}

}  // namespace varneqz

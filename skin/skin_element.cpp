// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_element.h"

#include <array>
#include <cstdint>

namespace varneqz {

namespace {

// Turns a skin element number and a picture state into the slot of the picture that holds it and
// the way that slot is used. A constant table of number ranges is scanned in order and the range
// holding the number decides. Whole-picture rows answer without looking at the state, while cut
// rows translate it through stateSlots. The ranges do not overlap and leave out only 60 between 0
// and 173; a number in none of them gives the default Invalid element with slot -1.
struct ElementRange {
    int first;
    int last;
    SkinElementUse use;
    // The slot of each picture state; -1 where the group has no such state. Whole pictures
    // use the first entry whatever the state.
    std::array<std::int8_t, 4> stateSlots;
};

// One slot after another for states 0 to 3, so group4(13) is 13, 14, 15, 16. The casts are needed
// because braces do not accept a narrowing from a non-constant int.
constexpr std::array<std::int8_t, 4> group4(int first) {
    return {static_cast<std::int8_t>(first), static_cast<std::int8_t>(first + 1),
            static_cast<std::int8_t>(first + 2), static_cast<std::int8_t>(first + 3)};
}
// Marks state 3 as absent: group3(40) is 40, 41, 42, -1, and a lookup of state 3 there comes out
// Invalid.
constexpr std::array<std::int8_t, 4> group3(int first) {
    return {static_cast<std::int8_t>(first), static_cast<std::int8_t>(first + 1),
            static_cast<std::int8_t>(first + 2), -1};
}
// Fills the entries after the first with -1; lookupSkinElement does not read them for whole
// pictures.
constexpr std::array<std::int8_t, 4> one(int slot) {
    return {static_cast<std::int8_t>(slot), -1, -1, -1};
}

// Slots: Main 0-3, MouseSetting 4-7, Sensor 8-11, ColorSetting BK 12 and 13-16,
// MacroSetting BK 17 and 18-21, Support 22-25, Slider 26-30, ColorPanel 31, Mouse 32,
// ReName 33-36, Scroll 37-39, LeftClickWarn 40-42, DeleteMacro 43-45, SensorSQAT1 46-48,
// SensorSQAT2 49-51, SensorSQAT3 52-54, ResetWarn 55-57, AssignKey 58-61.
constexpr ElementRange kElements[] = {
    {0, 0, SkinElementUse::WholeCopy, one(0)},
    {1, 21, SkinElementUse::Cut, group4(0)},
    {22, 22, SkinElementUse::Whole, one(4)},
    {23, 48, SkinElementUse::Cut, group4(4)},
    {49, 49, SkinElementUse::Whole, one(8)},
    {50, 59, SkinElementUse::Cut, group4(8)},
    {61, 71, SkinElementUse::Cut, group4(8)},
    {72, 72, SkinElementUse::Whole, one(12)},
    {73, 112, SkinElementUse::Cut, group4(13)},
    {113, 113, SkinElementUse::WholeCopy, one(32)},
    {114, 114, SkinElementUse::Whole, one(17)},
    {115, 122, SkinElementUse::Cut, group4(18)},
    {123, 123, SkinElementUse::Whole, one(22)},
    {124, 129, SkinElementUse::Cut, group4(22)},
    {130, 130, SkinElementUse::WholeCopy, one(26)},
    {131, 131, SkinElementUse::WholeCopy, one(27)},
    {132, 132, SkinElementUse::WholeCopy, one(28)},
    {133, 133, SkinElementUse::WholeCopy, one(29)},
    {134, 134, SkinElementUse::WholeCopy, one(30)},
    {135, 135, SkinElementUse::WholeCopy, one(37)},
    // The scroll bar's pieces: state 0 is cut from Scroll_Down, state 1 from Scroll_Over.
    {136, 138, SkinElementUse::Cut, {39, 38, -1, -1}},
    {139, 139, SkinElementUse::WholeCopy, one(31)},
    {140, 140, SkinElementUse::Whole, one(33)},
    {141, 144, SkinElementUse::Cut, group4(33)},
    {145, 145, SkinElementUse::Whole, one(40)},
    {146, 147, SkinElementUse::Cut, group3(40)},
    {148, 148, SkinElementUse::Whole, one(43)},
    {149, 151, SkinElementUse::Cut, group3(43)},
    {152, 152, SkinElementUse::Whole, one(46)},
    {153, 155, SkinElementUse::Cut, group3(46)},
    {156, 156, SkinElementUse::Whole, one(49)},
    {157, 161, SkinElementUse::Cut, group3(49)},
    {162, 162, SkinElementUse::Whole, one(52)},
    {163, 164, SkinElementUse::Cut, group3(52)},
    {165, 165, SkinElementUse::Whole, one(55)},
    {166, 168, SkinElementUse::Cut, group3(55)},
    {169, 169, SkinElementUse::Whole, one(58)},
    {170, 173, SkinElementUse::Cut, group4(58)},
};

}  // namespace

// Number 75 in state 2 falls in 73-112, whose slots start at 13, and gives Cut from slot 15.
// Number 147 in state 3 finds -1 and gives Invalid.
SkinElement lookupSkinElement(int number, int state) {
    for (const ElementRange& range : kElements) {
        if (number < range.first || number > range.last) {
            continue;
        }
        // Decided before the state is checked, so number 113 gives a copy of slot 32 even with a
        // state outside 0 to 3.
        if (range.use != SkinElementUse::Cut) {
            return {range.use, range.stateSlots[0]};
        }
        // The bounds must be tested before the array is read: a negative state cast to size_t
        // would become a huge index.
        if (state < 0 || state > 3 || range.stateSlots[static_cast<std::size_t>(state)] < 0) {
            return {};
        }
        return {SkinElementUse::Cut, range.stateSlots[static_cast<std::size_t>(state)]};
    }
    return {};
}

}  // namespace varneqz

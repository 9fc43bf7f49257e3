// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/profile_record.h"

namespace varneqz {

namespace {

// Buttons 8 and 9 start disabled; they fall back to being disabled as well when a macro
// they hold disappears, rather than turning into a click the user never chose.
constexpr std::array<ButtonAssignment, kButtonCount> kDefaultButtons{{
    {0, kFunctionLeftClick, 0, kFunctionLeftClick},
    {1, kFunctionRightClick, 0, kFunctionRightClick},
    {2, kFunctionScrollClick, 0, kFunctionScrollClick},
    {3, kFunctionForward, 0, kFunctionForward},
    {4, kFunctionBack, 0, kFunctionBack},
    {5, kFunctionDpiUp, 0, kFunctionDpiUp},
    {6, kFunctionDpiDown, 0, kFunctionDpiDown},
    {7, kFunctionDisabled, 0, kFunctionDisabled},
    {8, kFunctionDisabled, 0, kFunctionDisabled},
}};

}  // namespace

// Supplies the default profile and the edits that tie a record's buttons to its macro copies. A
// button refers to a copy by macroSlot, an index into the record's macros, which is checked before
// use. New profiles and resets both start from the same constant button table.
const std::array<ButtonAssignment, kButtonCount>& DefaultButtons() {
    return kDefaultButtons;
}

ProfileRecord CreateDefaultProfile() {
    ProfileRecord record;
    record.buttons = kDefaultButtons;
    return record;
}

void ResetProfileSettings(ProfileRecord& record) {
    // What survives is moved into a fresh default and the record is overwritten last, so a field
    // added to ProfileRecord is reset unless it is carried over here.
    ProfileRecord reset = CreateDefaultProfile();
    reset.filePath = std::move(record.filePath);
    reset.name = std::move(record.name);
    reset.slotIndex = record.slotIndex;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        // Only the fallback is kept: entry 3 playing a macro (14) with fallback 0 ends with
        // function 3 and fallback 0.
        reset.buttons[i].defaultFunction = record.buttons[i].defaultFunction;
    }
    reset.macros = std::move(record.macros);
    record = std::move(reset);
}

std::u16string MacroNameForButton(const ProfileRecord& record, std::size_t entry) {
    // at() throws std::out_of_range for an entry above 8.
    const std::uint8_t slot = record.buttons.at(entry).macroSlot;
    if (slot >= kButtonCount) {
        return {};
    }
    return record.macros[slot].name;
}

void AssignMacroCopy(ProfileRecord& record, std::size_t entry, const ProfileMacro* macro) {
    ButtonAssignment& button = record.buttons.at(entry);
    if (macro == nullptr) {
        button.function = button.defaultFunction;
        button.parameter = 0;
        return;
    }
    // The button must already be set to kFunctionMacro with a slot of 0-8, otherwise nothing is
    // stored. Buttons with the same slot share one copy.
    if (button.function == kFunctionMacro && button.macroSlot < kButtonCount) {
        record.macros[button.macroSlot] = *macro;
    }
}

}  // namespace varneqz

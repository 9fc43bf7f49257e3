// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "profile/profile_values.h"

namespace varneqz {

// A colour as 0x00BBGGRR: red in the low byte, top byte 0.
using Colour = std::uint32_t;

struct CMacroEvent {
    std::uint8_t kind = 0;
    std::int16_t code = 0;
    std::uint8_t flag = 0;
    std::int32_t delay = 0;

    bool operator==(const CMacroEvent&) const = default;
};

// The copy of a library macro that a profile carries for one button.
struct ProfileMacro {
    std::u16string name;
    std::int32_t id = 0;
    std::vector<CMacroEvent> events;

    bool operator==(const ProfileMacro&) const = default;
};

struct ButtonAssignment {
    std::uint8_t macroSlot = 0;
    std::uint8_t function = 0;
    // Virtual-key code for a single key, macro identifier for a macro, otherwise 0.
    std::int16_t parameter = 0;
    // What the button falls back to when its macro has vanished from the library.
    std::uint8_t defaultFunction = 0;

    bool operator==(const ButtonAssignment&) const = default;
};

struct ProfileRecord {
    std::filesystem::path filePath;
    std::int32_t enabled = 1;
    std::u16string name = u"profile";
    std::uint8_t slotIndex = 0;
    std::int16_t reservedWord = 179;
    std::int16_t reportRate = kReportRate1000;
    std::int16_t doubleClickValue = 800;
    std::int16_t wheelLines = 2;
    std::int32_t lineScrollOn = 1;
    std::int32_t pageScrollOn = 0;
    std::int32_t accelerationOn = 0;
    std::int16_t accelerationLevel = 1;
    std::uint8_t stagePrefix = 2;
    std::int32_t xySeparate = 0;
    std::int32_t definedModeOn = 0;
    std::int16_t stepX1 = 400;
    std::int16_t stepY1 = 400;
    std::int16_t stepX2 = 1600;
    std::int16_t stepY2 = 1600;
    std::int16_t stepX3 = 7000;
    std::int16_t stepY3 = 7000;
    std::uint8_t pointerSpeed = 5;
    std::uint8_t liftOffDistance = 12;
    std::int16_t surfaceQuality = 0;
    std::uint8_t angleSnapLevel = 0;
    std::int8_t angleValue = 0;
    std::int32_t lightMode = kAllZonesLit;
    std::int32_t lightEffect = kSolidLight;
    Colour wheelColour = 0x00FFFF00;
    Colour zone3Colour = 0x00FFFF00;
    Colour zone4Colour = 0x00FFFF00;
    Colour logoColour = 0x00FFFF00;
    std::array<ButtonAssignment, kButtonCount> buttons{};
    std::array<ProfileMacro, kButtonCount> macros{};

    bool operator==(const ProfileRecord&) const = default;
};

// The nine default button entries, "Function1" first.
const std::array<ButtonAssignment, kButtonCount>& DefaultButtons();

ProfileRecord CreateDefaultProfile();

// "Reset to Default": every setting back to its default; the file, name, slot, the
// fallback functions and the macro copies stay.
void ResetProfileSettings(ProfileRecord& record);

// Name of the macro copy that button `entry` (0-8) points at; empty when its slot is out of range.
std::u16string MacroNameForButton(const ProfileRecord& record, std::size_t entry);

// Stores a copy of `macro` for button `entry` (0-8), or, when the library has no such macro
// (`macro` null), makes the button fall back to its default function.
void AssignMacroCopy(ProfileRecord& record, std::size_t entry, const ProfileMacro* macro);

}  // namespace varneqz

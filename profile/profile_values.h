// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

// What the numbers of a profile and its macros mean: the values each control offers, the
// bits and the codes. The field lists (profile/profile_fields.h) name each field's allowed
// values beside it; the pages, the host settings and the device image read the same
// constants, so a value has one meaning everywhere.
namespace varneqz {

// Whole numbers from minimum to maximum, every step-th counted from the minimum. A control
// that was given no range offers 0-100.
struct ValueRange {
    int minimum = 0;
    int maximum = 100;
    int step = 1;

    // One value alone.
    static constexpr ValueRange single(int value) { return {value, value}; }

    constexpr bool contains(std::int64_t value) const {
        return value >= minimum && value <= maximum && (value - minimum) % step == 0;
    }
    // `value` brought between minimum and maximum; the step is not looked at.
    constexpr int limit(int value) const { return std::clamp(value, minimum, maximum); }
};

// The values a field may hold: one range, or several in rising order. Given none, the field
// may hold any value of its type.
class AllowedValues {
public:
    static constexpr std::size_t kMostRanges = 4;

    constexpr AllowedValues() = default;
    constexpr AllowedValues(ValueRange range) : ranges_{range}, count_(1) {}
    template <std::size_t N>
    constexpr AllowedValues(const ValueRange (&ranges)[N]) : count_(N) {
        static_assert(N <= kMostRanges, "more ranges than AllowedValues holds");
        std::copy(ranges, ranges + N, ranges_.begin());
    }

    // Empty for any value.
    constexpr std::span<const ValueRange> ranges() const { return {ranges_.data(), count_}; }
    constexpr bool allows(std::int64_t value) const {
        return count_ == 0 || std::any_of(ranges_.begin(), ranges_.begin() + count_,
                                          [value](ValueRange r) { return r.contains(value); });
    }

private:
    std::array<ValueRange, kMostRanges> ranges_{};
    std::size_t count_ = 0;
};

// The five profiles. People number them 1 to 5, as the main window's profile buttons do,
// wherever they type one; the mouse and a record's slotIndex count from 0.
inline constexpr std::size_t kProfileCount = 5;
inline constexpr ValueRange kProfileNumbers{1, static_cast<int>(kProfileCount)};

// enabled, lineScrollOn, pageScrollOn, accelerationOn, xySeparate, definedModeOn.
inline constexpr ValueRange kOnOff{0, 1};

// Mouse page.

inline constexpr std::size_t kButtonCount = 9;
// Which of the profile's macro copies a button plays.
inline constexpr ValueRange kMacroSlots{0, static_cast<int>(kButtonCount) - 1};

// What a reassignable button does.
enum FunctionCode : std::uint8_t {
    kFunctionLeftClick = 0,
    kFunctionRightClick = 1,
    kFunctionScrollClick = 2,
    kFunctionForward = 3,
    kFunctionBack = 4,
    kFunctionDpiUp = 5,
    kFunctionDpiDown = 6,
    kFunctionProfileRoll = 8,
    kFunctionProfileUp = 9,
    kFunctionProfileDown = 10,
    kFunctionScrollUp = 11,
    kFunctionScrollDown = 12,
    kFunctionSingleKey = 13,
    kFunctionMacro = 14,
    kFunctionDisabled = 15,
};
// Function 7 is in no menu.
inline constexpr ValueRange kOfferedFunctions[] = {{kFunctionLeftClick, kFunctionDpiDown},
                                                   {kFunctionProfileRoll, kFunctionDisabled}};

// Library macros count from 16, so that no macro's identifier is a function code, and a
// button refers to one in 16 bits.
inline constexpr ValueRange kMacroIds{16, std::numeric_limits<std::int16_t>::max()};
// A profile's macro copy: a library macro, or 0 for the empty copy.
inline constexpr ValueRange kProfileMacroIds[] = {ValueRange::single(0), kMacroIds};

// reportRate: the divisor of 1000 reports per second.
inline constexpr std::int16_t kReportRate1000 = 1;
inline constexpr std::int16_t kReportRate500 = 2;
inline constexpr std::int16_t kReportRate250 = 4;
inline constexpr std::int16_t kReportRate125 = 8;
inline constexpr ValueRange kReportRateCodes[] = {
    ValueRange::single(kReportRate1000), ValueRange::single(kReportRate500),
    ValueRange::single(kReportRate250), ValueRange::single(kReportRate125)};

// The double-click slider: the higher, the shorter the desktop's double-click time.
inline constexpr ValueRange kDoubleClickValues{200, 1400, 200};
// Lines per wheel step.
inline constexpr ValueRange kWheelLines{1, 6};
// Pointer acceleration, from weak to strong.
inline constexpr ValueRange kAccelerationLevels{1, 3};

// Sensor page.

// Counts per inch of each sensitivity step, X and Y.
inline constexpr ValueRange kResolutions{50, 7000, 50};
// The desktop's pointer speed is twice it.
inline constexpr ValueRange kPointerSpeeds{1, 10};
inline constexpr ValueRange kLiftOffDistances{1, 32};
// The level of the last surface analysis.
inline constexpr ValueRange kSurfaceQualities{0, 10};
inline constexpr ValueRange kAngleSnapLevels{0, 15};
inline constexpr ValueRange kAngleValues{-30, 30};

// Colour page.

// lightMode: the device image lights a zone by its bit. The colour page lights all zones or
// none, or, in its select mode, names the wheel and logo zones alone.
inline constexpr std::int32_t kWheelZoneBit = 0x01;  // zone 1, wheelColour
inline constexpr std::int32_t kZone3Bit = 0x02;
inline constexpr std::int32_t kZone4Bit = 0x04;
inline constexpr std::int32_t kLogoZoneBit = 0x08;  // zone 2, logoColour
inline constexpr std::int32_t kSelectMode = 0x10;
inline constexpr std::int32_t kNoZoneLit = 0;
inline constexpr std::int32_t kAllZonesLit = kWheelZoneBit | kZone3Bit | kZone4Bit | kLogoZoneBit;
inline constexpr ValueRange kLightModes[] = {
    ValueRange::single(kNoZoneLit),
    ValueRange::single(kAllZonesLit),
    {kSelectMode, kSelectMode | kWheelZoneBit},
    {kSelectMode | kLogoZoneBit, kSelectMode | kLogoZoneBit | kWheelZoneBit},
};

// lightEffect: one effect, plus kColourShiftBit while the colours shift.
enum LightEffect : std::int32_t {
    kSolidLight = 1,
    kBlinkingLight = 2,
    kPulsatingLight = 3,
    kBreathingLight = 4,
};
inline constexpr std::int32_t kColourShiftBit = 0x10;
inline constexpr ValueRange kLightEffects[] = {
    {kSolidLight, kBreathingLight},
    {kColourShiftBit | kSolidLight, kColourShiftBit | kBreathingLight},
};

// A colour as 0x00BBGGRR.
inline constexpr ValueRange kColourValues{0, 0xFFFFFF};

// Macro events.

// What an event plays.
enum EventKind : std::uint8_t {
    kEventKey = 1,           // code: virtual-key code
    kEventMouseButton = 16,  // code: one of the MouseCode values
    kEventWheel = 17,        // code: kWheelUp or kWheelDown, flag always 0
};
inline constexpr ValueRange kEventKinds[] = {ValueRange::single(kEventKey),
                                             {kEventMouseButton, kEventWheel}};

inline constexpr std::uint8_t kFlagPress = 0;
inline constexpr std::uint8_t kFlagRelease = 1;
inline constexpr ValueRange kEventFlags{kFlagPress, kFlagRelease};

// The mouse plays a delay from three bytes: a longer one is kept as this one, the longest it
// can wait (about 4 hours 40 minutes).
inline constexpr std::int32_t kLongestDelay = 0xFFFFFF;
// Milliseconds before an event plays.
inline constexpr ValueRange kEventDelays{0, kLongestDelay};

}  // namespace varneqz

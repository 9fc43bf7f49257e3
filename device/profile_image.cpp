// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/profile_image.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/little_endian.h"
#include "device/key_translation.h"
#include "device/report_layout.h"
#include "device/windows1252.h"
#include "profile/profile_values.h"

namespace varneqz {

namespace {

// Turns a profile record into the fixed-size byte image that the mouse stores. Most settings come
// from a table whose rows pair a place in the image with a function that reads the record, and a
// compile-time check keeps the table, the name and the button entries apart. The build first
// counts the macro events and gives up before writing anything when there are too many. Otherwise
// it writes the settings, then goes through the buttons in order, writing the entry and, for the
// macro class, the event stream. The stream position carries over from one button to the next.
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kMacroStreamsOffset = 800;
// Kind at 0, code at 1, flag at 3 and a three-byte delay from 4 make seven bytes. writeEvent and
// the stream step in BuildProfileImage both depend on this size.
constexpr std::size_t kEventSize = 7;
constexpr std::size_t kButtonEntrySize = 7;
constexpr std::uint8_t kMaxLiftOff = 31;
constexpr std::uint8_t kSensitivityStepCount = 3;
constexpr std::uint8_t kButtonEntryEnd = 0x0F;

// Where the nine button entries sit; the image has two unused places between 7 and 8.
constexpr std::array<std::size_t, kButtonCount> kButtonOffsets{101, 108, 115, 122, 129,
                                                               136, 143, 171, 178};

// A setting the image holds at a fixed place: the low `width` bytes of what `source` gives,
// little-endian.
struct ImageField {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    std::uint32_t (*source)(const ProfileRecord&);
};

// Each member gets a function of its own, so the table can hold plain function pointers.
template <auto Member>
constexpr std::uint32_t recordValue(const ProfileRecord& record) {
    return static_cast<std::uint32_t>(record.*Member);
}

// Takes a record it does not use, so that constants fit the same table as the settings.
template <std::uint32_t Value>
constexpr std::uint32_t fixedValue(const ProfileRecord&) {
    return Value;
}

// A zone's colour is sent only when the lighting mode lights the zone.
template <Colour ProfileRecord::*Zone, std::int32_t ModeBit>
constexpr std::uint32_t zoneColour(const ProfileRecord& record) {
    // A dark zone is written as colour 0, while its effect byte is still sent.
    return (record.lightMode & ModeBit) != 0 ? record.*Zone : 0;
}

constexpr std::uint32_t cappedLiftOff(const ProfileRecord& record) {
    // A distance of 40 is written as 31 and one of 20 stays 20; there is no lower limit here.
    return std::min(record.liftOffDistance, kMaxLiftOff);
}

constexpr auto kEffect = recordValue<&ProfileRecord::lightEffect>;
constexpr auto kXySeparate = recordValue<&ProfileRecord::xySeparate>;
constexpr auto kZone4Colour = zoneColour<&ProfileRecord::zone4Colour, kZone4Bit>;

// Every setting of the image but the name and the button entries. Zone 4 has three lights,
// one after the other; each sensitivity stage repeats whether x and y are separate.
constexpr ImageField kImageFields[] = {
    {"slot index", 0, 1, recordValue<&ProfileRecord::slotIndex>},
    {"image length", 17, 4, fixedValue<kProfileImageSize>},
    {"report rate", 21, 1, recordValue<&ProfileRecord::reportRate>},
    {"enabled", 22, 1, recordValue<&ProfileRecord::enabled>},
    {"wheel colour", 23, 3, zoneColour<&ProfileRecord::wheelColour, kWheelZoneBit>},
    {"wheel effect", 26, 1, kEffect},
    {"logo colour", 27, 3, zoneColour<&ProfileRecord::logoColour, kLogoZoneBit>},
    {"logo effect", 30, 1, kEffect},
    {"zone 3 colour", 33, 3, zoneColour<&ProfileRecord::zone3Colour, kZone3Bit>},
    {"zone 3 effect", 36, 1, kEffect},
    {"zone 4 light 1 colour", 37, 3, kZone4Colour},
    {"zone 4 light 1 effect", 40, 1, kEffect},
    {"zone 4 light 2 colour", 41, 3, kZone4Colour},
    {"zone 4 light 2 effect", 44, 1, kEffect},
    {"zone 4 light 3 colour", 45, 3, kZone4Colour},
    {"zone 4 light 3 effect", 48, 1, kEffect},
    {"stage prefix", 50, 1, recordValue<&ProfileRecord::stagePrefix>},
    {"stage 1 x and y separate", 51, 1, kXySeparate},
    {"stage 1 step x", 52, 2, recordValue<&ProfileRecord::stepX1>},
    {"stage 1 step y", 54, 2, recordValue<&ProfileRecord::stepY1>},
    {"stage 2 x and y separate", 60, 1, kXySeparate},
    {"stage 2 step x", 61, 2, recordValue<&ProfileRecord::stepX2>},
    {"stage 2 step y", 63, 2, recordValue<&ProfileRecord::stepY2>},
    {"lift-off distance", 70, 1, cappedLiftOff},
    {"angle snap level", 72, 1, recordValue<&ProfileRecord::angleSnapLevel>},
    {"stage 3 x and y separate", 81, 1, kXySeparate},
    {"stage 3 step x", 82, 2, recordValue<&ProfileRecord::stepX3>},
    {"stage 3 step y", 84, 2, recordValue<&ProfileRecord::stepY3>},
    {"sensitivity step count", 86, 1, fixedValue<kSensitivityStepCount>},
    {"defined mode", 87, 1, recordValue<&ProfileRecord::definedModeOn>},
    {"angle value", 88, 1, recordValue<&ProfileRecord::angleValue>},
};

// True when the fields are one to four bytes and, with the name and the button entries, none
// overlaps another and all end before the macro streams.
constexpr bool settingsLayoutHolds() {
    std::array<ReportField, std::size(kImageFields) + 1 + kButtonCount> fields{};
    std::size_t n = 0;
    for (const ImageField& field : kImageFields) {
        // The sources give 32 bits, so a wider field would have no value for its upper bytes.
        // layoutHolds does not check this.
        if (field.width > 4) {
            return false;
        }
        fields[n++] = {field.name, field.offset, field.width};
    }
    fields[n++] = {"name", kNameOffset, kProfileNameBytes};
    for (const std::size_t entry : kButtonOffsets) {
        fields[n++] = {"button entry", entry, kButtonEntrySize};
    }
    // Passing 800 as the length makes a field that reaches into the streams fail. The last button
    // entry ends at 178 + 7 = 185.
    return layoutHolds(fields, kMacroStreamsOffset);
}
static_assert(settingsLayoutHolds(),
              "profile image settings overlap, or reach into the macro streams at 800");

// The macro a macro button plays: the copy its slot selects, if that copy is the macro the
// button names; otherwise nothing.
const std::vector<CMacroEvent>* buttonMacroEvents(const ProfileRecord& record,
                                                  const ButtonAssignment& button) {
    // The slot is used as an index below, so it has to be checked first.
    if (button.macroSlot >= kButtonCount) {
        return nullptr;
    }
    const ProfileMacro& macro = record.macros[button.macroSlot];
    // A slot may hold a different macro than the button names. The button then plays nothing
    // instead of the wrong macro.
    return macro.id == button.parameter ? &macro.events : nullptr;
}

// No list gives an empty span, and a list of 200 events gives its first 128. The count and the
// writing both go through here, so they agree. The span points into the record, which must outlive
// it.
std::span<const CMacroEvent> playedEvents(const std::vector<CMacroEvent>* events) {
    if (events == nullptr) {
        return {};
    }
    return std::span(*events).first(std::min(events->size(), kMaxEventsPerMacro));
}

// An empty list contains no release either, so it counts as a hold macro.
bool isHoldMacro(std::span<const CMacroEvent> events) {
    return std::none_of(events.begin(), events.end(),
                        [](const CMacroEvent& e) { return e.flag == kFlagRelease; });
}

void writeSettings(const ProfileRecord& record, ProfileImage& image) {
    for (const ImageField& field : kImageFields) {
        writeLe(image, field.offset, field.source(record), field.width);
    }
    // The image starts as zeros, so a shorter name is followed by zeros. A full 15-byte name fills
    // bytes 1-15, and byte 16, which no field uses, stays zero.
    const std::string name = Windows1252FromUtf16(record.name, kProfileNameBytes);
    for (std::size_t i = 0; i < name.size(); ++i) {
        writeLe(image, kNameOffset + i, static_cast<std::uint8_t>(name[i]));
    }
}

void writeEvent(const CMacroEvent& event, std::size_t at, ProfileImage& image) {
    // Key events alone are translated to keyboard usages; other kinds keep their code.
    const std::uint16_t code = event.kind == kEventKey ? KeyboardUsageForVirtualKey(event.code)
                                                       : static_cast<std::uint16_t>(event.code);
    writeLe(image, at, event.kind);
    writeLe(image, at + 1, code);
    writeLe(image, at + 3, event.flag);
    // Three bytes hold a delay up to 16,777,215 and complete the seven bytes.
    writeLe(image, at + 4, event.delay, 3);
}

}  // namespace

ProfileImageResult BuildProfileImage(const ProfileRecord& record) {
    ProfileImageResult result;
    for (const ButtonAssignment& button : record.buttons) {
        if (button.function == kFunctionMacro) {
            // Events count per button, not per macro: two buttons that play the same 100-event
            // macro add 200, which is over the limit.
            result.macroEventTotal += playedEvents(buttonMacroEvents(record, button)).size();
        }
    }
    // With 164 events and nine terminators the streams take 173 * 7 = 1211 bytes and end at 2011,
    // inside the 2048-byte image. Nine full macros would need 1161 * 7 = 8127 bytes.
    if (result.macroEventTotal > kMaxEventsPerImage) {
        return result;
    }

    ProfileImage& image = result.image;
    writeSettings(record, image);
    std::size_t streamAt = kMacroStreamsOffset;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const ButtonAssignment& button = record.buttons[i];
        const std::span<const CMacroEvent> events =
            button.function == kFunctionMacro ? playedEvents(buttonMacroEvents(record, button))
                                              : std::span<const CMacroEvent>{};
        const ButtonCodes codes =
            ButtonCodesForFunction(button.function, button.parameter, isHoldMacro(events));
        const std::size_t entry = kButtonOffsets[i];
        writeLe(image, entry, codes.classCode);
        writeLe(image, entry + 1, codes.valueCode);
        writeLe(image, entry + 6, kButtonEntryEnd);
        // Other classes leave bytes 2-5 of the entry zero and take no stream space.
        if (codes.classCode != kMacroClassCode) {
            continue;
        }
        // The stream's place counts from the start of the image. If the first macro has 10 events,
        // its entry says 800 and the next stream starts at 800 + 11 * 7 = 877.
        writeLe(image, entry + 2, static_cast<std::uint16_t>(streamAt));
        writeLe(image, entry + 4, static_cast<std::uint16_t>(events.size()));
        for (const CMacroEvent& event : events) {
            writeEvent(event, streamAt, image);
            streamAt += kEventSize;
        }
        // The image was zeroed and the position moves only forward, so skipping is enough. A macro
        // without events still takes these seven bytes.
        streamAt += kEventSize;  // the stream's terminator: seven zero bytes
    }
    result.built = true;
    return result;
}

}  // namespace varneqz

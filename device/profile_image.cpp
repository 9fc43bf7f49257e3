#include "device/profile_image.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "device/key_translation.h"
#include "device/windows1252.h"

namespace varneqz {

namespace {

constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kNameBytes = 15;
constexpr std::size_t kImageLengthOffset = 17;
constexpr std::size_t kMacroStreamsOffset = 800;
constexpr std::size_t kEventSize = 7;
constexpr std::uint8_t kMaxLiftOff = 31;
constexpr std::uint8_t kSensitivityStepCount = 3;
constexpr std::uint8_t kButtonEntryEnd = 0x0F;
constexpr std::uint8_t kReleaseFlag = 1;
constexpr std::uint16_t kKeyboardEvent = 1;

// Where the nine button entries sit; the image has two unused places between 7 and 8.
constexpr std::array<std::size_t, kButtonCount> kButtonOffsets{101, 108, 115, 122, 129,
                                                               136, 143, 171, 178};

struct LightingZone {
    std::size_t offset;
    std::int32_t modeBit;
    Colour ProfileRecord::*colour;
};

// Zone 4 has three lights, written one after the other.
constexpr LightingZone kZones[] = {
    {23, 1, &ProfileRecord::wheelColour}, {27, 8, &ProfileRecord::logoColour},
    {33, 2, &ProfileRecord::zone3Colour}, {37, 4, &ProfileRecord::zone4Colour},
    {41, 4, &ProfileRecord::zone4Colour}, {45, 4, &ProfileRecord::zone4Colour},
};

class ImageWriter {
public:
    explicit ImageWriter(ProfileImage& image) : image_(image) {}

    void byte(std::size_t at, std::uint8_t value) { image_[at] = value; }
    void lowByte(std::size_t at, std::int32_t value) {
        image_[at] = static_cast<std::uint8_t>(value);
    }
    void word(std::size_t at, std::uint32_t value) {
        image_[at] = static_cast<std::uint8_t>(value);
        image_[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void dword(std::size_t at, std::uint32_t value) {
        word(at, value);
        word(at + 2, value >> 16);
    }

private:
    ProfileImage& image_;
};

// The macro a macro button plays: the copy its slot selects, if that copy is the macro the
// button names; otherwise nothing.
const std::vector<CMacroEvent>* buttonMacroEvents(const ProfileRecord& record,
                                                  const ButtonAssignment& button) {
    if (button.macroSlot >= kButtonCount) {
        return nullptr;
    }
    const ProfileMacro& macro = record.macros[button.macroSlot];
    return macro.id == button.parameter ? &macro.events : nullptr;
}

std::span<const CMacroEvent> playedEvents(const std::vector<CMacroEvent>* events) {
    if (events == nullptr) {
        return {};
    }
    return std::span(*events).first(std::min(events->size(), kMaxEventsPerMacro));
}

bool isHoldMacro(std::span<const CMacroEvent> events) {
    return std::none_of(events.begin(), events.end(),
                        [](const CMacroEvent& e) { return e.flag == kReleaseFlag; });
}

void writeSettings(const ProfileRecord& record, ImageWriter& out) {
    out.byte(0, record.slotIndex);
    const std::string name = Windows1252FromUtf16(record.name, kNameBytes);
    for (std::size_t i = 0; i < name.size(); ++i) {
        out.byte(kNameOffset + i, static_cast<std::uint8_t>(name[i]));
    }
    out.dword(kImageLengthOffset, kProfileImageSize);
    out.lowByte(21, record.reportRate);
    out.lowByte(22, record.enabled);
    for (const LightingZone& zone : kZones) {
        if ((record.lightMode & zone.modeBit) != 0) {
            const Colour colour = record.*zone.colour;
            out.byte(zone.offset, static_cast<std::uint8_t>(colour));
            out.byte(zone.offset + 1, static_cast<std::uint8_t>(colour >> 8));
            out.byte(zone.offset + 2, static_cast<std::uint8_t>(colour >> 16));
        }
        out.lowByte(zone.offset + 3, record.lightEffect);
    }
    out.byte(50, record.stagePrefix);
    out.lowByte(51, record.xySeparate);
    out.word(52, static_cast<std::uint16_t>(record.stepX1));
    out.word(54, static_cast<std::uint16_t>(record.stepY1));
    out.lowByte(60, record.xySeparate);
    out.word(61, static_cast<std::uint16_t>(record.stepX2));
    out.word(63, static_cast<std::uint16_t>(record.stepY2));
    out.byte(70, std::min(record.liftOffDistance, kMaxLiftOff));
    out.byte(72, record.angleSnapLevel);
    out.lowByte(81, record.xySeparate);
    out.word(82, static_cast<std::uint16_t>(record.stepX3));
    out.word(84, static_cast<std::uint16_t>(record.stepY3));
    out.byte(86, kSensitivityStepCount);
    out.lowByte(87, record.definedModeOn);
    out.lowByte(88, record.angleValue);
}

void writeEvent(const CMacroEvent& event, std::size_t at, ImageWriter& out) {
    const std::uint16_t code = event.kind == kKeyboardEvent
                                   ? KeyboardUsageForVirtualKey(event.code)
                                   : static_cast<std::uint16_t>(event.code);
    out.byte(at, event.kind);
    out.word(at + 1, code);
    out.byte(at + 3, event.flag);
    out.word(at + 4, static_cast<std::uint32_t>(event.delay));
    out.byte(at + 6, static_cast<std::uint8_t>(static_cast<std::uint32_t>(event.delay) >> 16));
}

}  // namespace

ProfileImageResult BuildProfileImage(const ProfileRecord& record) {
    ProfileImageResult result;
    for (const ButtonAssignment& button : record.buttons) {
        if (button.function == kFunctionMacro) {
            result.macroEventTotal += playedEvents(buttonMacroEvents(record, button)).size();
        }
    }
    if (result.macroEventTotal > kMaxEventsPerImage) {
        return result;
    }

    ImageWriter out(result.image);
    writeSettings(record, out);
    std::size_t streamAt = kMacroStreamsOffset;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const ButtonAssignment& button = record.buttons[i];
        const std::span<const CMacroEvent> events =
            button.function == kFunctionMacro ? playedEvents(buttonMacroEvents(record, button))
                                              : std::span<const CMacroEvent>{};
        const ButtonCodes codes =
            ButtonCodesForFunction(button.function, button.parameter, isHoldMacro(events));
        const std::size_t entry = kButtonOffsets[i];
        out.byte(entry, codes.classCode);
        out.byte(entry + 1, codes.valueCode);
        out.byte(entry + 6, kButtonEntryEnd);
        if (codes.classCode != kMacroClassCode) {
            continue;
        }
        out.word(entry + 2, static_cast<std::uint32_t>(streamAt));
        out.word(entry + 4, static_cast<std::uint32_t>(events.size()));
        for (const CMacroEvent& event : events) {
            writeEvent(event, streamAt, out);
            streamAt += kEventSize;
        }
        streamAt += kEventSize;  // the stream's terminator: seven zero bytes
    }
    result.built = true;
    return result;
}

}  // namespace varneqz

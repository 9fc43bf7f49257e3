#include "profile/profile_file.h"

#include <array>
#include <cstdint>

namespace varneqz {

namespace {

constexpr std::array<std::uint8_t, 4> kSignature{0x12, 0x06, 0x33, 0x01};

std::uint8_t getUint8(DataStream& stream) {
    return static_cast<std::uint8_t>(stream.GetInt8());
}

void putUint8(DataStream& stream, std::uint8_t value) {
    stream.PutInt8(static_cast<std::int8_t>(value));
}

void readMacro(DataStream& stream, ProfileMacro& macro) {
    macro.events.clear();
    macro.id = stream.GetInt32();
    macro.name = stream.GetString();
    const std::int32_t count = stream.GetInt32();
    // A count that runs past the data stops at the first event that is not all there.
    for (std::int32_t i = 0; i < count && !stream.overrun(); ++i) {
        CMacroEvent event;
        event.kind = getUint8(stream);
        event.code = stream.GetInt16();
        event.flag = getUint8(stream);
        event.delay = stream.GetInt32();
        macro.events.push_back(event);
    }
}

}  // namespace

void WriteProfile(const ProfileRecord& record, DataStream& stream) {
    for (const std::uint8_t byte : kSignature) {
        putUint8(stream, byte);
    }
    stream.PutString(record.name);
    stream.PutInt32(record.enabled);
    stream.PutInt16(record.reservedWord)
        .PutInt16(record.reportRate)
        .PutInt16(record.doubleClickValue)
        .PutInt16(record.wheelLines);
    stream.PutInt32(record.lineScrollOn)
        .PutInt32(record.pageScrollOn)
        .PutInt32(record.accelerationOn)
        .PutInt32(record.xySeparate)
        .PutInt32(record.definedModeOn);
    putUint8(stream, record.stagePrefix);
    stream.PutInt16(record.stepX1)
        .PutInt16(record.stepY1)
        .PutInt16(record.stepX2)
        .PutInt16(record.stepY2)
        .PutInt16(record.stepX3)
        .PutInt16(record.stepY3);
    putUint8(stream, record.pointerSpeed);
    stream.PutInt16(record.angleValue);
    putUint8(stream, record.angleSnapLevel);
    putUint8(stream, record.liftOffDistance);
    stream.PutInt16(record.surfaceQuality);
    for (const Colour colour :
         {record.wheelColour, record.zone3Colour, record.zone4Colour, record.logoColour}) {
        stream.PutDecimal(static_cast<std::int32_t>(colour));
    }
    stream.PutInt32(record.lightMode);
    stream.PutInt32(record.lightEffect);
    for (const ButtonAssignment& button : record.buttons) {
        putUint8(stream, button.macroSlot);
        putUint8(stream, button.function);
        stream.PutInt16(button.parameter);
    }
    for (const ProfileMacro& macro : record.macros) {
        stream.PutInt32(macro.id);
        stream.PutString(macro.name);
        stream.PutInt32(static_cast<std::int32_t>(macro.events.size()));
        for (const CMacroEvent& event : macro.events) {
            putUint8(stream, event.kind);
            stream.PutInt16(event.code);
            putUint8(stream, event.flag);
            stream.PutInt32(event.delay);
        }
    }
}

LoadResult ParseProfile(DataStream& stream, ProfileRecord& record) {
    for (const std::uint8_t expected : kSignature) {
        if (getUint8(stream) != expected) {
            return stream.overrun() ? LoadResult::kTruncated : LoadResult::kForeign;
        }
    }
    // Read into a copy so that a file ending early changes nothing.
    ProfileRecord loaded = record;
    loaded.name = stream.GetString();
    loaded.enabled = stream.GetInt32();
    loaded.reservedWord = stream.GetInt16();
    loaded.reportRate = stream.GetInt16();
    loaded.doubleClickValue = stream.GetInt16();
    loaded.wheelLines = stream.GetInt16();
    loaded.lineScrollOn = stream.GetInt32();
    loaded.pageScrollOn = stream.GetInt32();
    loaded.accelerationOn = stream.GetInt32();
    loaded.xySeparate = stream.GetInt32();
    loaded.definedModeOn = stream.GetInt32();
    loaded.stagePrefix = getUint8(stream);
    loaded.stepX1 = stream.GetInt16();
    loaded.stepY1 = stream.GetInt16();
    loaded.stepX2 = stream.GetInt16();
    loaded.stepY2 = stream.GetInt16();
    loaded.stepX3 = stream.GetInt16();
    loaded.stepY3 = stream.GetInt16();
    loaded.pointerSpeed = getUint8(stream);
    // The angle is stored widened to 16 bits; only its low byte counts.
    loaded.angleValue = static_cast<std::int8_t>(stream.GetInt16() & 0xFF);
    loaded.angleSnapLevel = getUint8(stream);
    loaded.liftOffDistance = getUint8(stream);
    loaded.surfaceQuality = stream.GetInt16();
    for (Colour* colour :
         {&loaded.wheelColour, &loaded.zone3Colour, &loaded.zone4Colour, &loaded.logoColour}) {
        *colour = static_cast<Colour>(stream.GetDecimal());
    }
    loaded.lightMode = stream.GetInt32();
    loaded.lightEffect = stream.GetInt32();
    for (ButtonAssignment& button : loaded.buttons) {
        button.macroSlot = getUint8(stream);
        button.function = getUint8(stream);
        button.parameter = stream.GetInt16();
    }
    for (ProfileMacro& macro : loaded.macros) {
        readMacro(stream, macro);
        if (stream.overrun()) {
            break;
        }
    }
    if (stream.overrun()) {
        return LoadResult::kTruncated;
    }
    record = std::move(loaded);
    return LoadResult::kLoaded;
}

bool ReadProfile(DataStream& stream, ProfileRecord& record) {
    return ParseProfile(stream, record) == LoadResult::kLoaded;
}

bool SaveProfile(const ProfileRecord& record, const std::filesystem::path& path) {
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    return stream.SaveFile(path);
}

LoadResult LoadProfile(ProfileRecord& record, const std::filesystem::path& path) {
    DataStream stream;
    if (!stream.LoadFile(path)) {
        return LoadResult::kUnreadable;
    }
    return ParseProfile(stream, record);
}

}  // namespace varneqz

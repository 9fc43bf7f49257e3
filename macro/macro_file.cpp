#include "macro/macro_file.h"

#include "profile/folders.h"
#include "profile/text.h"

namespace varneqz {

namespace {

constexpr std::int32_t kEventRecordSize = 32;
// Bytes of a stem, leaving room in a 255-byte file name for ".macro" and the "1"s that make
// clashing names unique.
constexpr std::size_t kMaxStemBytes = 200;

std::uint8_t getUint8(DataStream& stream) {
    return static_cast<std::uint8_t>(stream.GetInt8());
}

void putUint8(DataStream& stream, std::uint8_t value) {
    stream.PutInt8(static_cast<std::int8_t>(value));
}

std::array<std::int32_t, 4> toArray(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Rect toRect(const std::array<std::int32_t, 4>& values) {
    return {values[0], values[1], values[2], values[3]};
}

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
void cutAtCharacter(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

}  // namespace

std::filesystem::path MacroFolder() {
    return ProgramDataFolder() / "Macros";
}

void WriteMacro(const CMacro& macro, DataStream& stream) {
    stream.PutString(macro.name);
    stream.PutInt32(macro.id);
    stream.PutInt32x4(toArray(macro.viewRect));
    stream.PutInt32(static_cast<std::int32_t>(macro.events.size()));
    for (const CEventItem& event : macro.events) {
        putUint8(stream, event.kind);
        stream.PutInt16(event.code);
        putUint8(stream, event.flag);
        stream.PutInt32(event.delay);
        stream.PutInt32x4(toArray(event.rowRect));
        stream.PutInt32(event.selected);
        stream.PutInt32(event.id);
    }
}

bool ReadMacro(DataStream& stream, CMacro& macro) {
    CMacro loaded;
    loaded.name = stream.GetString();
    loaded.id = stream.GetInt32();
    loaded.viewRect = toRect(stream.GetInt32x4());
    const std::int32_t count = stream.GetInt32();
    if (stream.overrun() || (count > 0 && stream.remaining() / kEventRecordSize < count)) {
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        CEventItem event;
        event.kind = getUint8(stream);
        event.code = stream.GetInt16();
        event.flag = getUint8(stream);
        event.delay = stream.GetInt32();
        event.rowRect = toRect(stream.GetInt32x4());
        event.selected = stream.GetInt32();
        event.id = stream.GetInt32();
        loaded.events.push_back(event);
    }
    macro = std::move(loaded);
    return true;
}

void WriteMacroList(const std::vector<std::u16string>& files, DataStream& stream) {
    stream.PutInt32(static_cast<std::int32_t>(files.size()));
    for (const std::u16string& file : files) {
        stream.PutString(file);
    }
}

std::optional<std::vector<std::u16string>> ReadMacroList(DataStream& stream) {
    const std::int32_t count = stream.GetInt32();
    std::vector<std::u16string> files;
    for (std::int32_t i = 0; i < count && !stream.overrun(); ++i) {
        files.push_back(stream.GetString());
    }
    if (stream.overrun()) {
        return std::nullopt;
    }
    return files;
}

std::optional<std::string> MacroListEntryFileName(std::u16string_view entry) {
    const std::size_t separator = entry.find_last_of(u"/\\");
    const std::u16string_view name =
        separator == std::u16string_view::npos ? entry : entry.substr(separator + 1);
    if (name.empty() || name == u"." || name == u"..") {
        return std::nullopt;
    }
    for (const char16_t unit : name) {
        if (isControl(unit)) {
            return std::nullopt;
        }
    }
    return Utf8FromUtf16(name);
}

std::string MacroFileStem(std::u16string_view name) {
    std::string stem = Utf8FromUtf16(name);
    for (char& c : stem) {
        if (c == '/' || c == '\\' || isControl(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    cutAtCharacter(stem, kMaxStemBytes);
    return stem;
}

}  // namespace varneqz

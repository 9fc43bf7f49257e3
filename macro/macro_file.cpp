// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_file.h"

#include "base/little_endian.h"
#include "macro/macro_fields.h"
#include "profile/folders.h"
#include "profile/stream_fields.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// Bytes of a stem, leaving room in a 255-byte file name for ".macro" and the "1"s that make
// clashing names unique.
constexpr std::size_t kMaxStemBytes = 200;

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
void cutAtCharacter(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    std::size_t end = limit;
    // UTF-8 continuation bytes are 10xxxxxx; going back over them puts the cut before a
    // character's first byte. With limit 200 and a three-byte character at 199 to 201, the cut
    // moves to 199.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

}  // namespace

std::filesystem::path MacroFolderIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "Macros";
}

std::filesystem::path MacroFolder() {
    return MacroFolderIn(ProgramDataFolder());
}

void writeMacro(const CMacro& macro, DataStream& stream) {
    // Written and read through the same fields() template in macro_fields.h, which keeps the order
    // of both in step.
    writeFields(macro, stream);
}

bool readMacro(DataStream& stream, CMacro& macro) {
    return readFields(stream, macro);
}

void writeMacroList(const std::vector<std::u16string>& files, DataStream& stream) {
    writeFields(MacroListFile{files}, stream);
}

std::optional<std::vector<std::u16string>> readMacroList(DataStream& stream) {
    // Looks at the count without moving the read position, as readFields must start at it too.
    // Fewer than four bytes count as 0 here and are left for readFields to refuse.
    const std::span<const std::uint8_t> rest(stream.data() + stream.readPosition(),
                                             static_cast<std::size_t>(stream.remaining()));
    MacroListFile list;
    if (readLe<std::int32_t>(rest, 0).value_or(0) < 0 || !readFields(stream, list)) {
        return std::nullopt;
    }
    return std::move(list.files);
}

std::optional<std::string> macroListEntryFileName(std::u16string_view entry) {
    // Either separator counts, whatever the system: "C:\Data/Jump.macro" gives "Jump.macro", and a
    // path ending in one gives no name.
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

std::string macroFileStem(std::u16string_view name) {
    std::string stem = Utf8FromUtf16(name);
    for (char& c : stem) {
        // Works byte by byte: the bytes of a multi-byte UTF-8 character are all 0x80 or more, so
        // none of them matches.
        if (c == '/' || c == '\\' || isControl(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    cutAtCharacter(stem, kMaxStemBytes);
    return stem;
}

}  // namespace varneqz

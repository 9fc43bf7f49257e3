// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/private_profile.h"


#include "base/little_endian.h"
#include "base/regular_file.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// Reads an INI file into a flat list of section, key and value, and answers lookups from it. Load
// reads the bytes, Parse decodes them to UTF-16 and walks the lines, and GetString searches the
// list in file order. A byte-order mark selects UTF-16LE or is skipped for UTF-8; without one the
// bytes count as UTF-8. Lines that fit no rule are passed over, so parsing never fails.
std::u16string decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string text;
        for (std::size_t i = 2; const auto unit = readLe<char16_t>(bytes, i); i += 2) {
            text.push_back(*unit);
        }
        return text;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    return Utf16FromUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view trim(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Removes one matching pair only: "a" in double quotes loses them, while mixed quotes or a lone
// quote stay. Blanks inside the quotes survive because trimming happens earlier.
std::u16string_view unquote(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Folds ASCII letters only; other letters must match exactly.
char16_t foldCase(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

PrivateProfile PrivateProfile::Load(const std::filesystem::path& path) {
    // A file that cannot be read (a folder, a FIFO, far too long for a settings file) holds
    // no values, as a missing one does.
    constexpr std::size_t kLargestSettingsFile = 1024 * 1024;
    return Parse(readRegularFile(path, kLargestSettingsFile).value_or(std::vector<std::uint8_t>{}));
}

PrivateProfile PrivateProfile::Parse(std::span<const std::uint8_t> bytes) {
    PrivateProfile profile;
    const std::u16string text = decode(bytes);
    std::u16string_view rest = text;
    std::u16string section;
    bool inSection = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(u"\r\n");
        const std::u16string_view line = trim(rest.substr(0, end));
        // One break character is dropped at a time, so CR LF leaves an empty line between the two,
        // which is skipped below.
        rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == u';') {
            continue;
        }
        if (line.front() == u'[') {
            const std::size_t close = line.find(u']');
            // For "[Firmware]" the bracket is at 9, which leaves 8 characters from index 1.
            // Without a closing bracket the rest of the line is the name.
            section =
                trim(line.substr(1, close == std::u16string_view::npos ? line.npos : close - 1));
            inSection = true;
            continue;
        }
        // The first "=" splits the line, so "Name=a=b" has the value "a=b". Entries before the
        // first section are dropped.
        const std::size_t equals = line.find(u'=');
        if (!inSection || equals == std::u16string_view::npos) {
            continue;
        }
        profile.entries_.push_back({section, std::u16string(trim(line.substr(0, equals))),
                                    std::u16string(unquote(trim(line.substr(equals + 1))))});
    }
    return profile;
}

std::u16string PrivateProfile::GetString(std::u16string_view section, std::u16string_view key,
                                         std::u16string_view defaultValue) const {
    std::u16string_view value = defaultValue;
    for (const Entry& entry : entries_) {
        if (sameName(entry.section, section) && sameName(entry.key, key)) {
            value = entry.value;
            // The first match wins, even when a section appears twice.
            break;
        }
    }
    // The limit applies to the default value too. CheckFirmwareConfig relies on it to recognise a
    // name that may have been cut.
    return std::u16string(value.substr(0, kBufferSize - 1));
}

}  // namespace varneqz

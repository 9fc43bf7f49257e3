// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/firmware_config.h"

#include <cstdint>
#include <vector>

#include "base/regular_file.h"
#include "profile/text.h"
#include "updater/private_profile.h"

namespace varneqz {

namespace {

// config.ini holds a few lines; anything far larger is not one.
constexpr std::size_t kLargestConfigFile = 64 * 1024;
// Where the bytes that are not UTF-8 are kept, one lone surrogate each.
constexpr char16_t kKeptByteBase = 0xDC00;
// ASCII bytes are well-formed on their own, so only 0x80 to 0xFF are ever kept; added to the base
// they give exactly this range.
constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

// Judges by the first byte alone. A stray continuation byte gives 1 and an impossible lead such as
// 0xFF gives 4; the caller's comparison sorts those out.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// UTF-8 to UTF-16, keeping each byte that does not belong to a well-formed sequence (one
// that encodes back to the same bytes) as a lone surrogate.
std::u16string decodeKeepingBytes(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view sequence =
            text.substr(i, utf8SequenceLength(static_cast<unsigned char>(text[i])));
        const std::u16string decoded = Utf16FromUtf8(sequence);
        if (Utf8FromUtf16(decoded) == sequence) {
            out += decoded;
            i += sequence.size();
        } else {
            // Only the first byte is kept and the rest is judged anew. For E9 2E 62 the three
            // bytes do not come back the same, so E9 becomes 0xDCE9, and "." and "b" then decode
            // as themselves.
            out.push_back(
                static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(text[i])));
            ++i;
        }
    }
    return out;
}

// The file's text as UTF-16LE with its byte-order mark, which the profile reader takes as it
// is, so the kept bytes survive the reading.
std::vector<std::uint8_t> asUtf16Le(std::vector<std::uint8_t> bytes) {
    // Text already in UTF-16LE passes through untouched.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return bytes;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A mark left in place would stand before the first "[", and the reader would not see that
    // line as a section.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::uint8_t> out{0xFF, 0xFE};
    for (const char16_t unit : decodeKeepingBytes(text)) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

bool leavesFolder(std::u16string_view name) {
    if (name.starts_with(u'/')) {
        return true;
    }
    // Whole components are compared, so "fw/.." is caught but "a..b" is not. `end` is capped at
    // the size, and the step past it ends the loop after the last component.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find(u'/', start), name.size());
        if (name.substr(start, end - start) == u"..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

FirmwareConfig ReadFirmwareConfig(const std::filesystem::path& configFile) {
    // A file that is missing, unreadable or over the limit is parsed as an empty one, so both
    // values fall back to GetString's default.
    const PrivateProfile ini = PrivateProfile::Parse(asUtf16Le(
        readRegularFile(configFile, kLargestConfigFile).value_or(std::vector<std::uint8_t>{})));
    return {ini.GetString(u"Firmware", u"Name"), ini.GetString(u"Firmware", u"Version")};
}

ConfigProblem CheckFirmwareConfig(const FirmwareConfig& config) {
    // GetString returns at most `kBufferSize - 1` characters, so a name of that length may be a
    // cut one. This comes first because the later tests would judge the cut text.
    if (config.name.size() >= PrivateProfile::kBufferSize - 1) {
        return ConfigProblem::kNameTooLong;
    }
    if (leavesFolder(config.name)) {
        return ConfigProblem::kNameLeavesFolder;
    }
    // "fw_1.09.bin" with version "1.09" is found at 3 and passes. Only the first occurrence
    // counts, so "1.09_1.09.bin" is found at 0 and fails.
    const std::size_t position = config.name.find(config.version);
    if (position == std::u16string::npos || position < 1) {
        return ConfigProblem::kVersionNotInName;
    }
    return ConfigProblem::kNone;
}

bool IsUsableConfig(const FirmwareConfig& config) {
    return CheckFirmwareConfig(config) == ConfigProblem::kNone;
}

std::string_view ConfigProblemText(ConfigProblem problem) {
    switch (problem) {
        case ConfigProblem::kNone:
            return {};
        case ConfigProblem::kVersionNotInName:
            return "config.ini names no firmware file carrying its version";
        case ConfigProblem::kNameLeavesFolder:
            return "config.ini names a firmware file outside its own folder";
        case ConfigProblem::kNameTooLong:
            return "config.ini names a firmware file too long for its 260-character buffer";
    }
    return {};
}

std::filesystem::path FirmwareFilePath(const std::filesystem::path& folder,
                                       std::u16string_view name) {
    // With an empty folder the separator added next would make the path absolute; "." keeps it
    // relative to the current folder.
    std::string native = folder.empty() ? std::string(".") : folder.native();
    native += '/';
    std::size_t runStart = 0;
    // The loop runs one step past the end to write the last run. For "a", 0xDCE9, ".bin" it writes
    // "a" and the byte E9 at index 1, then ".bin" at index 6.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const bool kept = i < name.size() && name[i] >= kFirstKeptByte && name[i] <= kLastKeptByte;
        if (i == name.size() || kept) {
            native += Utf8FromUtf16(name.substr(runStart, i - runStart));
            runStart = i + 1;
        }
        if (kept) {
            native.push_back(static_cast<char>(name[i] - kKeptByteBase));
        }
    }
    return std::filesystem::path(native);
}

}  // namespace varneqz

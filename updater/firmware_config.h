// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varneqz {

// What config.ini says about the firmware: section "Firmware", keys "Name" (the image's file
// name, relative to the folder of config.ini) and "Version" (the version text it carries).
// Bytes of the file that are not well-formed UTF-8 stay in `name` as the lone surrogates
// U+DC80-U+DCFF, so a file name in another encoding still reaches the file system unchanged.
struct FirmwareConfig {
    std::u16string name;
    std::u16string version;
};

FirmwareConfig ReadFirmwareConfig(const std::filesystem::path& configFile);

// Why a config.ini names no file the updater may load.
enum class ConfigProblem {
    kNone,
    // The whole version must first occur inside the name after its first character: an
    // empty version, a version not in the name and a name that begins with it all fail.
    kVersionNotInName,
    // An absolute name, or one with a ".." component, would read an image outside the folder
    // of config.ini.
    kNameLeavesFolder,
    // The name fills the 260-character buffer it is read into, so it may have been cut and
    // then name another file.
    kNameTooLong,
};

ConfigProblem CheckFirmwareConfig(const FirmwareConfig& config);
bool IsUsableConfig(const FirmwareConfig& config);
// A line for the user: what is wrong with config.ini; empty for kNone.
std::string_view ConfigProblemText(ConfigProblem problem);

// The image file config.ini names: its folder, a separator and the name as written, with the
// bytes kept in the name passed through as they were.
std::filesystem::path FirmwareFilePath(const std::filesystem::path& folder,
                                       std::u16string_view name);

}  // namespace varneqz

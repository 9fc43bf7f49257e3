#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varneqz {

// What config.ini says about the firmware: section "Firmware", keys "Name" (the image's file
// name, relative to the folder of config.ini) and "Version" (the version text it carries).
struct FirmwareConfig {
    std::u16string name;
    std::u16string version;
};

FirmwareConfig ReadFirmwareConfig(const std::filesystem::path& configFile);

// Usable when the first occurrence of the whole version inside the name starts after the
// name's first character: an empty version, a version not in the name and a name that
// begins with the version are all unusable.
bool IsUsableConfig(const FirmwareConfig& config);

// The image file config.ini names: its folder, a separator and the name as written, so an
// absolute name still stays below that folder.
std::filesystem::path FirmwareFilePath(const std::filesystem::path& folder,
                                       std::u16string_view name);

}  // namespace varneqz

#include "updater/firmware_config.h"

#include "profile/text.h"
#include "updater/private_profile.h"

namespace varneqz {

FirmwareConfig ReadFirmwareConfig(const std::filesystem::path& configFile) {
    const PrivateProfile ini = PrivateProfile::Load(configFile);
    return {ini.GetString(u"Firmware", u"Name"), ini.GetString(u"Firmware", u"Version")};
}

bool IsUsableConfig(const FirmwareConfig& config) {
    const std::size_t position = config.name.find(config.version);
    return position != std::u16string::npos && position >= 1;
}

std::filesystem::path FirmwareFilePath(const std::filesystem::path& folder,
                                       std::u16string_view name) {
    const std::string base = folder.empty() ? std::string(".") : folder.native();
    return std::filesystem::path(base + "/" + Utf8FromUtf16(name));
}

}  // namespace varneqz

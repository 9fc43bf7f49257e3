// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "updater/firmware_config.h"
#include "updater/private_profile.h"

// Any bytes as config.ini: values fit the 260-character buffer, names match without regard
// to case, and a name found usable carries its version and names a file inside the folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varneqz;
    const PrivateProfile ini = PrivateProfile::Parse(std::span(data, size));
    const FirmwareConfig config{ini.GetString(u"Firmware", u"Name"),
                                ini.GetString(u"Firmware", u"Version")};
    if (config.name.size() >= PrivateProfile::kBufferSize ||
        config.version.size() >= PrivateProfile::kBufferSize) {
        std::abort();
    }
    if (ini.GetString(u"FIRMWARE", u"nAmE") != config.name) {
        std::abort();
    }
    const std::size_t at = config.name.find(config.version);
    const bool versionInside = !config.version.empty() && at != 0 && at != config.name.npos;
    if (IsUsableConfig(config)) {
        // A usable name carries its version, was not cut, and its path stays in the folder.
        const std::string path = FirmwareFilePath("/upd", config.name).lexically_normal();
        if (!versionInside || config.name.size() >= PrivateProfile::kBufferSize - 1 ||
            !path.starts_with("/upd/") || path.size() <= 5) {
            std::abort();
        }
    }
    return 0;
}

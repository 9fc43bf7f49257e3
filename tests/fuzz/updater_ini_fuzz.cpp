#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "updater/firmware_config.h"
#include "updater/private_profile.h"

// Any bytes as config.ini: values fit the 260-character buffer, names match without regard
// to case, and the usability rule holds for what was read.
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
    if (IsUsableConfig(config) != (!config.version.empty() && at != 0 && at != config.name.npos)) {
        std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/device_ids.h"

#include <cstdio>

namespace varneqz::cli {

// Formats 16-bit ids as fixed-width upper-case hex, so 0x2C4 gives "02C4", and joins a pair with a
// colon.
std::string HexId(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", id);
    return text;
}

std::string DeviceIdText(std::uint16_t vendorId, std::uint16_t productId) {
    return HexId(vendorId) + ":" + HexId(productId);
}

}  // namespace varneqz::cli

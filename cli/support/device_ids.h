// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace varneqz::cli {

// A vendor, product, usage page or usage id as four upper-case hex digits, "3E5A".
std::string HexId(std::uint16_t id);

// "3E5A:2C41".
std::string DeviceIdText(std::uint16_t vendorId, std::uint16_t productId);

}  // namespace varneqz::cli

// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/interface_name.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace varneqz {

namespace {

constexpr std::size_t kGroupLength = 4;
// Four groups and the three dashes between them: 19 characters.
constexpr std::size_t kNameLength = 4 * kGroupLength + 3;

// Builds the value digit by digit: "2C41" goes 2, 44, 708, 11329. Lower-case digits are refused,
// so an id has just one accepted spelling. The caller passes four digits, which cannot overflow 16
// bits.
std::optional<std::uint16_t> parseGroup(std::string_view group) {
    std::uint16_t value = 0;
    for (const char c : group) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

}  // namespace

std::string InterfaceName(const HidInterfaceInfo& info) {
    char name[kNameLength + 1];
    std::snprintf(name, sizeof name, "%04X-%04X-%04X-%04X", info.vendorId, info.productId,
                  info.usagePage, info.usage);
    return name;
}

std::optional<HidInterfaceInfo> ParseInterfaceName(std::string_view name) {
    // The exact length is settled first, which keeps every index and substr below within the name.
    if (name.size() != kNameLength) {
        return std::nullopt;
    }
    std::array<std::uint16_t, 4> values{};
    for (std::size_t group = 0; group < values.size(); ++group) {
        // Groups start at 0, 5, 10 and 15, so the dashes checked next sit at 4, 9 and 14.
        const std::size_t at = group * (kGroupLength + 1);
        if (group > 0 && name[at - 1] != '-') {
            return std::nullopt;
        }
        const auto value = parseGroup(name.substr(at, kGroupLength));
        if (!value) {
            return std::nullopt;
        }
        values[group] = *value;
    }
    return HidInterfaceInfo{"", values[0], values[1], values[2], values[3]};
}

}  // namespace varneqz

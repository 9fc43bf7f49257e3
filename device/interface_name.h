// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device/hid_backend.h"

namespace varneqz {

// A virtual interface's name: vendor id, product id, usage page and usage as four-digit
// upper-case hex, e.g. "3E5A-2C41-FF01-0002". Sockets and in-process paths are named so.
std::string InterfaceName(const HidInterfaceInfo& info);

// The ids in such a name (path left empty); nothing for any other text.
std::optional<HidInterfaceInfo> ParseInterfaceName(std::string_view name);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace varneqz {

// `text`, a desktop configuration file of "[Group]" lines and "Key=Value" lines (KDE's
// kdeglobals), with `key` in `group` set to `value`. Every other byte stays as it was:
// each "key=" line of the group (in every section headed [group]) gets the new value, and
// when the group has none the entry is added at the end of the group's last section, or a
// new section is appended. A key with a suffix ("Key[de]", "Key[$i]") is another key.
std::string withConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                            std::string_view value);

}  // namespace varneqz

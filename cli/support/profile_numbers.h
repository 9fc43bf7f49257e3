// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "profile/profile_values.h"

namespace varneqz::cli {

// "1-5", for messages.
QString ProfileNumbersText();

// The mouse's index (0-4) of the profile that `text` numbers; none when it numbers none.
std::optional<std::uint8_t> ProfileIndex(const QString& text);

}  // namespace varneqz::cli

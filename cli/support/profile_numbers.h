#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "profile/profile_record.h"
#include "profile/profile_values.h"

namespace varneqz::cli {

// The numbers a user types for a profile, wherever one is typed: 1 to 5, as the main
// window's profile buttons count them. The mouse and the record's slotIndex count from 0.
inline constexpr ValueRange kProfileNumbers{1, static_cast<int>(kProfileCount)};

// "1-5", for messages.
QString ProfileNumbersText();

// The mouse's index (0-4) of the profile that `text` numbers; none when it numbers none.
std::optional<std::uint8_t> ProfileIndex(const QString& text);

}  // namespace varneqz::cli

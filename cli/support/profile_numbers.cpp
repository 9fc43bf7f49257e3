// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/profile_numbers.h"

namespace varneqz::cli {

QString ProfileNumbersText() {
    return QStringLiteral("%1-%2").arg(kProfileNumbers.minimum).arg(kProfileNumbers.maximum);
}

std::optional<std::uint8_t> ProfileIndex(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || !kProfileNumbers.contains(number)) {
        return std::nullopt;
    }
    // The check above keeps the difference within the type, so the cast loses nothing: "3" gives
    // index 2.
    return static_cast<std::uint8_t>(number - kProfileNumbers.minimum);
}

}  // namespace varneqz::cli

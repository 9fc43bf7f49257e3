// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>

namespace varneqz {

// Where the updater writes its log lines. Messages and prefixes are plain text, never formats.
class UpdateLog {
public:
    virtual ~UpdateLog() = default;
    // One line: the prefix in brackets when it is not empty, then the message.
    virtual void write(std::u16string_view prefix, std::u16string_view message) = 0;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace varneqz::cli {

// Standard error as the flash command writes it: lines, and a block counter that a terminal
// redraws in place as a bar while anything else gets plain lines, one per tenth. Two threads
// write to it: the update and the interrupt watch.
class FlashConsole {
public:
    FlashConsole();

    void line(const std::string& text);
    void progress(std::int32_t sent, std::int32_t count);

private:
    void endBar();

    std::mutex mutex_;
    const bool terminal_;
    bool barShown_ = false;
    int lastTenth_ = -1;
};

}  // namespace varneqz::cli

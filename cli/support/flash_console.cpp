// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/flash_console.h"

#include <unistd.h>

#include <cstdio>

namespace varneqz::cli {

namespace {

// Writes messages and transfer progress to standard error, under one mutex so that threads do not
// mix their output. On a terminal the bar is redrawn over itself, and line() ends it first so that
// a message starts on a fresh line. Elsewhere a progress line appears only when the tenth changes.
constexpr int kBarWidth = 40;

}  // namespace

FlashConsole::FlashConsole() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void FlashConsole::line(const std::string& text) {
    const std::lock_guard lock(mutex_);
    endBar();
    std::fprintf(stderr, "%s\n", text.c_str());
}

void FlashConsole::progress(std::int32_t sent, std::int32_t count) {
    if (count <= 0) {
        return;
    }
    const std::lock_guard lock(mutex_);
    // Widened because 100 * sent can overflow 32 bits. 150 of 400 blocks give 37 percent, drawn as
    // 14 '#' and 26 dots.
    const int percent = static_cast<int>(100 * static_cast<std::int64_t>(sent) / count);
    if (terminal_) {
        const int filled = percent * kBarWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%% (%d/%d blocks)", std::string(filled, '#').c_str(),
                     std::string(kBarWidth - filled, '.').c_str(), percent, sent, count);
        barShown_ = true;
    } else if (percent / 10 != lastTenth_) {
        lastTenth_ = percent / 10;
        std::fprintf(stderr, "Sent %d of %d blocks (%d%%)\n", sent, count, percent);
    }
    std::fflush(stderr);
}

// The caller must already hold mutex_.
void FlashConsole::endBar() {
    if (barShown_) {
        std::fputc('\n', stderr);
        barShown_ = false;
    }
}

}  // namespace varneqz::cli

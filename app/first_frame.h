// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

namespace varneqz {

// Runs `action` once, after `window` has painted its first frame, so that work the first frame
// does not need no longer holds it up; or after `latest`, when the window has not been painted
// by then (a window mapped under others may get no paint at all).
void RunAfterFirstFrame(QWidget& window, std::chrono::milliseconds latest,
                        std::function<void()> action);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "updater/updater_screen.h"

namespace varneqz {

// What the flow found and did, set together with its screens; 0 until then.
enum class UpdateState : std::int8_t {
    kNone = 0,
    // The image is older than the mouse's firmware (screen 04), or newer (screen 05).
    kImageOlder = 4,
    kImageNewer = 5,
    // The transfer completed (screen 07).
    kCompleted = 7,
};

// Only the two comparisons that found another version let OK start the update; a failure
// (screen 06) sets kNone again.
constexpr bool offersUpdate(UpdateState state) {
    return state == UpdateState::kImageOlder || state == UpdateState::kImageNewer;
}

// The steps of an update, announced as each starts. The window shows only its screens; the
// command line names each step, since the restart and the search take seconds without a bar.
enum class UpdatePhase {
    kCheckingImage,
    kRestartingMouse,
    kWaitingForBootloader,
    kSendingBlocks,
    // The bootloader checks the whole image's sum.
    kVerifying,
    // The bootloader has the image; the mouse restarts into it.
    kRestarting,
};

// What the update flow tells whoever shows it: the updater window, the command line, a test.
// The worker calls it from its own thread; an implementation that draws hands the calls over
// to its user-interface thread.
class UpdaterView {
public:
    virtual ~UpdaterView() = default;
    virtual void showScreen(UpdaterScreen screen) = 0;
    virtual void setUpdateState(UpdateState state) = 0;
    // The progress of the transfer: 2 at its start, then 100 * i / blocks + 2 after block i
    // (101 after the last of 120 blocks; a bar clamps it).
    virtual void setProgress(int position) = 0;
    // Texts of the mouse's and the file's version fields, set before the screens that show
    // them.
    virtual void setMouseVersionText(const std::u16string& text) = 0;
    virtual void setFileVersionText(const std::u16string& text) = 0;
    // The notice before the long search for the bootloader; returns once it was dismissed.
    virtual void noticeBootloaderSearch() = 0;
    virtual void beginPhase(UpdatePhase) {}
    // After each block the bootloader took: `sent` of `count`, so the last call has both equal.
    virtual void blockSent(std::int32_t /*sent*/, std::int32_t /*count*/) {}
};

}  // namespace varneqz

#pragma once

#include <string>

#include "updater/updater_screen.h"

namespace varneqz {

// What the update flow tells whoever shows it: the updater window, the command line, a test.
// The worker calls it from its own thread; an implementation that draws hands the calls over
// to its user-interface thread.
class UpdaterView {
public:
    virtual ~UpdaterView() = default;
    virtual void showScreen(UpdaterScreen screen) = 0;
    // 4: the image is older than the mouse's firmware, 5: newer (both let OK start the
    // update), 0 after a failure, 7 after a completed transfer.
    virtual void setUpdateState(int state) = 0;
    // The progress of the transfer: 2 at its start, then 100 * i / blocks + 2 after block i
    // (101 after the last of 120 blocks; a bar clamps it).
    virtual void setProgress(int position) = 0;
    // Texts of the mouse's and the file's version fields, set before the screens that show
    // them.
    virtual void setMouseVersionText(const std::u16string& text) = 0;
    virtual void setFileVersionText(const std::u16string& text) = 0;
    // The notice before the long search for the bootloader; returns once it was dismissed.
    virtual void noticeBootloaderSearch() = 0;
};

}  // namespace varneqz

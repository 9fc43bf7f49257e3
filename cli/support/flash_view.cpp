// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/flash_view.h"

#include "profile/text.h"

namespace varneqz::cli {

// Turns the updater's callbacks into console lines and remembers the latest screen, phase and
// versions for the queries in the header. showScreen quotes mouse_ and file_ as they stand, so the
// version setters must run before the screens that name a version. beginPhase also steers the
// interrupt deferral, which is armed before the steps that must not be broken off and disarmed
// once the mouse restarts into its new firmware.
void FlashView::showScreen(UpdaterScreen screen) {
    lastScreen_ = screen;
    switch (screen) {
        case UpdaterScreen::kFirmwareIncorrect:
            console_.line("Firmware incorrect: the firmware file cannot be used.");
            break;
        case UpdaterScreen::kCanNotFind:
            console_.line("Can not find: neither the VARNE QZ mouse nor its bootloader answers.");
            break;
        case UpdaterScreen::kFirmwareUpToDate:
            console_.line("Firmware up to date: the mouse already runs " + mouse_ + ".");
            break;
        case UpdaterScreen::kFirmwareNewer:
            console_.line("The mouse runs " + mouse_ + ", newer than the file's " + file_ + ".");
            break;
        case UpdaterScreen::kUpdateFirmware:
            console_.line("Updating the mouse from " + mouse_ + " to " + file_ + ".");
            break;
        case UpdaterScreen::kEncounteredProblem:
            console_.line("Encountered problem: the update failed.");
            break;
        case UpdaterScreen::kUpdateCompleted:
            console_.line("Update completed.");
            break;
        case UpdaterScreen::kSuccessfullyUpdate:
            console_.line("Successfully updated: the mouse runs " + mouse_ + ".");
            break;
        case UpdaterScreen::kFirmwareUpdate:
            console_.line("Transferring the firmware; do not unplug the mouse.");
            break;
        // These print nothing but still replace lastScreen_, so upToDate() turns false after them.
        case UpdaterScreen::kComplete:
        case UpdaterScreen::kPleaseExit:
            break;
    }
    if (screen == UpdaterScreen::kFirmwareIncorrect ||
        screen == UpdaterScreen::kEncounteredProblem || screen == UpdaterScreen::kCanNotFind) {
        console_.line("Details are in " + logPath_.string());
    }
}

// The same text serves as the old version in kUpdateFirmware and the running one in
// kSuccessfullyUpdate, so it has to be set again between the two.
void FlashView::setMouseVersionText(const std::u16string& text) {
    mouse_ = Utf8FromUtf16(text);
}

void FlashView::setFileVersionText(const std::u16string& text) {
    file_ = Utf8FromUtf16(text);
}

void FlashView::noticeBootloaderSearch() {
    console_.line(
        "VARNE QZ Firmware Updater Software is trying to find the bootloader device, this may "
        "take several minutes");
}

void FlashView::beginPhase(UpdatePhase phase) {
    // Stored before anything is printed; inBootloader() is answered from it.
    phase_ = phase;
    switch (phase) {
        case UpdatePhase::kCheckingImage:
            console_.line("Checking the image.");
            break;
        case UpdatePhase::kRestartingMouse:
            // Armed before the message, so an interrupt that arrives once the line is visible is
            // already deferred.
            deferral_.arm();
            console_.line("Restarting the mouse into its bootloader.");
            break;
        case UpdatePhase::kWaitingForBootloader:
            console_.line("Waiting for the bootloader (about 12 seconds).");
            break;
        case UpdatePhase::kSendingBlocks:
            // Covers an update that reaches this phase without kRestartingMouse; if the deferral
            // is already armed, arm() returns at once.
            deferral_.arm();
            console_.line("Sending the image to the bootloader.");
            break;
        case UpdatePhase::kVerifying:
            console_.line("Verifying: the bootloader checks the whole image.");
            break;
        case UpdatePhase::kRestarting:
            // From here an interrupt has its usual effect again. kVerifying leaves the deferral as
            // it is, so the check of the image is still covered.
            deferral_.disarm();
            console_.line("Restarting the mouse into its new firmware.");
            break;
    }
}

}  // namespace varneqz::cli

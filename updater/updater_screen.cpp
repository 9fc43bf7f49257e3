/*
 * Turns a screen number into fixed text: kFirmwareIncorrect (1) gives the middle part of "01
 * Firmware incorrect Normal.bmp".
 */
#include "updater/updater_screen.h"

namespace varneqz {

// The views point at string literals, so they stay valid for the whole run.
std::string_view ScreenName(UpdaterScreen screen) {
    switch (screen) {
        case UpdaterScreen::kFirmwareIncorrect:
            return "Firmware incorrect";
        case UpdaterScreen::kCanNotFind:
            return "Can not find";
        case UpdaterScreen::kFirmwareUpToDate:
            return "Firmware up to date";
        case UpdaterScreen::kFirmwareNewer:
            return "Firmware Newer";
        case UpdaterScreen::kUpdateFirmware:
            return "Update firmware";
        case UpdaterScreen::kEncounteredProblem:
            return "encountered problem";
        case UpdaterScreen::kUpdateCompleted:
            return "Update Completed";
        case UpdaterScreen::kComplete:
            return "Complete";
        case UpdaterScreen::kSuccessfullyUpdate:
            return "Successfully update";
        case UpdaterScreen::kFirmwareUpdate:
            return "Firmware update";
        case UpdaterScreen::kPleaseExit:
            return "Please exit";
    }
    // Reached only by a value outside 1 to 11; without a default, compilers can warn about an
    // enumerator lacking a case.
    return {};
}

}  // namespace varneqz

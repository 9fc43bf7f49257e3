#pragma once

#include <string_view>

namespace varneqz {

// The updater's screens by number; each is one full-window picture whose file names carry
// the number and the name below.
enum class UpdaterScreen {
    kFirmwareIncorrect = 1,
    kCanNotFind = 2,
    kFirmwareUpToDate = 3,
    kFirmwareNewer = 4,
    kUpdateFirmware = 5,
    kEncounteredProblem = 6,
    kUpdateCompleted = 7,
    kComplete = 8,
    kSuccessfullyUpdate = 9,
    kFirmwareUpdate = 10,
    kPleaseExit = 11,
};

// "Firmware incorrect", "Can not find", ... as in the picture file names.
std::string_view ScreenName(UpdaterScreen screen);

}  // namespace varneqz

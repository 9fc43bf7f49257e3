// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// The updater's screens by number; each is one full-window picture whose file names begin
// with that number ("01 Firmware incorrect Normal.bmp").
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

}  // namespace varneqz

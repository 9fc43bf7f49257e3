// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/set_aside.h"

namespace varneqz {

// What the program found at start among its saved files that it could not use.
struct StartReport {
    // The program data folder the paths below are shown relative to.
    std::filesystem::path dataFolder;
    // Where the files that could not be read were moved.
    std::filesystem::path setAsideFolder;
    // Each file that could not be read, and where it went.
    std::vector<SetAsideFile> setAside;
    // Entries of macroList.dat that named a file that is not there.
    std::vector<std::u16string> missingMacros;
    // The macros were taken from the folder's .macro files, as macroList.dat was not there or
    // could not be read.
    bool macrosAdopted = false;

    bool empty() const { return setAside.empty() && missingMacros.empty() && !macrosAdopted; }
};

// The one message the window shows about it (empty when there is nothing to tell): what could
// not be read, and where it was put.
std::u16string startMessage(const StartReport& report);

}  // namespace varneqz

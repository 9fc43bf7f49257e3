// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/run_program.h"

namespace varneqz {

// Runs `NOUN show IN` and feeds what it printed to `NOUN write --json ... --out OUT
// WRITEOPTIONS`, through `cli` (the command line's arguments in, its result out). The result
// of the show when it failed, otherwise that of the write.
inline ProgramResult showThenWrite(const std::function<ProgramResult(const std::string&)>& cli,
                                   const std::string& noun, const std::filesystem::path& in,
                                   const std::filesystem::path& out,
                                   const std::string& writeOptions = "") {
    const ProgramResult shown = cli(noun + " show '" + in.string() + "'");
    if (shown.exitCode != 0) {
        return shown;
    }
    const std::filesystem::path json = out.parent_path() / "shown.json";
    std::ofstream(json, std::ios::binary) << shown.out;
    return cli(noun + " write --json '" + json.string() + "' --out '" + out.string() + "'" +
               writeOptions);
}

}  // namespace varneqz

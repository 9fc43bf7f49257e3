// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz-cli when the file system refuses a save: the file and the system's reason go to
// standard error, the command fails, and nothing of the save is left behind.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/macro/macro_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// Files may grow to 512 bytes (one block) and no further, as on a full disk; a write beyond
// that fails with EFBIG instead of ending the program.
const std::string kSmallFilesOnly = "ulimit -f 1; trap '' XFSZ; ";

// A macro of 40 key presses, whose file passes 512 bytes.
CMacro largeMacro() {
    CMacro macro;
    macro.id = 16;
    macro.name = u"Big";
    for (std::int32_t id = 1; id <= 40; ++id) {
        macro.events.push_back(event(1, 0x41, 0, 10));
        macro.events.back().id = id;
    }
    return macro;
}

std::string largeMacroJson() {
    std::string events;
    for (int press = 0; press < 40; ++press) {
        events += std::string(press == 0 ? "" : ", ") +
                  R"({"kind": 1, "code": 65, "flag": 0, "delay": 10})";
    }
    return R"({"name": "Big", "id": 16, "events": [)" + events + "]}";
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(entry.path().lexically_relative(folder).string());
        }
    }
    return files;
}

TEST(RefusedSaveCli, SaysWhichFileAndWhy) {
    TempFolder in;
    const std::vector<std::uint8_t> large = macroBytes(largeMacro());
    ASSERT_GT(large.size(), 512U);
    std::ofstream(in.path() / "Big.macro", std::ios::binary)
        .write(reinterpret_cast<const char*>(large.data()),
               static_cast<std::streamsize>(large.size()));
    std::ofstream(in.path() / "Big.json") << largeMacroJson();
    std::ofstream(in.path() / "Desk.json") << R"({"name": "Desk"})";
    // As long as a name may be: the temporary file's name beside it is longer.
    const std::string longest(255, 'n');

    struct Case {
        std::string prefix;
        std::string arguments;  // OUT stands for the output folder
        std::string target;     // what standard error names, inside the output folder
        std::string why;
    };
    const Case cases[] = {
        {kSmallFilesOnly,
         "macro write --json " + quoted(in.path() / "Big.json") + " --out OUT/Big.macro",
         "Big.macro", "File too large"},
        {"", "profile write --json " + quoted(in.path() / "Desk.json") + " --out OUT/" + longest,
         longest, "File name too long"},
        {kSmallFilesOnly, "macro add " + quoted(in.path() / "Big.macro") + " --library OUT/Macros",
         "Macros", "Big.macro: File too large"},
    };
    for (const Case& c : cases) {
        TempFolder out;
        TempFolder scratch;
        std::string arguments = c.arguments;
        for (std::size_t at = arguments.find("OUT"); at != std::string::npos;
             at = arguments.find("OUT")) {
            arguments.replace(at, 3, quoted(out.path()));
        }
        const ProgramResult result =
            runProgram(c.prefix + VARNEQZ_CLI + " " + arguments, scratch.path());
        EXPECT_EQ(result.exitCode, 1) << arguments;
        EXPECT_EQ(result.err,
                  "varneqz-cli: " + (out.path() / c.target).string() + ": " + c.why + "\n");
        EXPECT_EQ(filesUnder(out.path()), std::vector<std::string>{}) << arguments;
    }
}

}  // namespace
}  // namespace varneqz

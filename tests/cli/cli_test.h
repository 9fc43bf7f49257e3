// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {

// varneqz-cli run on files of a folder of the test's own.
class CliTest : public ::testing::Test {
protected:
    ProgramResult cli(const std::string& arguments) {
        return runProgram(std::string(VARNEQZ_CLI) + " " + arguments, scratch_.path());
    }
    std::filesystem::path at(const std::string& name) const { return folder_.path() / name; }
    // The file's path, quoted for the command line.
    std::string path(const std::string& name) const { return "'" + at(name).string() + "'"; }
    // Writes the file and returns its path, quoted for the command line.
    std::string file(const std::string& name, const std::string& content) const {
        std::ofstream(at(name), std::ios::binary) << content;
        return path(name);
    }

    TempFolder folder_;
    TempFolder scratch_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace varneqz {

// Runs a command line through the shell and gathers its exit code and both output streams into one
// value, by way of two files read back after the command has ended.
struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a shell command line with its output captured in files of `scratch`.
inline ProgramResult runProgram(const std::string& commandLine,
                                const std::filesystem::path& scratch) {
    const auto out = scratch / "stdout.txt";
    const auto err = scratch / "stderr.txt";
    // The single quotes keep a scratch path with spaces in one piece for the shell.
    const std::string full = commandLine + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(full.c_str());
    ProgramResult result;
    // system() gives a wait status, not an exit code: exit 3 arrives as 768 and is unpacked to 3
    // here. A shell ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readWholeFile(out);
    result.err = readWholeFile(err);
    return result;
}

}  // namespace varneqz

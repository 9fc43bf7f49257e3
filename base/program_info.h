#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varneqz {

// The version of VARNE QZ. The main window and the support page show it, every program's
// --version prints it, and the build takes its package version from this line.
inline constexpr char16_t kSoftwareVersionText[] = u"1.22";

// What --version prints: "varneqz-cli (VARNE QZ) 1.22".
std::string VersionLine(std::string_view program);

// For a program without options of its own: when the command line asks for --help (or -h) or
// --version, prints `usage` or the version line on standard output and returns the exit
// code, 0; none otherwise. Runs before any window exists, so it needs no display.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                                       std::string_view usage);

}  // namespace varneqz

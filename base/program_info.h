// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varneqz {

// The version of VARNE QZ. The main window and the support page show it, every program's
// --version prints it, and the build takes its package version from this line.
inline constexpr char16_t kSoftwareVersionText[] = u"1.22";

// What --version prints: "varneqz-cli (VARNE QZ) 1.22".
std::string VersionLine(std::string_view program);

// The command line, as every program of the suite reads it: "--name VALUE" and "--name=VALUE"
// give an option its value, "-h" is --help and "-V" is --version, and after "--" every word is
// an operand, even one that starts with a dash. A value is never taken from a word that is
// itself an option, so "--out --force" lacks its value rather than naming a file "--force"
// ("--out=--force" does). An empty value is none. "-" alone, and any other word with one
// dash, is an operand or a value: standard input, or a negative number.

inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kVersionOption = "--version";

// An option a program takes.
struct OptionSpec {
    std::string name;  // "--slot"
    bool takesValue = false;
};

struct GivenOption {
    std::string name;
    std::string value;  // empty for an option without a value
};

struct CommandLineProblem {
    enum class Kind { kUnknownOption, kMissingValue, kUnexpectedValue };
    Kind kind;
    // As typed, without its "=VALUE".
    std::string option;
};

struct CommandLine {
    // In the order given.
    std::vector<GivenOption> options;
    std::vector<std::string> operands;
    // The first word that breaks the rules; the words after it are read all the same, so
    // that a --help among them can still be answered.
    std::optional<CommandLineProblem> problem;

    bool has(std::string_view name) const;
    // The value of the last `name` given; null when none was.
    const std::string* value(std::string_view name) const;
};

CommandLine ReadCommandLine(std::span<const std::string> words,
                            std::span<const OptionSpec> options);

// "unknown option '--verbose'", "option '--seconds' needs a value",
// "option '--force' takes no value".
std::string ProblemText(const CommandLineProblem& problem);

// For a program without options of its own: when the command line asks for --help (or -h) or
// --version (or -V), prints `usage` or the version line on standard output and returns the
// exit code, 0; none otherwise. Other words are left to the toolkit. Runs before any window
// exists, so it needs no display.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                                       std::string_view usage);

}  // namespace varneqz

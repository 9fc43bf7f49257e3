// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/program_info.h"

#include <algorithm>
#include <cstdio>

namespace varneqz {

namespace {

// Splits a program's words into options and operands against the list of options it takes, and
// answers help and version requests from the same reading. Each option is stored under its long
// name, so the queries on the result must ask for "--help", not "-h". A broken rule does not stop
// the reading; it is kept in the result, to be put into words separately.
constexpr std::string_view kEndOfOptions = "--";

// Also decides whether the next word may serve as a value, so a short option added here is no
// longer taken as one. It needs its long name in longName too.
bool isOption(std::string_view word) {
    return word == "-h" || word == "-V" || (word.starts_with("--") && word != kEndOfOptions);
}

// The long name a word of an option stands for: "-V" is "--version", "--out=x" is "--out".
std::string_view longName(std::string_view word) {
    if (word == "-h") {
        return kHelpOption;
    }
    if (word == "-V") {
        return kVersionOption;
    }
    return word.substr(0, word.find('='));
}

// The result points into the caller's list and lasts no longer than that.
const OptionSpec* findSpec(std::span<const OptionSpec> options, std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const OptionSpec& spec) { return spec.name == name; });
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

std::string VersionLine(std::string_view program) {
    std::string line(program);
    line += " (VARNE QZ) ";
    // The version is plain ASCII, so each code unit is one character.
    for (const char16_t unit : std::u16string_view(kSoftwareVersionText)) {
        line += static_cast<char>(unit);
    }
    return line;
}

bool CommandLine::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const GivenOption& option) { return option.name == name; });
}

// An option that takes no value gives a pointer to an empty string, so null means only that the
// name was not given. The pointer refers into `options` and is good until that vector changes.
const std::string* CommandLine::value(std::string_view name) const {
    const auto last =
        std::find_if(options.rbegin(), options.rend(),
                     [name](const GivenOption& option) { return option.name == name; });
    return last == options.rend() ? nullptr : &last->value;
}

CommandLine ReadCommandLine(std::span<const std::string> words,
                            std::span<const OptionSpec> options) {
    CommandLine line;
    const auto note = [&line](CommandLineProblem::Kind kind, std::string_view option) {
        if (!line.problem) {
            line.problem = CommandLineProblem{kind, std::string(option)};
        }
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == kEndOfOptions) {
            line.operands.insert(line.operands.end(), words.begin() + static_cast<long>(i) + 1,
                                 words.end());
            break;
        }
        if (!isOption(word)) {
            line.operands.push_back(word);
            continue;
        }
        const std::string_view name = longName(word);
        // Kept for messages, which show "-x" or "--out" as the user wrote it, while `name` may be
        // the long form.
        const std::string_view typed = std::string_view(word).substr(0, word.find('='));
        // For "--out=x" the name has 5 characters and word[5] is '='. For "-h" the name "--help"
        // is longer than the word, so the size test must come first to keep the index in range.
        const bool joined = name.size() < word.size() && word[name.size()] == '=';
        const OptionSpec* spec = findSpec(options, name);
        if (spec == nullptr) {
            note(CommandLineProblem::Kind::kUnknownOption, typed);
            continue;
        }
        if (!spec->takesValue) {
            // "--help=x" is noted as a problem but still counts as given; its value is dropped.
            if (joined) {
                note(CommandLineProblem::Kind::kUnexpectedValue, typed);
            }
            line.options.push_back({std::string(name), {}});
            continue;
        }
        std::string value;
        if (joined) {
            value = word.substr(name.size() + 1);
        } else if (i + 1 < words.size() && !isOption(words[i + 1]) &&
                   words[i + 1] != kEndOfOptions) {
            // Advancing `i` consumes the word, so that it is not read again as an operand.
            value = words[++i];
        }
        // Reached by "--out=", by "--out" with no usable word after it, and by an empty next word,
        // which is consumed by then.
        if (value.empty()) {
            note(CommandLineProblem::Kind::kMissingValue, typed);
            continue;
        }
        line.options.push_back({std::string(name), std::move(value)});
    }
    return line;
}

std::string ProblemText(const CommandLineProblem& problem) {
    switch (problem.kind) {
        case CommandLineProblem::Kind::kUnknownOption:
            return "unknown option '" + problem.option + "'";
        case CommandLineProblem::Kind::kMissingValue:
            return "option '" + problem.option + "' needs a value";
        case CommandLineProblem::Kind::kUnexpectedValue:
            break;
    }
    return "option '" + problem.option + "' takes no value";
}

std::optional<int> AnswerHelpOrVersion(int argc, const char* const* argv, std::string_view program,
                                       std::string_view usage) {
    // Skips the program's own name, so `argc` must be at least 1.
    const std::vector<std::string> words(argv + 1, argv + argc);
    const OptionSpec answered[] = {{std::string(kHelpOption)}, {std::string(kVersionOption)}};
    // The first of the two options decides: "--version --help" prints only the version. Problems
    // with other words are not looked at here. The loop's reference to the member keeps the whole
    // temporary result alive.
    for (const GivenOption& option : ReadCommandLine(words, answered).options) {
        if (option.name == kHelpOption) {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
        } else {
            std::printf("%s\n", VersionLine(program).c_str());
        }
        return 0;
    }
    return std::nullopt;
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/command_help.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace varneqz::cli {

namespace {

// Where the summaries of the command list start.
constexpr std::size_t kUsageColumn = 48;

// Joins the words with single spaces, as in "profile image". FindCommand compares this with the
// text from typedWords, so both must use the same separator.
std::string commandName(const Command& command) {
    std::string name;
    for (const std::string_view word : command.words) {
        name += name.empty() ? "" : " ";
        name += word;
    }
    return name;
}

// Commands register during static initialisation, whose order across source files is not fixed, so
// sorting gives the output a stable order. The pointers refer to the registry's own elements and
// hold only while no command is added.
std::vector<const Command*> sortedCommands() {
    std::vector<const Command*> sorted;
    for (const Command& command : Commands()) {
        sorted.push_back(&command);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Command* a, const Command* b) { return a->words < b->words; });
    return sorted;
}

// The commands of several words that start with `group` ("macro"), sorted by name.
std::vector<const Command*> groupCommands(std::string_view group) {
    std::vector<const Command*> members;
    for (const Command* command : sortedCommands()) {
        if (command->words.size() > 1 && command->words[0] == group) {
            members.push_back(command);
        }
    }
    return members;
}

// The first `count` arguments joined by spaces.
std::string typedWords(const QStringList& arguments, std::size_t count) {
    // mid stops at the end of the list, so fewer arguments than count just give a shorter text.
    return arguments.mid(0, static_cast<qsizetype>(count)).join(' ').toStdString();
}

// The number of single-character insertions, deletions, substitutions and swaps of two
// neighbours that turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // Three rows of the usual table: two back, one back, this one.
    std::vector<std::size_t> twoBack(b.size() + 1);
    std::vector<std::size_t> oneBack(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    // The row for an empty start of a: reaching the first j characters of b takes j insertions.
    std::iota(oneBack.begin(), oneBack.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three choices are deleting a character of a, inserting one of b, and keeping or
            // replacing the current one.
            row[j] = std::min({oneBack[j] + 1, row[j - 1] + 1, oneBack[j - 1] + substitution});
            // A swap of neighbours counts as one edit: "hsow" is 1 away from "show", where the
            // other edits alone would need 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], twoBack[j - 2] + 1);
            }
        }
        // The two swaps rotate the rows without copying. The oldest one becomes row and is
        // overwritten in the next round.
        twoBack.swap(oneBack);
        oneBack.swap(row);
    }
    // After the swaps the last finished row is in oneBack. For an empty a it is still the starting
    // row, which gives the length of b.
    return oneBack[b.size()];
}

// The options a command's usage names ("--slot" of "FILE --slot N [--out OUT]"), each taking
// a value when a word in capitals follows it.
std::vector<OptionSpec> usageOptions(const Command& command) {
    std::vector<OptionSpec> options;
    const std::string_view usage = command.arguments;
    for (std::size_t at = usage.find("--"); at != std::string_view::npos;
         at = usage.find("--", at + 2)) {
        std::size_t end = at + 2;
        // An option's name in a usage text may hold only lowercase letters and hyphens; any other
        // character ends it. The cast is needed because islower is undefined for negative char
        // values.
        while (end < usage.size() &&
               (std::islower(static_cast<unsigned char>(usage[end])) || usage[end] == '-')) {
            ++end;
        }
        // In "[--force] [--macros FOLDER]" a bracket follows --force, so it takes no value, while
        // a space and a capital follow --macros, so it does.
        const bool takesValue = end + 1 < usage.size() && usage[end] == ' ' &&
                                std::isupper(static_cast<unsigned char>(usage[end + 1]));
        options.push_back({std::string(usage.substr(at, end - at)), takesValue});
    }
    return options;
}

// Whether a word `distance` edits away from `name` may be a typo of it: a third of the name
// may be mistyped, at least one character.
bool mayBeTypoOf(std::size_t distance, const std::string& name) {
    // The division rounds down: "show" allows 1 edit, and "profile image" with its 13 characters
    // allows 4.
    return distance <= std::max<std::size_t>(1, name.size() / 3);
}

// The nearest of `names` to `typed` when it may be a typo of it; null when none is.
const std::string* nearestName(const std::string& typed, const std::vector<std::string>& names) {
    const std::string* nearest = nullptr;
    std::size_t nearestDistance = 0;
    for (const std::string& name : names) {
        const std::size_t distance = editDistance(typed, name);
        if (mayBeTypoOf(distance, name) && (nearest == nullptr || distance < nearestDistance)) {
            // Points into names, so the result is good only as long as the caller's vector.
            nearest = &name;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

std::string UsageLine(const Command& command) {
    std::string line = "varneqz-cli " + commandName(command);
    if (!command.arguments.empty()) {
        line += " ";
        line += command.arguments;
    }
    return line;
}

// A group exists only through its commands: registering one of several words is enough to create
// it.
bool IsCommandGroup(const QString& word) {
    return !groupCommands(word.toStdString()).empty();
}

void PrintCommandList(std::FILE* out, std::string_view group) {
    const std::string prefix = group.empty() ? "" : std::string(group) + " ";
    std::fprintf(out, "usage: varneqz-cli %sCOMMAND [ARGUMENTS]\n\nCommands:\n", prefix.c_str());
    const auto printEntry = [out](const std::string& usage, std::string_view summary) {
        // A long usage line puts its summary on a line of its own.
        if (usage.size() <= kUsageColumn) {
            // The summary is a string_view, which need not end in a null, so its length is passed
            // along.
            std::fprintf(out, "  %-*s %.*s\n", static_cast<int>(kUsageColumn), usage.c_str(),
                         static_cast<int>(summary.size()), summary.data());
        } else {
            std::fprintf(out, "  %s\n  %-*s %.*s\n", usage.c_str(), static_cast<int>(kUsageColumn),
                         "", static_cast<int>(summary.size()), summary.data());
        }
    };
    for (const Command* command : group.empty() ? sortedCommands() : groupCommands(group)) {
        printEntry(UsageLine(*command), command->summary);
    }
    if (group.empty()) {
        printEntry("varneqz-cli help [COMMAND]",
                   "this list, or one command's usage (also COMMAND --help)");
        printEntry("varneqz-cli --version", "the version (also -V)");
    }
    std::fprintf(out, "Exit codes: 0 done, 1 failed, 64 wrong command line.\n");
}

void PrintCommandHelp(const Command& command, std::FILE* out) {
    std::fprintf(out, "usage: %s\n\n%.*s\n", UsageLine(command).c_str(),
                 static_cast<int>(command.summary.size()), command.summary.data());
}

// Picks the command with the most words among those that begin the arguments, so a longer name
// wins over a shorter one it starts with. Words after the name are ignored here, and null means
// that nothing matched.
const Command* FindCommand(const QStringList& arguments) {
    const Command* best = nullptr;
    for (const Command& command : Commands()) {
        // The count matters beside the text: a single quoted argument "macro show" reads the same
        // as the two words, but main skips as many words as the command has.
        const bool matches = static_cast<std::size_t>(arguments.size()) >= command.words.size() &&
                             typedWords(arguments, command.words.size()) == commandName(command);
        if (matches && (best == nullptr || command.words.size() > best->words.size())) {
            best = &command;
        }
    }
    return best;
}

// Tries a near miss first, then a group's members, then the general hint. The arguments must not
// be empty, as the first one is read.
std::string UnknownCommandText(const QStringList& arguments) {
    std::string text = "unknown command '" + arguments.join(' ').toStdString() + "'";
    const Command* nearest = nullptr;
    std::size_t nearestDistance = 0;
    for (const Command* command : sortedCommands()) {
        const std::string name = commandName(*command);
        const std::size_t distance =
            editDistance(typedWords(arguments, command->words.size()), name);
        // Only as many typed words as the command has are compared, so "macro shwo x" is one swap
        // from "macro show". A bare "macro" is 4 edits from "macro add", which allows 3, so it
        // does not match that name. On a tie the first in sorted order stays.
        if (mayBeTypoOf(distance, name) && (nearest == nullptr || distance < nearestDistance)) {
            nearest = command;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) {
        return text + "; did you mean '" + commandName(*nearest) + "'?";
    }
    const std::string group = arguments.first().toStdString();
    if (const std::vector<const Command*> following = groupCommands(group); !following.empty()) {
        text += "; '" + group + "' is followed by one of:";
        for (const Command* command : following) {
            text += " ";
            // The second word exists, as groupCommands returns only commands of several words.
            text += command->words[1];
        }
        return text;
    }
    return text + "; 'varneqz-cli help' lists the commands";
}

// The usage text is the source of a command's options, so one that it does not name is unknown to
// main even if the command asks for it. The help option is added here for each command.
std::vector<OptionSpec> CommandOptions(const Command& command) {
    std::vector<OptionSpec> options = usageOptions(command);
    options.push_back({std::string(kHelpOption)});
    return options;
}

// Offers the nearest option, so "--forse" brings up "--force", and otherwise lists those the usage
// names. The help option is not among them, as usageOptions is read directly.
std::string UnknownOptionText(const Command& command, const std::string& typed) {
    std::vector<std::string> options;
    for (const OptionSpec& option : usageOptions(command)) {
        options.push_back(option.name);
    }
    const std::string text = "unknown option '" + typed + "'";
    if (const std::string* nearest = nearestName(typed, options)) {
        return text + "; did you mean '" + *nearest + "'?";
    }
    if (options.empty()) {
        return text + "; '" + commandName(command) + "' takes none";
    }
    std::string list;
    for (const std::string& option : options) {
        list += (list.empty() ? "" : ", ") + option;
    }
    return text + "; '" + commandName(command) + "' takes " + list;
}

}  // namespace varneqz::cli

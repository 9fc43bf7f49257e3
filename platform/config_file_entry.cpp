// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/config_file_entry.h"

#include <optional>
#include <vector>

namespace varneqz {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The lines of `text`, each with its line break.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        result.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return result;
}

bool isHeader(std::string_view line) {
    return trimmed(line).starts_with('[');
}

bool isEntryOf(std::string_view line, std::string_view key) {
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key;
}

}  // namespace

std::string withConfigEntry(std::string_view text, std::string_view group, std::string_view key,
                            std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value) + "\n";
    const std::string header = "[" + std::string(group) + "]";
    const std::vector<std::string_view> all = lines(text);

    std::vector<std::string> out;
    bool inGroup = false;
    bool replaced = false;
    // Where an entry would go: after the last line of the group's last section that is not
    // blank, so the blank line before the next section stays where it is.
    std::optional<std::size_t> insertAt;
    for (std::string_view line : all) {
        if (isHeader(line)) {
            inGroup = trimmed(line) == header;
            out.emplace_back(line);
            if (inGroup) {
                insertAt = out.size();
            }
            continue;
        }
        if (inGroup && isEntryOf(line, key)) {
            out.push_back(entry);
            replaced = true;
            continue;
        }
        out.emplace_back(line);
        if (inGroup && !trimmed(line).empty()) {
            insertAt = out.size();
        }
    }

    if (!replaced) {
        const std::size_t at = insertAt.value_or(out.size());
        std::vector<std::string> added;
        if (!insertAt) {
            if (!out.empty() && !trimmed(out.back()).empty()) {
                added.emplace_back("\n");
            }
            added.push_back(header + "\n");
        }
        added.push_back(entry);
        // A line without its line break gets one, so nothing is joined to it.
        if (at > 0 && !out[at - 1].ends_with('\n')) {
            out[at - 1] += '\n';
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    }

    std::string result;
    for (const std::string& line : out) {
        result += line;
    }
    return result;
}

}  // namespace varneqz

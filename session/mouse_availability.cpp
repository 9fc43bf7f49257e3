// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/mouse_availability.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "device/device_link.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// A path as a word of a shell command: quoted unless every character is one the shell leaves
// alone.
std::string shellWord(const std::string& path) {
    // An empty path is not plain: it becomes '' because an empty word without quotes would vanish
    // from the command.
    const bool plain = !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
        // The ranges are spelled out, so the answer does not depend on the locale, and the bytes
        // of a non-ASCII letter lead to quoting.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("/._-+=:,@%").find(c) != std::string_view::npos;
    });
    if (plain) {
        return path;
    }
    std::string quoted = "'";
    for (char c : path) {
        // Nothing can be escaped inside single quotes, so a quote in the path ends the quoted
        // part, adds an escaped quote and starts a new part: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

MouseAvailability MouseAvailabilityWithoutLink(const DeviceLink& link) {
    return link.refusedPath().empty() ? MouseAvailability::Absent()
                                      : MouseAvailability::NotAccessible(link.refusedPath());
}

std::u16string MouseAvailabilitySentence(const MouseAvailability& state) {
    switch (state.kind) {
        case MouseAvailability::Kind::kConnected:
            return u"VARNE QZ connected \u00B7 firmware " + state.firmware;
        case MouseAvailability::Kind::kNotAccessible:
            return u"No access to VARNE QZ at " + Utf16FromUtf8(state.node) +
                   u" \u2014 install the udev rule";
        case MouseAvailability::Kind::kAbsent:
            break;
    }
    return u"No VARNE QZ found \u2014 plug it in";
}

std::u16string MouseAvailabilityDescription(const MouseAvailability& state,
                                            const std::filesystem::path& shippedRule) {
    std::u16string text = MouseAvailabilitySentence(state);
    if (state.kind != MouseAvailability::Kind::kNotAccessible) {
        return text;
    }
    // The && makes each step wait for the success of the one before, and the trigger lets the new
    // rule reach a mouse that is already plugged in.
    const std::string command = "sudo install -m644 " + shellWord(shippedRule.string()) +
                                " /etc/udev/rules.d/ && sudo udevadm control --reload && "
                                "sudo udevadm trigger";
    return text + u"\nThe udev rule " + Utf16FromUtf8(kUdevRuleName) +
           u" gives the user at the seat the mouse. Install it and make udev apply it:\n" +
           Utf16FromUtf8(command);
}

std::filesystem::path ShippedUdevRule(const std::filesystem::path& programFolder) {
    // For /usr/bin the prefix is /usr and the first candidate lies in /usr/lib/udev/rules.d. For
    // /src/build/bin the prefix is /src/build, and the second candidate lies in /src/data.
    const std::filesystem::path prefix = programFolder.parent_path();
    const std::array<std::filesystem::path, 4> candidates{
        prefix / "lib/udev/rules.d" / kUdevRuleName,
        prefix.parent_path() / "data" / kUdevRuleName,
        std::filesystem::path("/usr/lib/udev/rules.d") / kUdevRuleName,
        std::filesystem::path("/lib/udev/rules.d") / kUdevRuleName,
    };
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With the error code a candidate that cannot be examined counts as not found instead of
        // throwing, and the search goes on.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.lexically_normal();
        }
    }
    return kUdevRuleName;
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace varneqz {

class DeviceLink;

// Whether the mouse can be used, as the window's header, the tray icon's tip and varneqz-cli
// say it: connected (with its firmware version), absent, or present but closed to this user.
struct MouseAvailability {
    enum class Kind { kConnected, kAbsent, kNotAccessible };

    static MouseAvailability Connected(std::u16string firmware) {
        return {Kind::kConnected, std::move(firmware), {}};
    }
    static MouseAvailability Absent() { return {}; }
    static MouseAvailability NotAccessible(std::string node) {
        return {Kind::kNotAccessible, {}, std::move(node)};
    }

    Kind kind = Kind::kAbsent;
    // Connected: the version as the support page shows it ("1.22", "-.--" when not told).
    std::u16string firmware;
    // Not accessible: the node the system refused to open for this user ("/dev/hidraw3").
    std::string node;

    bool operator==(const MouseAvailability&) const = default;
};

// Where the mouse's availability is shown: the window's header, the tray icon's tip.
class MouseAvailabilityView {
public:
    virtual ~MouseAvailabilityView() = default;
    virtual void showAvailability(const MouseAvailability& availability) = 0;
};

// The file name of the udev rule that gives the user at the seat the mouse's nodes.
inline constexpr char kUdevRuleName[] = "70-varneqz.rules";

// What a discovery that found no usable mouse leaves: not accessible when a node of the mouse
// refused this user, else absent.
MouseAvailability MouseAvailabilityWithoutLink(const DeviceLink& link);

// The state in one line, short enough for the window's header.
std::u16string MouseAvailabilitySentence(const MouseAvailability& state);

// The sentence and, for a mouse that is not accessible, on the lines below it the fix: the
// udev rule and the command that installs it from `shippedRule` and makes udev apply it.
std::u16string MouseAvailabilityDescription(const MouseAvailability& state,
                                            const std::filesystem::path& shippedRule);

// The copy of the udev rule that came with the program in `programFolder`: the one an
// installation put under its prefix, the one in the source tree a build folder lies in, or
// the one udev already reads; only the rule's name when none of them exists.
std::filesystem::path ShippedUdevRule(const std::filesystem::path& programFolder);

}  // namespace varneqz

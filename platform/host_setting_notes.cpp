// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_setting_notes.h"

namespace varneqz {

// Pairs each setting's result with a label, drops the ones not asked for or already applied and
// turns the rest into lines of text, using told_ to leave out what an earlier call on the same
// object returned.
std::vector<std::string> HostSettingNotes::take(const HostPointerValues& values,
                                                const HostPointerReport& report) {
    struct Setting {
        const char* name;
        HostSettingResult result;
        bool asked;
    };
    const Setting settings[] = {
        {"double-click time", report.doubleClick, true},
        {"pointer speed", report.speed, true},
        // Wheel lines are left alone when the profile scrolls neither by line nor by page.
        {"wheel scroll lines", report.wheelLines, values.wheelLines.has_value()},
        {"pointer acceleration", report.acceleration, true},
    };
    std::vector<std::string> lines;
    for (const auto& [name, result, asked] : settings) {
        // The set is touched last, so a skipped setting leaves no mark in it. A setting that is
        // first kNotSupported and later kFailed gives two lines.
        if (!asked || result == HostSettingResult::kApplied ||
            !told_.emplace(name, result).second) {
            continue;
        }
        lines.push_back(std::string("host pointer setting \"") + name + "\": " +
                        (result == HostSettingResult::kNotSupported
                             ? "not supported on this desktop"
                             : "could not be set"));
    }
    return lines;
}

}  // namespace varneqz

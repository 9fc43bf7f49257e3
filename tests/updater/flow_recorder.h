// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "profile/text.h"
#include "updater/update_log.h"
#include "updater/updater_view.h"

namespace varneqz {

// Everything the update flow shows and logs, in order, as short texts ("screen 05",
// "state 5", "log<HC_OK>", "mouse 1.09"); the progress, the steps and the blocks sent
// ("2/3") separately.
class FlowRecorder final : public UpdaterView, public UpdateLog {
public:
    void showScreen(UpdaterScreen screen) override {
        char text[16];
        // Writes the enum's number with at least two digits, so renumbering the screens changes
        // the texts that tests expect. snprintf cuts a longer text at the buffer's size.
        std::snprintf(text, sizeof text, "screen %02d", static_cast<int>(screen));
        events.emplace_back(text);
    }
    void setUpdateState(UpdateState state) override {
        events.push_back("state " + std::to_string(static_cast<int>(state)));
    }
    // Kept apart from `events`, so the order between progress positions and screens or log lines
    // is not recorded.
    void setProgress(int position) override { progress.push_back(position); }
    void setMouseVersionText(const std::u16string& text) override {
        events.push_back("mouse " + Utf8FromUtf16(text));
    }
    void setFileVersionText(const std::u16string& text) override {
        events.push_back("file " + Utf8FromUtf16(text));
    }
    void noticeBootloaderSearch() override { events.emplace_back("notice"); }
    void beginPhase(UpdatePhase phase) override { phases.push_back(phase); }
    void blockSent(std::int32_t sent, std::int32_t count) override {
        blocks.push_back(std::to_string(sent) + "/" + std::to_string(count));
    }
    void write(std::u16string_view prefix, std::u16string_view message) override {
        // Prefix "a" with message "b" gives "log<[a]b>"; an empty prefix leaves out the brackets
        // as well.
        const std::string bracket = prefix.empty() ? "" : "[" + Utf8FromUtf16(prefix) + "]";
        events.push_back("log<" + bracket + Utf8FromUtf16(message) + ">");
    }

    // Compares whole texts, so "log<HC_OK>" is found but "HC_OK" is not. It tells nothing about
    // order or repeats; for those a test reads `events` itself.
    bool showed(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Nothing in the class empties these lists, so a recorder used for two runs holds both, one
    // after the other.
    std::vector<std::string> events;
    std::vector<int> progress;
    std::vector<UpdatePhase> phases;
    std::vector<std::string> blocks;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pages/page_host.h"

namespace varneqz::test {

// Remembers the messages it was asked to show; answers questions from a script (yes when
// the script has run out).
class RecordingMessages final : public MessagePresenter {
public:
    void showMessage(const std::u16string& text) override {
        shown.push_back(text);
        if (onShow) {
            onShow(text);
        }
    }
    bool confirm(const std::u16string& text) override {
        questions.push_back(text);
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::u16string> shown;
    // Called as each message shows, for a look at the program at that moment.
    std::function<void(const std::u16string&)> onShow;
    std::vector<std::u16string> questions;
    std::deque<bool> answers;
};

// Gives the path it was told to, as if the user had chosen it (none: cancelled), and
// remembers where each dialog started.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> saveFile(const std::filesystem::path& proposal,
                                                  const std::u16string& filter) override {
        proposals.push_back(proposal);
        filters.push_back(filter);
        return chosen;
    }
    std::optional<std::filesystem::path> openFile(const std::filesystem::path& folder,
                                                  const std::u16string& filter) override {
        proposals.push_back(folder);
        filters.push_back(filter);
        return chosen;
    }

    std::optional<std::filesystem::path> chosen;
    std::vector<std::filesystem::path> proposals;
    std::vector<std::u16string> filters;
};

class RecordingLinks final : public LinkLauncher {
public:
    void openLink(const std::string& address) override { opened.push_back(address); }

    std::vector<std::string> opened;
};

}  // namespace varneqz::test

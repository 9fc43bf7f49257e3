// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace varneqz {

// How a save ended: saved, or the step that failed, the file it was saving and what the
// system said ("No space left on device"), so that the user learns why.
class SaveResult {
public:
    enum class Step {
        kSaved,
        kMakeFolder,  // a missing folder of the file could not be made
        kTooLarge,    // the content outgrew what the file may hold; nothing was written
        kCreate,      // the temporary file beside the file
        kWrite,
        kSync,
        kClose,
        kRename,      // the temporary file over the file
        kSyncFolder,  // the file holds the new content, but a power cut may still undo it
    };

    // A save that worked.
    SaveResult() = default;
    SaveResult(std::filesystem::path file, Step failed, std::error_code error = {})
        : file_(std::move(file)), failed_(failed), error_(error) {}

    // True once saved.
    explicit operator bool() const { return failed_ == Step::kSaved; }

    // The file whose save failed; empty when it worked.
    const std::filesystem::path& file() const { return file_; }
    Step failedStep() const { return failed_; }
    // What the system said when the step failed; none for kTooLarge.
    std::error_code error() const { return error_; }
    // Why the save failed, in words for the user: the system's own where it refused ("No space
    // left on device"); empty when it worked.
    std::string text() const;

private:
    std::filesystem::path file_;
    Step failed_ = Step::kSaved;
    std::error_code error_;
};

}  // namespace varneqz

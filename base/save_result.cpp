// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/save_result.h"

namespace varneqz {

// Picks the words by the step that failed: a refusal for size needs no system error, a failed
// folder sync says that the new content is already written, and the other failures share the
// system's message.
std::string SaveResult::text() const {
    switch (failed_) {
        case Step::kSaved:
            return {};
        case Step::kTooLarge:
            return "the content is larger than such a file can be";
        case Step::kSyncFolder:
            return "the new content is written but may not survive a power cut (" +
                   error_.message() + ")";
        case Step::kMakeFolder:
        case Step::kCreate:
        case Step::kWrite:
        case Step::kSync:
        case Step::kClose:
        case Step::kRename:
            break;
    }
    return error_.message();
}

}  // namespace varneqz

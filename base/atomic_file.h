// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "base/file_layer.h"
#include "base/save_result.h"

namespace varneqz {

// Replaces `file` so that it holds either its old or its new content at every moment, and
// keeps the new content through a power cut once the result is true: the bytes go to a
// temporary file beside it, which is synced, closed and renamed over `file`, and then the
// folder is synced. When a step failed, the result names it and what the system said; the
// temporary file is then removed and `file` is untouched unless only the folder's sync
// failed. Temporary files that earlier saves of `file` left behind (see
// removeAbandonedTemporaries) are removed first.
SaveResult writeFileAtomically(const std::filesystem::path& file,
                               std::span<const std::uint8_t> bytes,
                               FileLayer& layer = systemFileLayer());

// Makes every missing folder of `folder`, outermost first. The system's reason when `folder`
// is not a folder afterwards (a file in the way, no right to make it), else no error.
std::error_code makeFolders(const std::filesystem::path& folder);

// Removes the temporary files in `folder` whose save was killed before it could rename or
// remove them: those of `file` ("Default1.profile.tmp<process>-<number>"), or of any file
// when `file` is empty. A temporary file carries the id of the process that writes it, and
// stays while that process runs: the save may still be going on. Everything else stays.
void removeAbandonedTemporaries(const std::filesystem::path& folder, std::string_view file,
                                FileLayer& layer = systemFileLayer());

}  // namespace varneqz

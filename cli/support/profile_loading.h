#pragma once

#include <QString>

#include "profile/profile_file.h"
#include "profile/profile_record.h"

namespace varneqz::cli {

// Loads the profile file a command names into `record`.
LoadResult loadProfileFile(const QString& path, ProfileRecord& record);

// What a command says about a profile file that did not load: "FILE: is truncated" ...
// (empty for kLoaded).
QString loadFailureMessage(const QString& path, LoadResult result);

}  // namespace varneqz::cli

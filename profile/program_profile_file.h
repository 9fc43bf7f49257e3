// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <vector>

#include "base/regular_file.h"
#include "profile/profile_file.h"
#include "profile/profile_record.h"

namespace varneqz {

// One of the program's five profiles at its own file path. The pointer acceleration level is
// a setting of the program that the profile file format does not hold; it is kept in a small
// file beside the profile file, so the profile file stays exactly in its format.

// "Default1.profile" -> "Default1.acceleration", in the same folder.
std::filesystem::path AccelerationLevelPath(const std::filesystem::path& profileFile);

// Writes the profile file and the level beside it, each atomically; true when both are
// written, otherwise the first that failed and why.
SaveResult SaveProgramProfile(const ProfileRecord& record, FileLayer& layer = systemFileLayer());

// Loads the profile file into the record, then the level beside it. A missing file leaves the
// record's values. The files that are there but could not be loaded (unreadable, truncated,
// not a profile, a level file that does not hold exactly one level of 1 to 3) are returned,
// and leave the record's values too.
std::vector<UnreadFile> LoadProgramProfile(ProfileRecord& record);

}  // namespace varneqz

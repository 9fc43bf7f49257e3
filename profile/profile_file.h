// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "profile/data_stream.h"
#include "profile/profile_record.h"

namespace varneqz {

// Appends the whole profile file content.
void WriteProfile(const ProfileRecord& record, DataStream& stream);

// Why a read or load changed nothing.
enum class LoadResult { kLoaded, kMissing, kUnreadable, kForeign, kTruncated };

// Reads a profile file's content into `record`: all or nothing. Anything but kLoaded leaves
// the record untouched: kForeign when the signature does not match, kTruncated when the data
// ends before the record does. Fields the file does not hold keep the record's values.
LoadResult parseProfile(DataStream& stream, ProfileRecord& record);
// parseProfile, true when it loaded.
bool ReadProfile(DataStream& stream, ProfileRecord& record);

// Writes the record to its file atomically; otherwise the result says why not.
SaveResult SaveProfile(const ProfileRecord& record, const std::filesystem::path& path,
                       FileLayer& layer = systemFileLayer());

// Loads the file into the record; anything but kLoaded leaves the record as it was, and `why`
// then says what was wrong, in words ("truncated", "Permission denied").
LoadResult LoadProfile(ProfileRecord& record, const std::filesystem::path& path,
                       std::string* why = nullptr);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/program_profile_file.h"

#include "profile/data_stream.h"

namespace varneqz {

namespace {

// Keeps a profile on disk as a pair of files, the profile itself and a small acceleration level
// file whose path is derived from record.filePath. The two are handled independently: when the
// profile file fails, the level is still written or read. The record's path must therefore be set
// before either call.
constexpr std::int16_t kLowestLevel = 1;
constexpr std::int16_t kHighestLevel = 3;
// The level file holds the level as one 16-bit little-endian number.
constexpr std::int32_t kLevelFileSize = 2;

}  // namespace

std::filesystem::path AccelerationLevelPath(const std::filesystem::path& profileFile) {
    // replace_extension changes the path it is called on, so it is given a copy.
    return std::filesystem::path(profileFile).replace_extension(".acceleration");
}

SaveResult SaveProgramProfile(const ProfileRecord& record, FileLayer& layer) {
    DataStream level = DataStream::ForWriting();
    level.PutInt16(record.accelerationLevel);
    // The level is written even when the profile was not: each file that can keep the
    // user's work does.
    const SaveResult profileSaved = SaveProfile(record, record.filePath, layer);
    const SaveResult levelSaved = level.SaveFile(AccelerationLevelPath(record.filePath), layer);
    // When both saves fail, the profile's failure is the one returned.
    return profileSaved ? levelSaved : profileSaved;
}

std::vector<UnreadFile> LoadProgramProfile(ProfileRecord& record) {
    std::vector<UnreadFile> unread;
    std::string why;
    const LoadResult result = LoadProfile(record, record.filePath, &why);
    // A missing file is not listed, so a profile that was never saved loads without complaint.
    if (result != LoadResult::kLoaded && result != LoadResult::kMissing) {
        unread.push_back({record.filePath, why});
    }
    const std::filesystem::path levelFile = AccelerationLevelPath(record.filePath);
    DataStream stream;
    FileReadError readError{};
    std::error_code systemError;
    if (!stream.LoadFile(levelFile, &readError, &systemError)) {
        if (readError != FileReadError::kMissing) {
            unread.push_back({levelFile, FileReadErrorText(readError, systemError)});
        }
        return unread;
    }
    // A wrong length yields 0, which is outside 1 to 3 and so joins the bad levels below: a 3-byte
    // file and a stored 4 are both reported.
    const std::int16_t level = stream.length() == kLevelFileSize ? stream.GetInt16() : 0;
    if (level >= kLowestLevel && level <= kHighestLevel) {
        record.accelerationLevel = level;
    } else {
        unread.push_back({levelFile, "not an acceleration level"});
    }
    return unread;
}

}  // namespace varneqz

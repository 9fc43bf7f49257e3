#include "profile/program_profile_file.h"

#include "profile/data_stream.h"

namespace varneqz {

namespace {

constexpr std::int16_t kLowestLevel = 1;
constexpr std::int16_t kHighestLevel = 3;
// The level file holds the level as one 16-bit little-endian number.
constexpr std::int32_t kLevelFileSize = 2;

}  // namespace

std::filesystem::path AccelerationLevelPath(const std::filesystem::path& profileFile) {
    return std::filesystem::path(profileFile).replace_extension(".acceleration");
}

bool SaveProgramProfile(const ProfileRecord& record) {
    DataStream level = DataStream::ForWriting();
    level.PutInt16(record.accelerationLevel);
    const bool profileSaved = SaveProfile(record, record.filePath);
    return level.SaveFile(AccelerationLevelPath(record.filePath)) && profileSaved;
}

LoadResult LoadProgramProfile(ProfileRecord& record) {
    const LoadResult result = LoadProfile(record, record.filePath);
    DataStream stream;
    if (stream.LoadFile(AccelerationLevelPath(record.filePath)) &&
        stream.length() == kLevelFileSize) {
        const std::int16_t level = stream.GetInt16();
        if (level >= kLowestLevel && level <= kHighestLevel) {
            record.accelerationLevel = level;
        }
    }
    return result;
}

}  // namespace varneqz

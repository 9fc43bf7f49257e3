// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/profile_file.h"

#include <array>
#include <cstdint>

#include "profile/profile_fields.h"
#include "profile/stream_fields.h"

namespace varneqz {

namespace {

// Turns a profile record into file content and back, with a four-byte signature ahead of the
// record's fields. Saving builds the whole content in a memory stream and then hands it to
// SaveFile. Loading runs the other way: LoadFile fills a stream, parseProfile checks the signature
// and reads the fields, and LoadProfile puts a failure into words. Writer and reader walk the same
// signature array, so changing it makes files written earlier count as foreign.
constexpr std::array<std::uint8_t, 4> kSignature{0x12, 0x06, 0x33, 0x01};

}  // namespace

void WriteProfile(const ProfileRecord& record, DataStream& stream) {
    StreamFieldWriter writer(stream);
    for (const std::uint8_t byte : kSignature) {
        writer.u8("signature", byte);
    }
    fields(writer, record);
}

LoadResult parseProfile(DataStream& stream, ProfileRecord& record) {
    StreamFieldReader reader(stream);
    for (const std::uint8_t expected : kSignature) {
        std::uint8_t byte = 0;
        reader.u8("signature", byte);
        if (byte != expected) {
            // A mismatch after the stream has run out means a cut-off file, not another format, so
            // overrun() is asked first.
            return stream.overrun() ? LoadResult::kTruncated : LoadResult::kForeign;
        }
    }
    // readFields fills a copy and assigns it only on success, so a file cut off halfway cannot
    // leave a half-filled record.
    return readFields(stream, record) ? LoadResult::kLoaded : LoadResult::kTruncated;
}

bool ReadProfile(DataStream& stream, ProfileRecord& record) {
    return parseProfile(stream, record) == LoadResult::kLoaded;
}

SaveResult SaveProfile(const ProfileRecord& record, const std::filesystem::path& path,
                       FileLayer& layer) {
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    return stream.SaveFile(path, layer);
}

LoadResult LoadProfile(ProfileRecord& record, const std::filesystem::path& path, std::string* why) {
    DataStream stream;
    FileReadError readError{};
    std::error_code systemError;
    LoadResult result = LoadResult::kLoaded;
    if (!stream.LoadFile(path, &readError, &systemError)) {
        result =
            readError == FileReadError::kMissing ? LoadResult::kMissing : LoadResult::kUnreadable;
    } else {
        result = parseProfile(stream, record);
    }
    if (why != nullptr) {
        switch (result) {
            case LoadResult::kLoaded:
                break;
            // Only a failed LoadFile leads to these two results, so the error values it was given
            // apply here.
            case LoadResult::kMissing:
            case LoadResult::kUnreadable:
                *why = FileReadErrorText(readError, systemError);
                break;
            case LoadResult::kForeign:
                *why = "not a profile file";
                break;
            case LoadResult::kTruncated:
                *why = "truncated";
                break;
        }
    }
    return result;
}

}  // namespace varneqz

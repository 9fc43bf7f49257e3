// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "profile/profile_file.h"

// Any bytes: the reader either loads a whole record or leaves it exactly as it was, and a
// loaded record, written out and read again, comes back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varneqz;
    DataStream stream;
    stream.Assign(data, size);
    ProfileRecord record = CreateDefaultProfile();
    record.name = u"sentinel";
    const ProfileRecord before = record;
    if (!ReadProfile(stream, record)) {
        if (!(record == before)) {
            std::abort();
        }
        return 0;
    }
    DataStream written = DataStream::ForWriting();
    WriteProfile(record, written);
    DataStream reread;
    reread.Assign(written.data(), static_cast<std::size_t>(written.length()));
    ProfileRecord again = before;
    if (!ReadProfile(reread, again) || !(again == record) || reread.remaining() != 0) {
        std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "profile/profile_file.h"

namespace varneqz {

// The .macro format's own example: "A", identifier 16, one key press, as its 62 bytes.
inline constexpr const char* kSampleMacroHex =
    "01 00 00 00 41 00 10 00 00 00 00 00 00 00 00 00 00 00 C8 00 00 00 C7 00 00 00 01 00 00 00 "
    "01 41 00 00 00 00 00 00 04 00 00 00 05 00 00 00 C6 00 00 00 17 00 00 00 01 00 00 00 01 00 "
    "00 00";

// The default profile under the name "Desk", for files the commands write.
inline ProfileRecord deskProfile() {
    ProfileRecord record = CreateDefaultProfile();
    record.name = u"Desk";
    return record;
}

// A profile file's bytes.
inline std::string profileBytes(const ProfileRecord& record) {
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    return {reinterpret_cast<const char*>(stream.data()),
            static_cast<std::size_t>(stream.length())};
}

}  // namespace varneqz

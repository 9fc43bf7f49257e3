// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "profile/data_stream.h"

namespace varneqz {

// "12 06 33 01" -> {0x12, 0x06, 0x33, 0x01}: golden bytes written the way a dump shows them.
inline std::vector<std::uint8_t> fromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(hex);
    std::string pair;
    while (in >> pair) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

// The bytes written to a stream so far.
inline std::vector<std::uint8_t> bytesOf(const DataStream& stream) {
    return {stream.data(), stream.data() + stream.length()};
}

// A stream for reading that holds `bytes`.
inline DataStream readerOf(const std::vector<std::uint8_t>& bytes) {
    DataStream stream;
    stream.Assign(bytes.data(), bytes.size());
    return stream;
}

}  // namespace varneqz

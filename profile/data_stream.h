// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/file_layer.h"
#include "base/regular_file.h"
#include "base/save_result.h"

namespace varneqz {

// Far more than any profile, level or macro file holds; a longer file is not one of them.
inline constexpr std::size_t kLargestDataFile = 16 * 1024 * 1024;

// A growable little-endian byte buffer with a read position: the one serialisation tool
// of profile and macro files.
//
// The readers never read past `length`: a read that would is refused, yields 0 (or an
// empty text), leaves `readPosition` where it was and marks the stream as overrun, so a
// caller can read a whole record and then ask once whether it was all there.
class DataStream {
public:
    // A stream for writing starts with 1024 bytes of room.
    static DataStream ForWriting();
    // A stream for reading starts empty; LoadFile or Assign fill it.
    DataStream() = default;
    DataStream(DataStream&& other) noexcept;
    DataStream& operator=(DataStream&& other) noexcept;
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;
    virtual ~DataStream();

    void Ensure(std::int32_t n);

    DataStream& PutInt8(std::int8_t value);
    DataStream& PutInt16(std::int16_t value);
    DataStream& PutInt32(std::int32_t value);
    DataStream& PutString(std::u16string_view text);
    DataStream& PutDecimal(std::int32_t value);
    DataStream& PutInt32x4(const std::array<std::int32_t, 4>& values);

    std::int8_t GetInt8();
    std::int16_t GetInt16();
    std::int32_t GetInt32();
    std::u16string GetString();
    std::int32_t GetDecimal();
    std::array<std::int32_t, 4> GetInt32x4();

    // True when the whole file could be read; it then becomes the buffer. Otherwise `why`
    // says what was wrong (see readRegularFile).
    bool LoadFile(const std::filesystem::path& path, FileReadError* why = nullptr,
                  std::error_code* systemError = nullptr);
    // Replaces the content with `bytes` for reading, as LoadFile would.
    void Assign(const std::uint8_t* bytes, std::size_t size);
    // Writes the first `length` bytes atomically (see writeFileAtomically), first creating
    // the missing folders. Refused (kTooLarge) when a write into the stream was refused.
    SaveResult SaveFile(const std::filesystem::path& path,
                        FileLayer& layer = systemFileLayer()) const;

    std::int32_t capacity() const { return capacity_; }
    std::int32_t length() const { return length_; }
    std::int32_t readPosition() const { return readPosition_; }
    const std::uint8_t* data() const { return buffer_.get(); }
    std::int32_t remaining() const { return length_ - readPosition_; }
    // True once a read was refused for lack of data (or a write for lack of room).
    bool overrun() const { return overrun_; }

private:
    // One integer, little-endian; a refused read gives 0.
    template <class T>
    T take();
    template <class T>
    DataStream& put(T value);
    void reset();

    std::unique_ptr<std::uint8_t[]> buffer_;
    std::int32_t capacity_ = 0;
    std::int32_t length_ = 0;
    std::int32_t readPosition_ = 0;
    bool overrun_ = false;
};

// Parses decimal text the way the profile files store numbers: leading blanks skipped, an
// optional sign, then digits up to the first non-digit; no digits gives 0. Values beyond the
// 32-bit range stop at its ends.
std::int32_t ParseDecimal(std::u16string_view text);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/data_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "base/regular_file.h"

namespace varneqz {

namespace {

constexpr std::int32_t kInitialCapacity = 1024;
constexpr std::int32_t kMinimumGrowth = 1024;
// Lengths and positions are 32-bit signed, so the buffer may not outgrow what they can count.
constexpr std::int32_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

}  // namespace

DataStream DataStream::ForWriting() {
    DataStream stream;
    stream.buffer_ = std::make_unique<std::uint8_t[]>(kInitialCapacity);
    stream.capacity_ = kInitialCapacity;
    return stream;
}

// The members already hold their empty defaults, so the assignment can take over the other
// stream's state.
DataStream::DataStream(DataStream&& other) noexcept {
    *this = std::move(other);
}

DataStream& DataStream::operator=(DataStream&& other) noexcept {
    buffer_ = std::move(other.buffer_);
    capacity_ = other.capacity_;
    length_ = other.length_;
    readPosition_ = other.readPosition_;
    overrun_ = other.overrun_;
    // Moving the buffer leaves the other stream's counters in place; they are cleared so that they
    // do not describe bytes it no longer has.
    other.reset();
    return *this;
}

DataStream::~DataStream() {
    reset();
}

void DataStream::reset() {
    buffer_.reset();
    capacity_ = 0;
    length_ = 0;
    readPosition_ = 0;
    overrun_ = false;
}

// Makes room for n more bytes after length_, without changing length_. Growth is twice the request
// but at least 1024: a full buffer of 1024 grows to 2048 for 4 bytes and to 3024 for 1000. A
// negative n does nothing.
void DataStream::Ensure(std::int32_t n) {
    if (n < 0 || capacity_ - length_ >= n) {
        return;
    }
    // Computed in 64 bits, so a sum beyond the 32-bit range is seen by the check below instead of
    // overflowing.
    const std::int64_t grown =
        std::int64_t{capacity_} + std::max<std::int64_t>(2 * std::int64_t{n}, kMinimumGrowth);
    if (grown > kMaxCapacity) {
        return;  // put() sees there is no room and refuses the write
    }
    auto bigger = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(grown));
    // A stream that has never held anything has a null buffer, with nothing to copy.
    if (capacity_ > 0) {
        std::memcpy(bigger.get(), buffer_.get(), static_cast<std::size_t>(capacity_));
    }
    buffer_ = std::move(bigger);
    capacity_ = static_cast<std::int32_t>(grown);
}

// All integer writes end here. A refused write leaves length_ as it was and sets overrun_, which
// later successful writes do not clear, so a chain of Put calls can be checked once at its end.
template <class T>
DataStream& DataStream::put(T value) {
    constexpr auto size = static_cast<std::int32_t>(sizeof(T));
    Ensure(size);
    const std::span<std::uint8_t> room(buffer_.get(), static_cast<std::size_t>(capacity_));
    if (!writeLe(room, static_cast<std::size_t>(length_), value)) {
        overrun_ = true;
        return *this;
    }
    length_ += size;
    return *this;
}

DataStream& DataStream::PutInt8(std::int8_t value) {
    return put(value);
}

DataStream& DataStream::PutInt16(std::int16_t value) {
    return put(value);
}

DataStream& DataStream::PutInt32(std::int32_t value) {
    return put(value);
}

DataStream& DataStream::PutString(std::u16string_view text) {
    const std::int64_t units = static_cast<std::int64_t>(text.size());
    // Two bytes per unit plus four for the count, so at most 1073741821 units fit. Checking first
    // means no count is written for a text that could never follow it.
    if (2 * units + 4 > kMaxCapacity) {
        overrun_ = true;
        return *this;
    }
    // Reserves the whole text at once, so the writes below do not grow the buffer piecemeal. "ab"
    // needs 8 bytes: 4 for the count and 2 for each unit.
    Ensure(static_cast<std::int32_t>(2 * units + 4));
    PutInt32(static_cast<std::int32_t>(units));
    for (const char16_t unit : text) {
        PutInt16(static_cast<std::int16_t>(unit));
    }
    return *this;
}

// The digits are ASCII, so each char widens directly to one UTF-16 unit. -12 becomes a count of 3
// and three units, 10 bytes in all.
DataStream& DataStream::PutDecimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return PutString(std::u16string(digits.begin(), digits.end()));
}

DataStream& DataStream::PutInt32x4(const std::array<std::int32_t, 4>& values) {
    for (const std::int32_t value : values) {
        PutInt32(value);
    }
    return *this;
}

template <class T>
T DataStream::take() {
    // Only the written part is offered for reading; spare capacity beyond length_ counts as
    // missing data.
    const std::span<const std::uint8_t> data(buffer_.get(), static_cast<std::size_t>(length_));
    const std::optional<T> value = readLe<T>(data, static_cast<std::size_t>(readPosition_));
    if (!value) {
        overrun_ = true;
        return 0;
    }
    readPosition_ += static_cast<std::int32_t>(sizeof(T));
    return *value;
}

std::int8_t DataStream::GetInt8() {
    return take<std::int8_t>();
}

std::int16_t DataStream::GetInt16() {
    return take<std::int16_t>();
}

std::int32_t DataStream::GetInt32() {
    return take<std::int32_t>();
}

std::u16string DataStream::GetString() {
    const std::int32_t count = GetInt32();
    // A count that could not be read arrives here as 0, with overrun_ already set. A negative
    // count also gives an empty text.
    if (count <= 0) {
        return {};
    }
    // A count that runs past the data is refused before anything is allocated for it.
    if (remaining() / 2 < count) {
        // Halving what remains avoids overflow from doubling a huge count: with 5 bytes left, 2
        // units fit and 3 do not. The position then moves to the end, so later integer reads are
        // refused too instead of taking bytes of the text for fields.
        overrun_ = true;
        readPosition_ = length_;
        return {};
    }
    std::u16string text;
    text.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        text.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(GetInt16())));
    }
    return text;
}

// Missing data and text without digits both give 0; overrun() tells the first from the second.
std::int32_t DataStream::GetDecimal() {
    return ParseDecimal(GetString());
}

std::array<std::int32_t, 4> DataStream::GetInt32x4() {
    std::array<std::int32_t, 4> values{};
    for (std::int32_t& value : values) {
        value = GetInt32();
    }
    return values;
}

bool DataStream::LoadFile(const std::filesystem::path& path, FileReadError* why,
                          std::error_code* systemError) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        readRegularFile(path, kLargestDataFile, why, systemError);
    // The stream is touched only after a successful read, so a failed load leaves its old content
    // and position.
    if (!bytes) {
        return false;
    }
    Assign(bytes->data(), bytes->size());
    return true;
}

// `bytes` must not point into this stream's own buffer, which is freed before the copy. The
// position returns to 0 and an earlier overrun is forgotten. Input beyond kMaxCapacity is cut
// there.
void DataStream::Assign(const std::uint8_t* bytes, std::size_t size) {
    reset();
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(size, kMaxCapacity));
    buffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(length));
    if (length > 0) {
        std::memcpy(buffer_.get(), bytes, static_cast<std::size_t>(length));
    }
    capacity_ = length;
    length_ = length;
}

SaveResult DataStream::SaveFile(const std::filesystem::path& path, FileLayer& layer) const {
    // Checked before the disk is touched, so an incomplete stream never replaces an existing file.
    // A refused read sets the same flag and blocks saving as well.
    if (overrun_) {
        return {path, SaveResult::Step::kTooLarge};
    }
    if (const std::error_code error = makeFolders(path.parent_path())) {
        return {path, SaveResult::Step::kMakeFolder, error};
    }
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(buffer_.get(), static_cast<std::size_t>(length_)),
        layer);
}

std::int32_t ParseDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t magnitude = 0;
    // One more than the largest positive value, because the smallest negative one has that
    // magnitude: "-2147483648" is exact, while "2147483648" is clamped to 2147483647 at the end.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping after every digit keeps the next multiplication by 10 well inside 64 bits,
        // however many digits follow.
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - u'0'));
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace varneqz

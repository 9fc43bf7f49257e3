// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/data_stream.h"
#include "profile/field_list.h"

namespace varneqz {

// One element of an array or list: a text, or a record through its field list.
template <class Io, class T>
void visitElement(Io& io, T& item) {
    if constexpr (MaybeConst<T, std::u16string>) {
        io.text("", item);
    } else {
        fields(io, item);
    }
}

// Adds up the fewest bytes a record can take in a file: every text and list empty.
class WireSize {
public:
    std::int32_t bytes() const { return bytes_; }

    void u8(const char*, std::uint8_t, AllowedValues = {}) { bytes_ += 1; }
    void i16(const char*, std::int16_t, AllowedValues = {}) { bytes_ += 2; }
    void i32(const char*, std::int32_t, AllowedValues = {}) { bytes_ += 4; }
    void i8Widened(const char*, std::int8_t, AllowedValues = {}) { bytes_ += 2; }
    void u32Decimal(const char*, std::uint32_t, AllowedValues = {}) { bytes_ += 4; }
    void text(const char*, std::u16string_view) { bytes_ += 4; }
    void rect(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { bytes_ += 16; }
    template <class T, std::size_t N>
    void array(const char*, const std::array<T, N>& items) {
        for (const T& item : items) {
            visitElement(*this, item);
        }
    }
    template <class T>
    void list(const char*, const std::vector<T>&) {
        bytes_ += 4;
    }

private:
    std::int32_t bytes_ = 0;
};

template <class T>
std::int32_t minimumWireSize() {
    WireSize size;
    const T item{};
    visitElement(size, item);
    return size.bytes();
}

class StreamFieldWriter {
public:
    explicit StreamFieldWriter(DataStream& stream) : stream_(stream) {}

    void u8(const char*, std::uint8_t value, AllowedValues = {}) {
        stream_.PutInt8(static_cast<std::int8_t>(value));
    }
    void i16(const char*, std::int16_t value, AllowedValues = {}) { stream_.PutInt16(value); }
    void i32(const char*, std::int32_t value, AllowedValues = {}) { stream_.PutInt32(value); }
    void i8Widened(const char*, std::int8_t value, AllowedValues = {}) { stream_.PutInt16(value); }
    void u32Decimal(const char*, std::uint32_t value, AllowedValues = {}) {
        stream_.PutDecimal(static_cast<std::int32_t>(value));
    }
    void text(const char*, std::u16string_view value) { stream_.PutString(value); }
    void rect(const char*, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom) {
        stream_.PutInt32x4({left, top, right, bottom});
    }
    template <class T, std::size_t N>
    void array(const char*, const std::array<T, N>& items) {
        for (const T& item : items) {
            visitElement(*this, item);
        }
    }
    template <class T>
    void list(const char*, const std::vector<T>& items) {
        stream_.PutInt32(static_cast<std::int32_t>(items.size()));
        for (const T& item : items) {
            visitElement(*this, item);
        }
    }

private:
    DataStream& stream_;
};

class StreamFieldReader {
public:
    explicit StreamFieldReader(DataStream& stream) : stream_(stream) {}

    // False once the data ended early or a count ran past it.
    bool ok() const { return !refused_ && !stream_.overrun(); }

    void u8(const char*, std::uint8_t& field, AllowedValues = {}) {
        field = static_cast<std::uint8_t>(stream_.GetInt8());
    }
    void i16(const char*, std::int16_t& field, AllowedValues = {}) { field = stream_.GetInt16(); }
    void i32(const char*, std::int32_t& field, AllowedValues = {}) { field = stream_.GetInt32(); }
    void i8Widened(const char*, std::int8_t& field, AllowedValues = {}) {
        field = static_cast<std::int8_t>(stream_.GetInt16() & 0xFF);
    }
    void u32Decimal(const char*, std::uint32_t& field, AllowedValues = {}) {
        field = static_cast<std::uint32_t>(stream_.GetDecimal());
    }
    void text(const char*, std::u16string& field) { field = stream_.GetString(); }
    void rect(const char*, std::int32_t& left, std::int32_t& top, std::int32_t& right,
              std::int32_t& bottom) {
        const std::array<std::int32_t, 4> sides = stream_.GetInt32x4();
        left = sides[0];
        top = sides[1];
        right = sides[2];
        bottom = sides[3];
    }
    template <class T, std::size_t N>
    void array(const char*, std::array<T, N>& items) {
        for (T& item : items) {
            visitElement(*this, item);
        }
    }
    // A count of 0 or less is an empty list.
    template <class T>
    void list(const char*, std::vector<T>& items) {
        const std::int32_t count = stream_.GetInt32();
        items.clear();
        if (!ok() || count <= 0) {
            return;
        }
        // A count that runs past the data is refused before anything is allocated for it.
        if (stream_.remaining() / minimumWireSize<T>() < count) {
            refused_ = true;
            return;
        }
        items.resize(static_cast<std::size_t>(count));
        for (T& item : items) {
            visitElement(*this, item);
        }
    }

private:
    DataStream& stream_;
    bool refused_ = false;
};

// Appends the record's fields.
template <class Record>
void writeFields(const Record& record, DataStream& stream) {
    StreamFieldWriter writer(stream);
    fields(writer, record);
}

// Reads the record's fields: all or nothing. False, with `record` untouched, when the data
// ends before the record does or a count runs past it. Bytes after the record are not looked
// at.
template <class Record>
bool readFields(DataStream& stream, Record& record) {
    Record loaded = record;
    StreamFieldReader reader(stream);
    fields(reader, loaded);
    if (!reader.ok()) {
        return false;
    }
    record = std::move(loaded);
    return true;
}

}  // namespace varneqz

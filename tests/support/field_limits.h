// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "profile/profile_values.h"

namespace varneqz {

// Fills a record through its field list: every number at the lowest or highest value of its
// type, every text one that JSON must escape, every list with two elements. A record filled so
// shows whether each wire type keeps its whole range through a file and its JSON.
class FieldLimits {
public:
    explicit FieldLimits(bool highest) : highest_(highest) {}

    void u8(const char*, std::uint8_t& field, AllowedValues = {}) { limit(field); }
    void i16(const char*, std::int16_t& field, AllowedValues = {}) { limit(field); }
    void i32(const char*, std::int32_t& field, AllowedValues = {}) { limit(field); }
    void i8Widened(const char*, std::int8_t& field, AllowedValues = {}) { limit(field); }
    void u32Decimal(const char*, std::uint32_t& field, AllowedValues = {}) { limit(field); }
    void text(const char*, std::u16string& field) { field = u"tab\t \"q\" \\ \u00e9\u2713"; }
    void rect(const char*, std::int32_t& left, std::int32_t& top, std::int32_t& right,
              std::int32_t& bottom) {
        for (std::int32_t* side : {&left, &top, &right, &bottom}) {
            limit(*side);
        }
    }
    template <class T, std::size_t N>
    void array(const char*, std::array<T, N>& items) {
        for (T& item : items) {
            fields(*this, item);
        }
    }
    template <class T>
    void list(const char*, std::vector<T>& items) {
        items.resize(2);
        for (T& item : items) {
            fields(*this, item);
        }
    }

private:
    template <class T>
    void limit(T& field) {
        field = highest_ ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }

    bool highest_;
};

template <class Record>
Record atLimits(Record record, bool highest) {
    FieldLimits limits(highest);
    fields(limits, record);
    return record;
}

}  // namespace varneqz

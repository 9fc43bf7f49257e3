// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace varneqz {

// One named field of a fixed layout (a report, a file header, the profile image): `size`
// bytes from `offset`. A layout lists its fields in a table so that one compile-time check
// shows they leave each other alone; the code reads and writes them at the offsets the table
// names, with base/little_endian.h.
struct ReportField {
    std::string_view name;
    std::size_t offset = 0;
    std::size_t size = 0;

    constexpr std::size_t end() const { return offset + size; }
};

// Byte 0 of every report: its id.
inline constexpr ReportField kReportIdField{"report id", 0, 1};

// True when every field has at least one byte, ends within `length` bytes and shares no byte
// with another field. Meant for static_assert next to the table.
constexpr bool layoutHolds(std::span<const ReportField> fields, std::size_t length) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ReportField& field = fields[i];
        if (field.size == 0 || field.offset > length || length - field.offset < field.size) {
            return false;
        }
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (field.offset < fields[j].end() && fields[j].offset < field.end()) {
                return false;
            }
        }
    }
    return true;
}

// True when `report` is the report with this id and length; a report whose id or length
// differs is another report, or none.
constexpr bool isReport(std::span<const std::uint8_t> report, std::uint8_t id, std::size_t length) {
    return !report.empty() && report[kReportIdField.offset] == id && report.size() == length;
}

}  // namespace varneqz

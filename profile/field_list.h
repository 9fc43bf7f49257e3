// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <concepts>
#include <type_traits>

#include "profile/profile_values.h"

namespace varneqz {

// Each record of the profile and macro files is declared once, as a field list:
//
//   template <class Io, MaybeConst<Record> R>
//   void fields(Io& io, R& record) { io.u8("kind", record.kind, kEventKinds); ... }
//
// which names every field, in file order, with its key in the command line's JSON, its wire
// type and, for a number that a control sets, the values the control offers
// (profile/profile_values.h). The same list is read from and written to a DataStream
// (profile/stream_fields.h), printed and parsed as JSON and checked against the allowed
// values (cli/), so the file, the JSON and the check can never disagree on a field. A reading
// Io gets the record's fields as references to fill, a writing Io gets them const. Every Io
// takes the allowed values of a number; only the check looks at them. The wire types:
//
//   u8, i16, i32      little-endian integers of 1, 2 and 4 bytes
//   i8Widened         a signed byte stored as 16 bits, of which only the low byte counts
//   u32Decimal        a 32-bit unsigned value stored as decimal text of its signed bits
//   text              a 32-bit count, then that many UTF-16 units
//   rect              four 32-bit integers: left, top, right, bottom
//   array             a fixed number of records, no count
//   list              a 32-bit count, then that many records (or texts)
//
// The JSON range of a number is the range of its field's type; a number given no allowed
// values may hold any of them.

// A record type, or the same type const.
template <class T, class Record>
concept MaybeConst = std::same_as<std::remove_const_t<T>, Record>;

}  // namespace varneqz

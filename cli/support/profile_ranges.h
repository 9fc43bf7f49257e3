// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "profile/profile_record.h"

namespace varneqz::cli {

// The numbers of the record, in file order, that no control of the program offers (the
// allowed values its field list names), each named by its place: "buttons[2].function: 7 is
// not one of 0..6, 8..15". Empty when the program could have made every number. Fields no
// control sets (reservedWord, stagePrefix, a button's parameter, an event's code) may hold any
// value of their type.
QStringList ValuesOutOfRange(const ProfileRecord& record);

// Why the mouse cannot show `name` as it is: more than its 15 bytes in its code page, or a
// character the code page lacks or that is a control character. Empty when it can.
QString NameProblem(std::u16string_view name);

}  // namespace varneqz::cli

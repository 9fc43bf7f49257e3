// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "profile/profile_record.h"

namespace varneqz::cli {

// The library macro of that name, as a profile's copy; none when there is no such macro.
using MacroByName = std::function<std::optional<ProfileMacro>(const std::u16string& name)>;

// The settings the pages offer, as "name=value" lines with readable values
// ("report-rate=1000", "dpi1=800x800", "button4=key:F", "wheel-colour=#ff0000"), in the
// order of the pages. A value no name fits is shown raw ("code:3"), so that every line set
// back leaves the record as it is.
QStringList DescribeProfile(const ProfileRecord& record);

// Sets one "name=value" as DescribeProfile shows it; "button5=macro:NAME" takes the macro
// from `macros` unless the button already plays a copy of that name. Empty, or why the line
// was not understood ("button4=key:Foo: no key is named Foo"). Ranges are the caller's.
QString SetProfileValue(ProfileRecord& record, const QString& line, const MacroByName& macros);

}  // namespace varneqz::cli

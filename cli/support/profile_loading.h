// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include "profile/profile_file.h"
#include "profile/profile_record.h"

namespace varneqz::cli {

// Loads the profile file a command names into `record`. What the command says about a file
// that did not load ("FILE: is truncated" ...); empty when it loaded.
QString loadProfileFile(const QString& path, ProfileRecord& record);

// Loads a profile that is to become an image for the mouse. Besides a file that does not load,
// refuses a value no control offers and a name the mouse cannot show, unless `force`. What it
// says about the file; empty when the record is ready.
QString loadProfileForMouse(const QString& path, bool force, ProfileRecord& record);

// What a command adds to a refusal that --force would overrule.
QString forceHint();

}  // namespace varneqz::cli

#pragma once

#include <QString>

#include "profile/profile_record.h"

namespace varneqz::cli {

// Loads a profile file into `record`; false with `error` ("FILE: is truncated") otherwise.
bool LoadProfileFile(const QString& path, ProfileRecord& record, QString& error);

}  // namespace varneqz::cli

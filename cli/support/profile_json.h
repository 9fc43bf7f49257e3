#pragma once

#include <QJsonObject>
#include <QString>

#include "cli/support/json_writer.h"
#include "profile/profile_record.h"

namespace varneqz::cli {

// The profile as one JSON object, keys in the order of the profile file.
void WriteProfileJson(JsonWriter& json, const ProfileRecord& record);

// Fills `record` from such an object; keys it lacks keep the record's values. False with
// `error` set when a value has the wrong type or lies outside its field's range.
bool ProfileFromJson(const QJsonObject& object, ProfileRecord& record, QString& error);

}  // namespace varneqz::cli

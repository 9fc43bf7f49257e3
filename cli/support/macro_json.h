#pragma once

#include <QJsonObject>
#include <QString>

#include "cli/support/json_writer.h"
#include "macro/macro_model.h"

namespace varneqz::cli {

// The macro as one JSON object in .macro file order: name, id, viewRect (four numbers:
// left, top, right, bottom), events (kind, code, flag, delay, rowRect, selected, id).
void WriteMacroJson(JsonWriter& json, const CMacro& macro);

// Fills `macro` from such an object; keys it lacks keep the macro's values, and an event's
// missing keys are 0. False with `error` set when a value has the wrong type or lies outside
// its field's range.
bool MacroFromJson(const QJsonObject& object, CMacro& macro, QString& error);

}  // namespace varneqz::cli

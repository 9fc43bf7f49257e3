/*
 * Converts a profile record to one JSON object and back. Both directions run over the same visitor
 * templates, which pair each key with its field, so a key changed there changes for writing and
 * reading at once. The writer passes a visitor that prints the field, the reader one that stores
 * into it. Names, macro ids and the array nesting are spelled out separately in the two functions,
 * so a change to them has to be made in both.
 */
#include "cli/support/profile_json.h"

#include "cli/support/json_fields.h"

namespace varneqz::cli {

namespace {

// The scalar fields of the file, in file order. Colours are unsigned 32-bit values.
template <typename Visit>
void forEachScalar(ProfileRecord& r, Visit&& visit) {
    // The order of these calls is the order of the keys in the output; reading finds each field by
    // its key.
    visit("enabled", r.enabled);
    visit("reservedWord", r.reservedWord);
    visit("reportRate", r.reportRate);
    visit("doubleClickValue", r.doubleClickValue);
    visit("wheelLines", r.wheelLines);
    visit("lineScrollOn", r.lineScrollOn);
    visit("pageScrollOn", r.pageScrollOn);
    visit("accelerationOn", r.accelerationOn);
    visit("xySeparate", r.xySeparate);
    visit("definedModeOn", r.definedModeOn);
    visit("stagePrefix", r.stagePrefix);
    visit("stepX1", r.stepX1);
    visit("stepY1", r.stepY1);
    visit("stepX2", r.stepX2);
    visit("stepY2", r.stepY2);
    visit("stepX3", r.stepX3);
    visit("stepY3", r.stepY3);
    visit("pointerSpeed", r.pointerSpeed);
    visit("angleValue", r.angleValue);
    visit("angleSnapLevel", r.angleSnapLevel);
    visit("liftOffDistance", r.liftOffDistance);
    visit("surfaceQuality", r.surfaceQuality);
    visit("wheelColour", r.wheelColour);
    visit("zone3Colour", r.zone3Colour);
    visit("zone4Colour", r.zone4Colour);
    visit("logoColour", r.logoColour);
    visit("lightMode", r.lightMode);
    visit("lightEffect", r.lightEffect);
}

template <typename Visit>
void forEachButtonField(ButtonAssignment& b, Visit&& visit) {
    visit("macroSlot", b.macroSlot);
    visit("function", b.function);
    visit("parameter", b.parameter);
}

template <typename Visit>
void forEachEventField(CMacroEvent& e, Visit&& visit) {
    visit("kind", e.kind);
    visit("code", e.code);
    visit("flag", e.flag);
    visit("delay", e.delay);
}

}  // namespace

void WriteProfileJson(JsonWriter& json, const ProfileRecord& constRecord) {
    ProfileRecord record = constRecord;  // the visitors take fields by reference
    // Widening to 64 bits keeps signed fields and unsigned colours exact: a colour of 0xFFFFFFFF
    // is written as 4294967295, not -1.
    const auto write = [&json](const char* name, auto field) {
        json.key(name).value(static_cast<std::int64_t>(field));
    };
    json.beginObject();
    json.key("name").value(record.name);
    forEachScalar(record, write);
    json.key("buttons").beginArray();
    for (ButtonAssignment& button : record.buttons) {
        json.beginObject();
        forEachButtonField(button, write);
        json.endObject();
    }
    json.endArray();
    json.key("macros").beginArray();
    for (ProfileMacro& macro : record.macros) {
        json.beginObject();
        json.key("id").value(std::int64_t{macro.id});
        json.key("name").value(macro.name);
        json.key("events").beginArray();
        for (CMacroEvent& event : macro.events) {
            json.beginObject();
            forEachEventField(event, write);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Values go straight into `record`, so a caller must not count on it being unchanged after false.
// One reader serves all nested objects, which lets a single ok() at the end answer for the whole
// tree.
bool ProfileFromJson(const QJsonObject& object, ProfileRecord& record, QString& error) {
    FieldReader reader(error);
    reader.text(object, "name", record.name);
    forEachScalar(record,
                  [&](const char* name, auto& field) { reader.number(object, name, field); });
    // The callback indexes the record's array without a check of its own, which is why the array's
    // size is handed to the reader.
    reader.array(object, "buttons", record.buttons.size(), [&](const QJsonObject& item, int i) {
        forEachButtonField(
            record.buttons[static_cast<std::size_t>(i)],
            [&](const char* name, auto& field) { reader.number(item, name, field); });
    });
    reader.array(object, "macros", record.macros.size(), [&](const QJsonObject& item, int i) {
        ProfileMacro& macro = record.macros[static_cast<std::size_t>(i)];
        reader.number(item, "id", macro.id);
        reader.text(item, "name", macro.name);
        // The callback below only appends, so without this clear the events read would follow the
        // old ones. An item without the key keeps its old events.
        if (item.contains("events")) {
            macro.events.clear();
        }
        reader.list(item, "events", [&](const QJsonObject& eventObject) {
            // Starts as a new event, so a missing key does not take over the value of the event
            // that stood here before.
            CMacroEvent event;
            forEachEventField(event, [&](const char* name, auto& field) {
                reader.number(eventObject, name, field);
            });
            macro.events.push_back(event);
        });
    });
    return reader.ok();
}

}  // namespace varneqz::cli

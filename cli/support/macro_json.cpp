/*
 * Writes a macro as a JSON object and fills one from such an object. Both directions go through
 * the same helpers for an event's scalar fields and for a rectangle's sides, so key names and side
 * order cannot drift apart. Writing emits keys in call order, while reading finds them by name.
 * Reading changes the macro as it goes, so a false result can leave it partly filled.
 */
#include "cli/support/macro_json.h"

#include <array>

#include "cli/support/json_fields.h"

namespace varneqz::cli {

namespace {

// The pointers lead into the caller's rectangle and last no longer than it does. Their order is
// the order in the JSON array, so index 2 is the right side for both writing and reading.
std::array<std::int32_t*, 4> sides(Rect& rect) {
    return {&rect.left, &rect.top, &rect.right, &rect.bottom};
}

// Takes the rectangle by value because sides() needs one it could modify.
void writeRect(JsonWriter& json, const char* key, Rect rect) {
    json.key(key).beginArray();
    for (const std::int32_t* side : sides(rect)) {
        json.value(std::int64_t{*side});
    }
    json.endArray();
}

// The event's scalar fields, in file order after its rowRect.
template <typename Visit>
void forEachEventField(CEventItem& e, Visit&& visit) {
    // Fields are passed as lvalues: a visitor taking auto& can fill them, one taking auto gets
    // copies.
    visit("kind", e.kind);
    visit("code", e.code);
    visit("flag", e.flag);
    visit("delay", e.delay);
}

// Reads "key": [left, top, right, bottom]; an absent key keeps the rectangle. `where` names
// the object for messages ("events[2].").
void readRect(FieldReader& reader, QString& error, const QJsonObject& object, const char* key,
              const QString& where, Rect& rect) {
    // Does nothing once a problem was met, so a later rectangle cannot replace the first message.
    if (!reader.ok() || !object.contains(key)) {
        return;
    }
    const QJsonValue value = object.value(key);
    // The exact count is checked before any side is stored and keeps the indexing below in bounds:
    // [1, 2, 3] is refused and leaves the rectangle as it was.
    if (!value.isArray() || value.toArray().size() != 4) {
        error = where + QString::fromLatin1(key) +
                QStringLiteral(": expected four whole numbers (left, top, right, bottom)");
        return;
    }
    // Each side is read as a field of its own, so its message names it ("rowRect[2]").
    const QJsonArray values = value.toArray();
    const std::array<std::int32_t*, 4> fields = sides(rect);
    for (qsizetype i = 0; i < 4; ++i) {
        const QByteArray name = QByteArray(key) + '[' + QByteArray::number(i) + ']';
        QJsonObject side;
        side.insert(QString::fromLatin1(name), values[i]);
        reader.number(side, name.constData(), *fields[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

void WriteMacroJson(JsonWriter& json, const CMacro& constMacro) {
    CMacro macro = constMacro;  // the visitors take fields by reference
    json.beginObject();
    json.key("name").value(macro.name);
    json.key("id").value(std::int64_t{macro.id});
    writeRect(json, "viewRect", macro.viewRect);
    json.key("events").beginArray();
    for (CEventItem& event : macro.events) {
        json.beginObject();
        forEachEventField(event, [&json](const char* name, auto field) {
            // The cast brings each field, whatever its integer width, to the one numeric overload
            // of value().
            json.key(name).value(static_cast<std::int64_t>(field));
        });
        writeRect(json, "rowRect", event.rowRect);
        json.key("selected").value(std::int64_t{event.selected});
        json.key("id").value(std::int64_t{event.id});
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

bool MacroFromJson(const QJsonObject& object, CMacro& macro, QString& error) {
    FieldReader reader(error);
    reader.text(object, "name", macro.name);
    reader.number(object, "id", macro.id);
    readRect(reader, error, object, "viewRect", QString(), macro.viewRect);
    // The old events go only when the key is there: an absent key keeps them, an empty array
    // leaves none.
    if (reader.ok() && object.contains("events")) {
        macro.events.clear();
    }
    int index = 0;
    reader.list(object, "events", [&](const QJsonObject& item) {
        const QString where = QStringLiteral("events[%1].").arg(index++);
        // A new event for each element, so a key it lacks takes nothing from the element before or
        // from the replaced list.
        CEventItem event;
        forEachEventField(event,
                          [&](const char* name, auto& field) { reader.number(item, name, field); });
        readRect(reader, error, item, "rowRect", where, event.rowRect);
        reader.number(item, "selected", event.selected);
        reader.number(item, "id", event.id);
        macro.events.push_back(event);
    });
    return reader.ok();
}

}  // namespace varneqz::cli

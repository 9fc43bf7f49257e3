// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/support/json_writer.h"
#include "profile/profile_values.h"

namespace varneqz::cli {

// Prints a record's field list (profile/field_list.h) as JSON: one key per field, in file
// order; a rect is an array [left, top, right, bottom], an array or list one of objects.
class JsonFieldPrinter {
public:
    explicit JsonFieldPrinter(JsonWriter& json) : json_(json) {}

    void u8(const char* key, std::uint8_t value, AllowedValues = {}) { number(key, value); }
    void i16(const char* key, std::int16_t value, AllowedValues = {}) { number(key, value); }
    void i32(const char* key, std::int32_t value, AllowedValues = {}) { number(key, value); }
    void i8Widened(const char* key, std::int8_t value, AllowedValues = {}) { number(key, value); }
    void u32Decimal(const char* key, std::uint32_t value, AllowedValues = {}) {
        number(key, value);
    }
    void text(const char* key, std::u16string_view value) { json_.key(key).value(value); }
    void rect(const char* key, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom);
    template <class T, std::size_t N>
    void array(const char* key, const std::array<T, N>& items) {
        json_.key(key);
        objects(items);
    }
    template <class T>
    void list(const char* key, const std::vector<T>& items) {
        json_.key(key);
        objects(items);
    }

    template <class Record>
    void object(const Record& record) {
        json_.beginObject();
        fields(*this, record);
        json_.endObject();
    }

private:
    void number(const char* key, std::int64_t value) { json_.key(key).value(value); }
    template <class Items>
    void objects(const Items& items) {
        json_.beginArray();
        for (const auto& item : items) {
            object(item);
        }
        json_.endArray();
    }

    JsonWriter& json_;
};

// Fills a record's field list from a JSON object such as JsonFieldPrinter prints. Keys that
// are absent keep the field's value, and so do the entries an array lacks at its end; a list
// that is there replaces the old one, its elements starting from their defaults. Keeps the
// first problem it meets, named by its place in the document ("buttons[2].function: 256 is
// outside 0..255"); a number must be whole and within its field's type, and a key the record
// does not have is a problem ("buttons[2].fuction: unknown key").
class JsonFieldReader {
public:
    explicit JsonFieldReader(QJsonObject object) : object_(std::move(object)) {}

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    void u8(const char* key, std::uint8_t& field, AllowedValues = {}) { number(key, field); }
    void i16(const char* key, std::int16_t& field, AllowedValues = {}) { number(key, field); }
    void i32(const char* key, std::int32_t& field, AllowedValues = {}) { number(key, field); }
    void i8Widened(const char* key, std::int8_t& field, AllowedValues = {}) { number(key, field); }
    void u32Decimal(const char* key, std::uint32_t& field, AllowedValues = {}) {
        number(key, field);
    }
    void text(const char* key, std::u16string& field);
    void rect(const char* key, std::int32_t& left, std::int32_t& top, std::int32_t& right,
              std::int32_t& bottom);
    // At most N objects, for the first entries.
    template <class T, std::size_t N>
    void array(const char* key, std::array<T, N>& items) {
        forElements(key, static_cast<int>(N),
                    [&](int i) { record(items[static_cast<std::size_t>(i)]); });
    }
    // Any number of objects.
    template <class T>
    void list(const char* key, std::vector<T>& items) {
        if (!present(key)) {
            return;
        }
        items.clear();
        forElements(key, -1, [&](int) { record(items.emplace_back()); });
    }

    // Reads the object as `record`, then refuses the keys the record does not have.
    template <class Record>
    void record(Record& target) {
        fields(*this, target);
        rejectUnknownKeys();
    }

private:
    // The value of `key` when it is there to be read and no problem was met yet. Marks the
    // key as one the record has.
    std::optional<QJsonValue> present(const char* key);
    void rejectUnknownKeys();
    template <class T>
    void number(const char* key, T& field) {
        if (const std::optional<QJsonValue> value = present(key)) {
            numberOf(QString::fromLatin1(key), *value, field);
        }
    }
    template <class T>
    void numberOf(const QString& name, const QJsonValue& value, T& field) {
        const std::optional<double> number =
            wholeNumber(name, value, static_cast<double>(std::numeric_limits<T>::min()),
                        static_cast<double>(std::numeric_limits<T>::max()));
        if (number) {
            field = static_cast<T>(*number);
        }
    }
    // The value when it is a whole number in low..high; none (with the problem kept) otherwise.
    std::optional<double> wholeNumber(const QString& name, const QJsonValue& value, double low,
                                      double high);
    // Visits `key`'s elements (at most `maxCount` when it is not negative), each as the object
    // being read, with its place in front of the names of its problems.
    void forElements(const char* key, int maxCount, const std::function<void(int)>& each);
    void fail(const QString& name, const QString& why);

    QJsonObject object_;
    // The keys of object_ that the record has.
    QStringList known_;
    QString context_;
    QString error_;
};

// A record as one JSON object, keys in file order.
template <class Record>
void printJson(JsonWriter& json, const Record& record) {
    JsonFieldPrinter printer(json);
    printer.object(record);
}

// Fills `record` from such an object (see JsonFieldReader). False with `error` set when a
// value has the wrong type or lies outside its field's range.
template <class Record>
bool readJson(const QJsonObject& object, Record& record, QString& error) {
    JsonFieldReader reader(object);
    reader.record(record);
    error = reader.error();
    return reader.ok();
}

}  // namespace varneqz::cli

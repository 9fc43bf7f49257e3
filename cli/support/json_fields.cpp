// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/json_fields.h"

#include <QJsonArray>
#include <cmath>

namespace varneqz::cli {

// Writes rectangles as JSON arrays and reads checked fields back from a JSON object. The field
// readers go through present(), which notes the key as known and yields nothing for an absent key
// or after an error, so the caller's variable keeps its value. fail() keeps the first problem
// together with its place in the document. rejectUnknownKeys compares against the noted keys and
// so must run after the object's fields have been read.
void JsonFieldPrinter::rect(const char* key, std::int32_t left, std::int32_t top,
                            std::int32_t right, std::int32_t bottom) {
    json_.key(key).beginArray();
    for (const std::int32_t side : {left, top, right, bottom}) {
        json_.value(std::int64_t{side});
    }
    json_.endArray();
}

std::optional<QJsonValue> JsonFieldReader::present(const char* key) {
    // Noted before the checks, so an optional key counts as known even where the object lacks it.
    known_ << QString::fromLatin1(key);
    if (!ok() || !object_.contains(QLatin1String(key))) {
        return std::nullopt;
    }
    return object_.value(QLatin1String(key));
}

void JsonFieldReader::rejectUnknownKeys() {
    for (const QString& key : object_.keys()) {
        if (!known_.contains(key)) {
            fail(key, QStringLiteral("unknown key"));
            return;
        }
    }
}

void JsonFieldReader::text(const char* key, std::u16string& field) {
    const std::optional<QJsonValue> value = present(key);
    if (!value) {
        return;
    }
    if (!value->isString()) {
        fail(QString::fromLatin1(key), QStringLiteral("expected a text"));
        return;
    }
    field = value->toString().toStdU16String();
}

void JsonFieldReader::rect(const char* key, std::int32_t& left, std::int32_t& top,
                           std::int32_t& right, std::int32_t& bottom) {
    const std::optional<QJsonValue> value = present(key);
    if (!value) {
        return;
    }
    if (!value->isArray() || value->toArray().size() != 4) {
        fail(QString::fromLatin1(key),
             QStringLiteral("expected four whole numbers (left, top, right, bottom)"));
        return;
    }
    // Each side is a number of its own, so its problem names it ("rowRect[2]").
    const QJsonArray values = value->toArray();
    std::int32_t* const sides[] = {&left, &top, &right, &bottom};
    // Stops at the first bad side; the sides before it have already been handed to numberOf.
    for (qsizetype i = 0; i < 4 && ok(); ++i) {
        numberOf(QString::fromLatin1(key) + QStringLiteral("[%1]").arg(i), values[i], *sides[i]);
    }
}

std::optional<double> JsonFieldReader::wholeNumber(const QString& name, const QJsonValue& value,
                                                   double low, double high) {
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number) {
        fail(name, QStringLiteral("expected a whole number"));
        return std::nullopt;
    }
    // Both bounds are allowed: with 0..100, 100 passes and 101 gives "101 is outside 0..100".
    if (number < low || number > high) {
        fail(name, QStringLiteral("%1 is outside %2..%3")
                       .arg(number, 0, 'f', 0)
                       .arg(low, 0, 'f', 0)
                       .arg(high, 0, 'f', 0));
        return std::nullopt;
    }
    return number;
}

void JsonFieldReader::forElements(const char* key, int maxCount,
                                  const std::function<void(int)>& each) {
    const std::optional<QJsonValue> value = present(key);
    if (!value) {
        return;
    }
    if (!value->isArray()) {
        fail(QString::fromLatin1(key), QStringLiteral("expected an array"));
        return;
    }
    const QJsonArray items = value->toArray();
    // A negative maxCount means no limit.
    if (maxCount >= 0 && items.size() > maxCount) {
        fail(QString::fromLatin1(key), QStringLiteral("expected at most %1 entries, found %2")
                                           .arg(maxCount)
                                           .arg(items.size()));
        return;
    }
    // The callback reads each element through this same reader, so the outer object's state is set
    // aside while object_, known_ and context_ describe the element.
    const QJsonObject outerObject = object_;
    const QStringList outerKnown = known_;
    const QString outerContext = context_;
    for (qsizetype i = 0; i < items.size() && ok(); ++i) {
        // Places nest: key "b" inside "a[1]." gives "a[1].b[2]", and a bad field "x" there is
        // reported as "a[1].b[2].x".
        const QString place =
            outerContext + QString::fromLatin1(key) + QStringLiteral("[%1]").arg(i);
        if (!items[i].isObject()) {
            context_ = place;
            fail(QString(), QStringLiteral("expected an object"));
            break;
        }
        context_ = place + QLatin1Char('.');
        object_ = items[i].toObject();
        // Each element starts with no known keys, so a callback that wants strict keys calls
        // rejectUnknownKeys itself.
        known_.clear();
        each(static_cast<int>(i));
    }
    // Reached after a failure too; error_ already holds the full place, so restoring the context
    // does not change it.
    object_ = outerObject;
    known_ = outerKnown;
    context_ = outerContext;
}

void JsonFieldReader::fail(const QString& name, const QString& why) {
    // Later problems are dropped, so the message names the first one met.
    if (ok()) {
        error_ = context_ + name + QStringLiteral(": ") + why;
    }
}

}  // namespace varneqz::cli

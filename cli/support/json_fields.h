#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cmath>
#include <limits>
#include <string>

#include "profile/text.h"

namespace varneqz::cli {

// Reads typed fields out of JSON objects and keeps the first problem it meets, named by
// its place in the document ("buttons[2].function: ..."). Keys that are absent are skipped.
class FieldReader {
public:
    explicit FieldReader(QString& error) : error_(error) {}

    bool ok() const { return error_.isEmpty(); }

    template <typename T>
    void number(const QJsonObject& object, const char* key, T& field) {
        if (!ok() || !object.contains(key)) {
            return;
        }
        const QJsonValue value = object.value(key);
        const double number = value.toDouble();
        constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<T>::max());
        if (!value.isDouble() || std::floor(number) != number) {
            fail(key, QStringLiteral("expected a whole number"));
        } else if (number < low || number > high) {
            fail(key, QStringLiteral("%1 is outside %2..%3")
                          .arg(number, 0, 'f', 0)
                          .arg(low, 0, 'f', 0)
                          .arg(high, 0, 'f', 0));
        } else {
            field = static_cast<T>(number);
        }
    }

    void text(const QJsonObject& object, const char* key, std::u16string& field) {
        if (!ok() || !object.contains(key)) {
            return;
        }
        if (!object.value(key).isString()) {
            fail(key, QStringLiteral("expected a text"));
            return;
        }
        field = object.value(key).toString().toStdU16String();
    }

    // An array of objects of any length; `each` gets every element.
    template <typename Each>
    void list(const QJsonObject& object, const char* key, Each&& each) {
        forElements(object, key, -1, [&](const QJsonObject& item, int) { each(item); });
    }

    // An array of exactly `count` objects; `each` gets every element and its index.
    template <typename Each>
    void array(const QJsonObject& object, const char* key, std::size_t count, Each&& each) {
        forElements(object, key, static_cast<int>(count), each);
    }

private:
    template <typename Each>
    void forElements(const QJsonObject& object, const char* key, int count, Each&& each) {
        if (!ok() || !object.contains(key)) {
            return;
        }
        if (!object.value(key).isArray()) {
            fail(key, QStringLiteral("expected an array"));
            return;
        }
        const QJsonArray items = object.value(key).toArray();
        if (count >= 0 && items.size() != count) {
            fail(key, QStringLiteral("expected %1 entries, found %2").arg(count).arg(items.size()));
            return;
        }
        const QString outer = context_;
        for (int i = 0; i < items.size() && ok(); ++i) {
            context_ = outer + QString::fromLatin1(key) + QStringLiteral("[%1].").arg(i);
            if (!items[i].isObject()) {
                context_.chop(1);
                fail("", QStringLiteral("expected an object"));
                break;
            }
            each(items[i].toObject(), i);
        }
        context_ = outer;
    }

    void fail(const char* key, const QString& why) {
        if (ok()) {
            error_ = context_ + QString::fromLatin1(key) + QStringLiteral(": ") + why;
        }
    }

    QString& error_;
    QString context_;
};

}  // namespace varneqz::cli

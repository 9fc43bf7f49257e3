// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/profile_ranges.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "device/profile_image.h"
#include "device/windows1252.h"
#include "profile/profile_fields.h"
#include "profile/profile_values.h"

namespace varneqz::cli {

namespace {

// Words the ranges for a message: 5 to 5 reads "5", 0 to 6 reads "0..6", and 50 to 200 with a step
// of 50 reads "50..200 in steps of 50".
QString allowedText(const AllowedValues& allowed) {
    QStringList parts;
    for (const ValueRange& range : allowed.ranges()) {
        QString part = QString::number(range.minimum);
        if (range.maximum != range.minimum) {
            part += QStringLiteral("..") + QString::number(range.maximum);
        }
        if (range.step != 1) {
            part += QStringLiteral(" in steps of ") + QString::number(range.step);
        }
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// Walks a record's field list and keeps each number its field does not allow, named by its
// place.
class RangeChecker {
public:
    const QStringList& problems() const { return problems_; }

    // The methods from here to `list` are what `fields` calls on its visitor, so their names and
    // parameters must fit those calls. Each number type widens to 64 bits without loss, so one
    // check serves them all.
    void u8(const char* key, std::uint8_t value, AllowedValues allowed = {}) {
        check(key, value, allowed);
    }
    void i16(const char* key, std::int16_t value, AllowedValues allowed = {}) {
        check(key, value, allowed);
    }
    void i32(const char* key, std::int32_t value, AllowedValues allowed = {}) {
        check(key, value, allowed);
    }
    void i8Widened(const char* key, std::int8_t value, AllowedValues allowed = {}) {
        check(key, value, allowed);
    }
    void u32Decimal(const char* key, std::uint32_t value, AllowedValues allowed = {}) {
        check(key, value, allowed);
    }
    // Text has no range to check; the profile's name is judged by NameProblem.
    void text(const char*, std::u16string_view) {}
    template <class T, std::size_t N>
    void array(const char* key, const std::array<T, N>& items) {
        elements(key, items);
    }
    template <class T>
    void list(const char* key, const std::vector<T>& items) {
        elements(key, items);
    }

private:
    void check(const char* key, std::int64_t value, const AllowedValues& allowed) {
        if (!allowed.allows(value)) {
            // The first arg() fills %1 and %2 together; each later one fills the lowest marker
            // left, so the value has to come before the allowed text.
            problems_ << QStringLiteral("%1%2: %3 is not one of %4")
                             .arg(place_, QString::fromLatin1(key))
                             .arg(value)
                             .arg(allowedText(allowed));
        }
    }
    // Extends the place for each item and walks its fields with this same checker, so lists inside
    // items nest. Item 2 of "buttons" sets the place to "buttons[2].", and its field "function" is
    // reported as "buttons[2].function". The outer place is put back at the end, or later fields
    // would carry the last item's prefix.
    template <class Items>
    void elements(const char* key, const Items& items) {
        const QString outerPlace = place_;
        for (std::size_t i = 0; i < items.size(); ++i) {
            place_ = outerPlace + QString::fromLatin1(key) + QStringLiteral("[%1].").arg(i);
            fields(*this, items[i]);
        }
        place_ = outerPlace;
    }

    // Path of the item being walked, with its closing dot; empty at the top level of the record.
    QString place_;
    QStringList problems_;
};

bool isShowable(char32_t character) {
    if (character < 0x20 || character == 0x7F || character > 0xFFFF) {
        return false;
    }
    const std::u16string unit(1, static_cast<char16_t>(character));
    // A "?" from the conversion is taken as a character the code page lacks, so a real question
    // mark has to be let through by itself.
    return character == U'?' || Windows1252FromUtf16(unit, 1) != "?";
}

}  // namespace

QStringList ValuesOutOfRange(const ProfileRecord& record) {
    RangeChecker checker;
    fields(checker, record);
    return checker.problems();
}

QString NameProblem(std::u16string_view name) {
    const QString text = QString::fromStdU16String(std::u16string(name));
    // UCS-4 joins surrogate pairs, so a character above 0xFFFF is reported once by its full code
    // point, not as two halves.
    for (const char32_t character : text.toUcs4()) {
        if (!isShowable(character)) {
            // One arg() for all, so that a "%2" in the name stays as it is.
            return QStringLiteral("name \"%1\": the mouse cannot show U+%2")
                .arg(text, QStringLiteral("%1").arg(static_cast<std::uint32_t>(character), 4, 16,
                                                    QLatin1Char('0')));
        }
    }
    // The limit counts bytes of the code page, not UTF-16 units. The conversion runs without a
    // limit so that the message can give the full length.
    const std::size_t bytes =
        Windows1252FromUtf16(name, std::numeric_limits<std::size_t>::max()).size();
    if (bytes > kProfileNameBytes) {
        return QStringLiteral("name \"%1\" is %2 bytes long, the mouse shows at most %3")
            .arg(text, QString::number(bytes), QString::number(kProfileNameBytes));
    }
    return {};
}

}  // namespace varneqz::cli

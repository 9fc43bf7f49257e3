#include "cli/support/profile_ranges.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "device/profile_image.h"
#include "device/windows1252.h"
#include "macro/macro_model.h"
#include "profile/profile_fields.h"

namespace varneqz::cli {

namespace {

// Whole numbers from low to high, every step-th.
struct Interval {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t step = 1;
};

struct FieldRange {
    std::string_view key;
    std::vector<Interval> allowed;
};

using RangeTable = std::vector<FieldRange>;

const std::vector<Interval> kFlag{{0, 1}};
const std::vector<Interval> kStep{{50, 7000, 50}};
const std::vector<Interval> kColour{{0, 0xFFFFFF}};

// What the pages, sliders and menus can store in each field.
const RangeTable& rangesOf(const ProfileRecord*) {
    static const RangeTable table{
        {"enabled", kFlag},
        {"reportRate", {{1, 1}, {2, 2}, {4, 4}, {8, 8}}},
        {"doubleClickValue", {{200, 1400, 200}}},
        {"wheelLines", {{1, 6}}},
        {"lineScrollOn", kFlag},
        {"pageScrollOn", kFlag},
        {"accelerationOn", kFlag},
        {"xySeparate", kFlag},
        {"definedModeOn", kFlag},
        {"stepX1", kStep},
        {"stepY1", kStep},
        {"stepX2", kStep},
        {"stepY2", kStep},
        {"stepX3", kStep},
        {"stepY3", kStep},
        {"pointerSpeed", {{1, 10}}},
        {"angleValue", {{-30, 30}}},
        {"angleSnapLevel", {{0, 15}}},
        {"liftOffDistance", {{1, 32}}},
        {"surfaceQuality", {{0, 10}}},
        {"wheelColour", kColour},
        {"zone3Colour", kColour},
        {"zone4Colour", kColour},
        {"logoColour", kColour},
        // All zones, none, or the colour page's select mode with the wheel and logo bits.
        {"lightMode", {{0, 0}, {15, 15}, {0x10, 0x11}, {0x18, 0x19}}},
        // Solid, blinking, pulsating, breathing; 0x10 added for colour shift.
        {"lightEffect", {{1, 4}, {0x11, 0x14}}},
    };
    return table;
}

const RangeTable& rangesOf(const ButtonAssignment*) {
    // Function 7 is in no menu.
    static const RangeTable table{
        {"macroSlot", {{0, static_cast<std::int64_t>(kButtonCount) - 1}}},
        {"function", {{0, 6}, {8, 15}}},
    };
    return table;
}

const RangeTable& rangesOf(const ProfileMacro*) {
    // 0 is the empty copy; library macros count from 16 and a button refers to them in 16 bits.
    static const RangeTable table{
        {"id", {{0, 0}, {16, std::numeric_limits<std::int16_t>::max()}}},
    };
    return table;
}

const RangeTable& rangesOf(const CMacroEvent*) {
    static const RangeTable table{
        {"kind", {{kEventKey, kEventKey}, {kEventMouseButton, kEventWheel}}},
        {"flag", {{kFlagPress, kFlagRelease}}},
        {"delay", {{0, kLongestDelay}}},
    };
    return table;
}

bool allows(const std::vector<Interval>& allowed, std::int64_t value) {
    for (const Interval& interval : allowed) {
        if (value >= interval.low && value <= interval.high &&
            (value - interval.low) % interval.step == 0) {
            return true;
        }
    }
    return false;
}

QString allowedText(const std::vector<Interval>& allowed) {
    QStringList parts;
    for (const Interval& interval : allowed) {
        QString part = QString::number(interval.low);
        if (interval.high != interval.low) {
            part += QStringLiteral("..") + QString::number(interval.high);
        }
        if (interval.step != 1) {
            part += QStringLiteral(" in steps of ") + QString::number(interval.step);
        }
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// Walks a record's field list and keeps the first number its table does not allow.
class RangeChecker {
public:
    explicit RangeChecker(const RangeTable& table) : table_(&table) {}

    const QStringList& problems() const { return problems_; }

    void u8(const char* key, std::uint8_t value) { check(key, value); }
    void i16(const char* key, std::int16_t value) { check(key, value); }
    void i32(const char* key, std::int32_t value) { check(key, value); }
    void i8Widened(const char* key, std::int8_t value) { check(key, value); }
    void u32Decimal(const char* key, std::uint32_t value) { check(key, value); }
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
    void check(const char* key, std::int64_t value) {
        for (const FieldRange& range : *table_) {
            if (range.key == key && !allows(range.allowed, value)) {
                problems_ << QStringLiteral("%1%2: %3 is not one of %4")
                                 .arg(place_, QString::fromLatin1(key))
                                 .arg(value)
                                 .arg(allowedText(range.allowed));
            }
        }
    }
    template <class Items>
    void elements(const char* key, const Items& items) {
        const RangeTable* const outerTable = table_;
        const QString outerPlace = place_;
        table_ = &rangesOf(static_cast<const typename Items::value_type*>(nullptr));
        for (std::size_t i = 0; i < items.size(); ++i) {
            place_ = outerPlace + QString::fromLatin1(key) + QStringLiteral("[%1].").arg(i);
            fields(*this, items[i]);
        }
        table_ = outerTable;
        place_ = outerPlace;
    }

    const RangeTable* table_;
    QString place_;
    QStringList problems_;
};

bool isShowable(char32_t character) {
    if (character < 0x20 || character == 0x7F || character > 0xFFFF) {
        return false;
    }
    const std::u16string unit(1, static_cast<char16_t>(character));
    return character == U'?' || Windows1252FromUtf16(unit, 1) != "?";
}

}  // namespace

QStringList ValuesOutOfRange(const ProfileRecord& record) {
    RangeChecker checker(rangesOf(&record));
    fields(checker, record);
    return checker.problems();
}

QString NameProblem(std::u16string_view name) {
    const QString text = QString::fromStdU16String(std::u16string(name));
    for (const char32_t character : text.toUcs4()) {
        if (!isShowable(character)) {
            // One arg() for all, so that a "%2" in the name stays as it is.
            return QStringLiteral("name \"%1\": the mouse cannot show U+%2")
                .arg(text, QStringLiteral("%1").arg(static_cast<std::uint32_t>(character), 4, 16,
                                                    QLatin1Char('0')));
        }
    }
    const std::size_t bytes =
        Windows1252FromUtf16(name, std::numeric_limits<std::size_t>::max()).size();
    if (bytes > kProfileNameBytes) {
        return QStringLiteral("name \"%1\" is %2 bytes long, the mouse shows at most %3")
            .arg(text, QString::number(bytes), QString::number(kProfileNameBytes));
    }
    return {};
}

}  // namespace varneqz::cli

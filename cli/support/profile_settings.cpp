// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/profile_settings.h"

#include <QChar>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "macro/key_names.h"
#include "profile/profile_values.h"

namespace varneqz::cli {

namespace {

// A value's readable name and the number it stands for.
using Choice = std::pair<const char*, std::int64_t>;

// One line of the text form. The two functions have to stay inverse: what `show` returns, `set`
// must accept and store as the same value, or a described profile could not be set back. They take
// the record as a parameter and hold only member pointers or a button's index, so a setting is
// tied to no particular record.
struct Setting {
    QString name;
    std::function<QString(const ProfileRecord&)> show;
    // Empty, or why the value is not understood.
    std::function<QString(ProfileRecord&, const QString&)> set;
};

// Marks a bare number where no readable form fits. Both choice and colour settings write it and
// read it back.
const QString kRawPrefix = QStringLiteral("code:");

// None when the text is no whole number in that base or does not fit T. Parsing in 64 bits first
// lets the check see what T cannot hold: "70000" for a 16-bit T gives none, not a wrapped number.
// T's whole range must itself fit in a signed 64-bit number for the comparison to hold.
template <class T>
std::optional<T> wholeNumber(const QString& text, int base = 10) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, base);
    if (!ok || number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

QString notUnderstood(const QString& expected) {
    return QStringLiteral("expected ") + expected;
}

// Only the range of the field's type is enforced here, so a number that no control offers is still
// stored.
template <class T>
Setting numberSetting(const char* name, T ProfileRecord::*field) {
    return {QString::fromLatin1(name),
            [field](const ProfileRecord& record) { return QString::number(record.*field); },
            [field](ProfileRecord& record, const QString& value) {
                const std::optional<T> number = wholeNumber<T>(value);
                if (!number) {
                    return notUnderstood(QStringLiteral("a whole number"));
                }
                record.*field = *number;
                // Spelled out instead of {}, as a lambda's return type cannot be deduced from
                // empty braces.
                return QString();
            }};
}

QString choiceNames(const std::vector<Choice>& choices) {
    QStringList names;
    for (const auto& [name, number] : choices) {
        names << QString::fromLatin1(name);
    }
    return names.join(QStringLiteral(", "));
}

// Where two choices share a number, the earlier name is shown. A number without a name, say 3,
// becomes "code:3", which parseChoice takes back.
QString showChoice(std::int64_t number, const std::vector<Choice>& choices) {
    for (const auto& [name, value] : choices) {
        if (value == number) {
            return QString::fromLatin1(name);
        }
    }
    return kRawPrefix + QString::number(number);
}

// The number `value` names: one of the choices, or a raw "code:N" that fits T.
template <class T>
std::optional<std::int64_t> parseChoice(const QString& value, const std::vector<Choice>& choices) {
    // Names must match exactly, case included.
    for (const auto& [name, number] : choices) {
        if (value == QLatin1String(name)) {
            return number;
        }
    }
    if (value.startsWith(kRawPrefix)) {
        // T is the field's type, so a raw number it cannot hold is refused and not cut short: with
        // an 8-bit T, "code:300" gives none.
        return wholeNumber<T>(value.mid(kRawPrefix.size()));
    }
    return std::nullopt;
}

// The bits of `field` under `mask` as one of `choices`, the other bits kept.
template <class T>
Setting choiceSetting(const char* name, T ProfileRecord::*field, std::vector<Choice> choices,
                      std::int64_t mask = -1) {
    // Both lambdas keep their own copy of the choices, since the parameter is gone once this
    // function returns.
    return {QString::fromLatin1(name),
            [field, choices, mask](const ProfileRecord& record) {
                return showChoice(record.*field & mask, choices);
            },
            [field, choices, mask](ProfileRecord& record, const QString& value) {
                const std::optional<std::int64_t> bits = parseChoice<T>(value, choices);
                if (!bits) {
                    return notUnderstood(choiceNames(choices));
                }
                // Bits outside the mask come from the record, those under it from the value. With
                // a mask of 4, a field of 5 and a value of 0, this gives (5 & ~4) | (0 & 4) = 1.
                // The default mask of -1 has every bit set and so replaces the whole field.
                record.*field = static_cast<T>((record.*field & ~mask) | (*bits & mask));
                return QString();
            }};
}

// A stored number other than 0 and 1 has no name here and is shown raw, so 2 reads "code:2".
Setting toggleSetting(const char* name, std::int32_t ProfileRecord::*field) {
    return choiceSetting(name, field, {{"on", 1}, {"off", 0}});
}

Setting dpiSetting(const char* name, std::int16_t ProfileRecord::*x,
                   std::int16_t ProfileRecord::*y) {
    return {QString::fromLatin1(name),
            [x, y](const ProfileRecord& record) {
                return QStringLiteral("%1x%2").arg(record.*x).arg(record.*y);
            },
            [x, y](ProfileRecord& record, const QString& value) {
                // Splitting gives at least one part even for empty text, so parts[0] exists. A
                // single number serves for both axes: "800" sets 800 and 800, "800x400" sets 800
                // and 400.
                const QStringList parts = value.split(QLatin1Char('x'));
                const std::optional<std::int16_t> first = wholeNumber<std::int16_t>(parts[0]);
                const std::optional<std::int16_t> second =
                    parts.size() == 2 ? wholeNumber<std::int16_t>(parts[1]) : first;
                // Both numbers are checked before either is stored, so a bad second one leaves the
                // pair as it was.
                if (parts.size() > 2 || !first || !second) {
                    return notUnderstood(QStringLiteral("X resolution x Y resolution (800x800)"));
                }
                record.*x = *first;
                record.*y = *second;
                return QString();
            }};
}

// A colour as #rrggbb; the record keeps red in its low byte.
Setting colourSetting(const char* name, Colour ProfileRecord::*field) {
    return {QString::fromLatin1(name),
            [field](const ProfileRecord& record) {
                const Colour colour = record.*field;
                // Values outside kColourValues skip the byte swap and are shown as their number,
                // which `set` accepts as well.
                if (!kColourValues.contains(colour)) {
                    return kRawPrefix + QString::number(colour);
                }
                // Swaps the first and third bytes and keeps the middle one: red, stored as
                // 0x0000FF, becomes 0xFF0000 and reads "#ff0000". The last term is not masked, so
                // it needs a colour of at most 24 bits.
                const Colour rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | colour >> 16;
                return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
            },
            [field](ProfileRecord& record, const QString& value) {
                // A raw value whose number does not parse falls through; having no "#", it ends in
                // the refusal below.
                if (value.startsWith(kRawPrefix)) {
                    if (const auto raw = wholeNumber<std::uint32_t>(value.mid(kRawPrefix.size()))) {
                        record.*field = *raw;
                        return QString();
                    }
                }
                // The fixed length leaves at most six hex digits, which keeps the number within
                // the 24 bits the swap below relies on.
                const std::optional<std::uint32_t> rgb =
                    value.size() == 7 && value.startsWith(QLatin1Char('#'))
                        ? wholeNumber<std::uint32_t>(value.mid(1), 16)
                        : std::nullopt;
                if (!rgb) {
                    return notUnderstood(QStringLiteral("#rrggbb"));
                }
                // The same swap turned round: "#123456" is stored as 0x563412.
                record.*field = (*rgb & 0xFF) << 16 | (*rgb & 0xFF00) | *rgb >> 16;
                return QString();
            }};
}

// Single keys and macros have no entry, because they need their parameter as well: buttonSetting
// shows and parses them as "key:" and "macro:" before it turns to this table.
const std::vector<Choice> kButtonFunctions{
    {"left-click", kFunctionLeftClick},
    {"right-click", kFunctionRightClick},
    {"scroll-click", kFunctionScrollClick},
    {"forward", kFunctionForward},
    {"back", kFunctionBack},
    {"dpi-up", kFunctionDpiUp},
    {"dpi-down", kFunctionDpiDown},
    {"profile-roll", kFunctionProfileRoll},
    {"profile-up", kFunctionProfileUp},
    {"profile-down", kFunctionProfileDown},
    {"scroll-up", kFunctionScrollUp},
    {"scroll-down", kFunctionScrollDown},
    {"disabled", kFunctionDisabled},
};

const QString kKeyPrefix = QStringLiteral("key:");
const QString kMacroPrefix = QStringLiteral("macro:");

QString keyName(int virtualKey) {
    return QString::fromStdU16String(KeyName(static_cast<std::uint32_t>(virtualKey))).trimmed();
}

// The first virtual-key code whose name is `name`, ignoring case.
std::optional<std::int16_t> keyNamed(const QString& name) {
    for (int code = 1; code <= 0xFF; ++code) {
        // Without the test for an empty name, empty text would match a code that has no name.
        // Going upwards makes the lowest code win where several share a name, and showKey depends
        // on that.
        if (!name.isEmpty() && keyName(code).compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<std::int16_t>(code);
        }
    }
    return std::nullopt;
}

// By its name when the name leads back to it (keypad digits share the digits' names), else
// by its code.
QString showKey(std::int16_t code) {
    const QString name = keyName(code);
    // A code that shares its name with a lower one fails this comparison, and so does one without
    // a name or above 0xFF, which keyNamed does not search. All of these are shown in hex.
    if (code > 0 && keyNamed(name) == code) {
        return kKeyPrefix + name;
    }
    // Going through the unsigned type gives a negative code its 16-bit pattern: -1 reads "0xffff",
    // which setKey turns back into -1.
    return kKeyPrefix +
           QStringLiteral("0x%1").arg(static_cast<std::uint16_t>(code), 2, 16, QLatin1Char('0'));
}

QString setKey(ButtonAssignment& button, const QString& key) {
    // Names come first, the hex form only when no key has that name. The button is touched only
    // once a code is found, so a refusal leaves it as it was.
    std::optional<std::int16_t> code = keyNamed(key);
    if (!code && key.startsWith(QLatin1String("0x"))) {
        if (const auto number = wholeNumber<std::uint16_t>(key.mid(2), 16)) {
            code = static_cast<std::int16_t>(*number);
        }
    }
    if (!code) {
        return QStringLiteral("no key is named ") + key;
    }
    button.function = kFunctionSingleKey;
    button.parameter = *code;
    return {};
}

QString setMacro(ProfileRecord& record, std::size_t entry, const QString& name,
                 const MacroByName& macros) {
    ButtonAssignment& button = record.buttons[entry];
    const std::u16string wanted = name.toStdU16String();
    // A button that already plays a macro of this name keeps its copy, and the library is not
    // asked. A described profile can therefore be set back even when the library has no such
    // macro, or has a different one under that name.
    if (button.function == kFunctionMacro && MacroNameForButton(record, entry) == wanted) {
        return {};
    }
    // This is the one place that calls `macros`. An empty std::function throws
    // std::bad_function_call here, so callers that set macros must supply a real lookup.
    const std::optional<ProfileMacro> macro = macros(wanted);
    if (!macro) {
        return QStringLiteral("the macro library has no macro named ") + name;
    }
    // The button changes only after the lookup has succeeded, so an unknown name leaves the record
    // as it was.
    button.function = kFunctionMacro;
    button.parameter = static_cast<std::int16_t>(macro->id);
    AssignMacroCopy(record, entry, &*macro);
    return {};
}

// Settings count the buttons from 1 and the record from 0, so entry 0 is "button1". The setter
// holds its own copy of `macros` and does not depend on the caller's object staying alive.
Setting buttonSetting(std::size_t entry, const MacroByName& macros) {
    return {QStringLiteral("button%1").arg(entry + 1),
            [entry](const ProfileRecord& record) {
                const ButtonAssignment& button = record.buttons[entry];
                if (button.function == kFunctionSingleKey) {
                    return showKey(button.parameter);
                }
                if (button.function == kFunctionMacro) {
                    return kMacroPrefix +
                           QString::fromStdU16String(MacroNameForButton(record, entry));
                }
                return showChoice(button.function, kButtonFunctions);
            },
            [entry, macros](ProfileRecord& record, const QString& value) {
                ButtonAssignment& button = record.buttons[entry];
                // The prefixes are tested before the table and cut off: "key:F" passes "F" to
                // setKey.
                if (value.startsWith(kKeyPrefix)) {
                    return setKey(button, value.mid(kKeyPrefix.size()));
                }
                if (value.startsWith(kMacroPrefix)) {
                    return setMacro(record, entry, value.mid(kMacroPrefix.size()), macros);
                }
                const std::optional<std::int64_t> function =
                    parseChoice<std::uint8_t>(value, kButtonFunctions);
                if (!function) {
                    return notUnderstood(choiceNames(kButtonFunctions) +
                                         QStringLiteral(", key:NAME, macro:NAME"));
                }
                // Like the page, a function without a parameter keeps the one the button had.
                button.function = static_cast<std::uint8_t>(*function);
                return QString();
            }};
}

// Builds the list that both public functions walk. Its order is the order of the described lines,
// and each name has to be unique, since SetProfileValue stops at the first match.
std::vector<Setting> settings(const MacroByName& macros) {
    std::vector<Setting> all{
        {QStringLiteral("name"),
         [](const ProfileRecord& record) { return QString::fromStdU16String(record.name); },
         [](ProfileRecord& record, const QString& value) {
             // Any text is taken here, whatever its length or characters.
             record.name = value.toStdU16String();
             return QString();
         }},
        choiceSetting("enabled", &ProfileRecord::enabled, {{"yes", 1}, {"no", 0}}),
    };
    for (std::size_t entry = 0; entry < kButtonCount; ++entry) {
        all.push_back(buttonSetting(entry, macros));
    }
    // Kept apart and appended last, so that the buttons come between "enabled" and "report-rate".
    // Two entries, "effect" and "colour-shift", share the field lightEffect under opposite masks,
    // so setting one keeps the bits of the other; a change to one mask needs the matching change
    // to the other.
    const std::vector<Setting> pages{
        choiceSetting("report-rate", &ProfileRecord::reportRate,
                      {{"1000", kReportRate1000},
                       {"500", kReportRate500},
                       {"250", kReportRate250},
                       {"125", kReportRate125}}),
        numberSetting("double-click", &ProfileRecord::doubleClickValue),
        numberSetting("scroll-lines", &ProfileRecord::wheelLines),
        toggleSetting("acceleration", &ProfileRecord::accelerationOn),
        toggleSetting("xy-separate", &ProfileRecord::xySeparate),
        dpiSetting("dpi1", &ProfileRecord::stepX1, &ProfileRecord::stepY1),
        dpiSetting("dpi2", &ProfileRecord::stepX2, &ProfileRecord::stepY2),
        dpiSetting("dpi3", &ProfileRecord::stepX3, &ProfileRecord::stepY3),
        numberSetting("pointer-speed", &ProfileRecord::pointerSpeed),
        numberSetting("lift-off", &ProfileRecord::liftOffDistance),
        numberSetting("angle-snap", &ProfileRecord::angleSnapLevel),
        numberSetting("angle", &ProfileRecord::angleValue),
        toggleSetting("defined-mode", &ProfileRecord::definedModeOn),
        choiceSetting("lighting", &ProfileRecord::lightMode,
                      {{"on", kAllZonesLit},
                       {"off", kNoZoneLit},
                       {"select", kSelectMode},
                       {"select:wheel", kSelectMode | kWheelZoneBit},
                       {"select:logo", kSelectMode | kLogoZoneBit},
                       {"select:wheel,logo", kSelectMode | kWheelZoneBit | kLogoZoneBit}}),
        choiceSetting("effect", &ProfileRecord::lightEffect,
                      {{"solid", kSolidLight},
                       {"blinking", kBlinkingLight},
                       {"pulsating", kPulsatingLight},
                       {"breathing", kBreathingLight}},
                      ~std::int64_t{kColourShiftBit}),
        choiceSetting("colour-shift", &ProfileRecord::lightEffect,
                      {{"on", kColourShiftBit}, {"off", 0}}, kColourShiftBit),
        colourSetting("wheel-colour", &ProfileRecord::wheelColour),
        colourSetting("logo-colour", &ProfileRecord::logoColour),
    };
    all.insert(all.end(), pages.begin(), pages.end());
    return all;
}

}  // namespace

QStringList DescribeProfile(const ProfileRecord& record) {
    QStringList lines;
    // An empty lookup is enough, because showing a value does not call it; only setting a macro
    // does.
    for (const Setting& setting : settings({})) {
        lines << setting.name + QLatin1Char('=') + setting.show(record);
    }
    return lines;
}

QString SetProfileValue(ProfileRecord& record, const QString& line, const MacroByName& macros) {
    // The line is split at the first "=", so a value may contain more of them: "name=a=b" sets the
    // name to "a=b".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString name = line.left(equals);
    for (const Setting& setting : settings(macros)) {
        if (setting.name == name) {
            const QString why = setting.set(record, line.mid(equals + 1));
            // The refusal repeats the whole line, so that a caller who sets many can tell which
            // one failed.
            return why.isEmpty() ? why : line + QStringLiteral(": ") + why;
        }
    }
    return line + QStringLiteral(": no setting is named ") + name;
}

}  // namespace varneqz::cli

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace varneqz {

// What a screen reader calls a control whose purpose only its picture shows, and the tooltip of
// one whose purpose is written nowhere on it. The texts are marked with
// QT_TRANSLATE_NOOP("ControlNames", ...) and translated when they are given.
struct ControlName {
    // A control that shows a value of its own (a version, a resolution) keeps it as its name;
    // the text then says what the value is.
    enum Use { kName, kDescription };

    int id;
    const char* name;
    const char* toolTip = nullptr;
    Use use = kName;
};

// Gives each listed control that `find` knows its name and tooltip; an id without a control
// is passed over.
void NameControls(std::span<const ControlName> names, const std::function<QWidget*(int id)>& find);

// Names the edit field that `control` makes for itself only when it needs one (a list's
// new-name field, the event list's delay field), as soon as the field is made ready to show.
void NameFieldWhenMade(QWidget& control, const char* name);

// A translated text of the "ControlNames" context, for names made at run time.
QString ControlText(const char* text);

}  // namespace varneqz

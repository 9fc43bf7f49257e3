// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/main_window_names.h"

#include "app/ckelto_dlg.h"
#include "skin/layouts/control_ids.h"
#include "skin/skin_accessible_names.h"

namespace varneqz {

namespace {

using namespace main_window;
// Gives the main window's controls their accessible texts in two passes: this table names the
// controls that have a fixed text, by control id, and a loop then handles the profile buttons and
// their menus by index. QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves
// the literal as it is, which lets the table be constexpr.
constexpr ControlName kNames[] = {
    {kMouseSettingsTab, QT_TRANSLATE_NOOP("ControlNames", "Mouse settings")},
    {kSensorTab, QT_TRANSLATE_NOOP("ControlNames", "Sensor performance")},
    {kColourSettingsTab, QT_TRANSLATE_NOOP("ControlNames", "Colour settings")},
    {kMacroSettingsTab, QT_TRANSLATE_NOOP("ControlNames", "Macro settings")},
    {kSupportTab, QT_TRANSLATE_NOOP("ControlNames", "Support")},
    {kResetToDefault, QT_TRANSLATE_NOOP("ControlNames", "Reset to default")},
    {kLanguage, QT_TRANSLATE_NOOP("ControlNames", "Language")},
    {kOk, QT_TRANSLATE_NOOP("ControlNames", "OK")},
    {kApply, QT_TRANSLATE_NOOP("ControlNames", "Apply")},
    {kCancel, QT_TRANSLATE_NOOP("ControlNames", "Cancel")},
    {kVersionLabel, QT_TRANSLATE_NOOP("ControlNames", "Software version"), nullptr,
     ControlName::kDescription},
};

}  // namespace

// A profile button shows the profile's own name, which the user may change: it keeps that as
// its name, and says which profile it is as its description.
void NameMainWindowControls(CKELTODlg& window) {
    NameControls(kNames, [&window](int id) { return window.control(id); });
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        // Profiles count from 0 in the code and from 1 for the user: index 0 is shown as "Profile
        // 1".
        const QString number = QString::number(i + 1);
        // The number is filled in after the text is looked up, so one source text serves every
        // profile and a translation may put %1 where its grammar needs it.
        window.profileButton(i).setAccessibleDescription(
            ControlText(QT_TRANSLATE_NOOP("ControlNames", "Profile %1")).arg(number));
        CVexComboButton& menu = window.profileMenu(i);
        menu.setAccessibleName(
            ControlText(QT_TRANSLATE_NOOP("ControlNames", "Profile %1 menu")).arg(number));
        menu.setToolTip(
            ControlText(QT_TRANSLATE_NOOP("ControlNames",
                                          "Profile %1: rename, save, export, import or disable"))
                .arg(number));
    }
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// Builds a description of the macro page and paints nothing itself: the returned WindowArt pairs
// the page's layout table with its fixed texts and the look of its controls. The layout is held by
// address, so the table has to outlive the returned value.
WindowArt MacroSettingsArt() {
    WindowArt art;
    art.layout = &MacroSettingsLayout();
    const TextStyle hint{11, false, palette::kTextDim};
    art.decorations = {
        Caption(QRect(42, 48, 200, 22), "Macros"),
        Caption(QRect(282, 48, 200, 22), "Events"),
        Paragraph(QRect(282, 284, 200, 30),
                  "Right-click an event to insert, edit or delete events.", hint),
        Caption(QRect(543, 46, 200, 22), "Recording"),
        Paragraph(QRect(543, 200, 215, 60),
                  "Start Record captures every key you press and release until you click Stop "
                  "Record. Record Delay keeps the pauses; Record Hold keeps only the presses.",
                  hint),
    };
    // Each row ties a control id to a look and, where needed, a label. There is no rectangle here,
    // because places belong to the layout table.
    art.controls = {
        {1069, Look::ListArea},
        {1070, Look::ListArea},
        {1064, Look::PushButton, "New Macro"},
        {1065, Look::PushButton, "Delete"},
        {1066, Look::CheckBox, "Record Delay"},
        {1071, Look::CheckBox, "Record Hold"},
        {1067, Look::PushButton, "Start Record"},
        {1068, Look::PushButton, "Stop Record"},
    };
    return art;
}

}  // namespace varneqz::skingen

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/swatch_colours.h"
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// Describes one window as data and draws nothing itself. The art refers to the window's layout,
// then lists painted decorations and controls, each control pairing an id with a look and, where
// it has text, a label. The fixed controls come first and the colour swatches are appended from
// the shared table. Only the layout's address is kept, so the layout has to outlive the returned
// art.
WindowArt ColourSettingsArt() {
    WindowArt art;
    art.layout = &ColourSettingsLayout();
    const TextStyle small{11, false, palette::kTextDim};
    art.decorations = {
        Caption(QRect(46, 40, 190, 22), "Lighting Zones"),
        Caption(QRect(46, 230, 190, 22), "Lighting Effect"),
        Caption(QRect(257, 42, 205, 22), "Preview", Qt::AlignCenter),
        Panel(QRect(249, 67, 221, 228)),
        Caption(QRect(544, 40, 200, 22), "Color Mode"),
        Text(QRect(552, 249, 36, 15), "Red", small, Qt::AlignCenter),
        Text(QRect(599, 249, 37, 15), "Green", small, Qt::AlignCenter),
        Text(QRect(645, 249, 36, 15), "Blue", small, Qt::AlignCenter),
        Paragraph(QRect(544, 290, 220, 44),
                  "Pick a swatch, or type red, green and blue values (0-255) while all zones are "
                  "on.",
                  small),
    };
    // DisabledOnly paints nothing outside the disabled state, and Nothing paints in no state, so
    // those entries leave the window's background showing there.
    art.controls = {
        {1027, Look::Radio, "ON"},
        {1028, Look::Radio, "OFF"},
        {1029, Look::Radio, "Select"},
        {1030, Look::CheckBox, "Scroll Wheel"},
        {1031, Look::DisabledOnly, "DPI Indicator"},
        {1032, Look::DisabledOnly, "DPI Buttons"},
        {1033, Look::CheckBox, "LogoType"},
        {1034, Look::ColourPicker},
        {1035, Look::ColourPicker},
        {1036, Look::ColourPicker},
        {1037, Look::ColourPicker},
        {1043, Look::Radio, "Solid"},
        {1049, Look::Radio, "Blinking"},
        {1055, Look::Radio, "Pulsating"},
        {1061, Look::Radio, "Breathing"},
        {1062, Look::Radio, "Color Shift"},
        {1063, Look::Radio, "Solid Color"},
        {1082, Look::Field},
        {1083, Look::Field},
        {1084, Look::Field},
        {1085, Look::Nothing},
    };
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            const SwatchColour& colour = kSwatchColours[row][column];
            // Id and colour come from the same row and column, which keeps a swatch's picture in
            // step with its table entry. The empty label and the zero only fill the places before
            // the colour.
            art.controls.push_back({SwatchId(row, column),
                                    Look::Swatch,
                                    {},
                                    0,
                                    QColor(colour.red, colour.green, colour.blue)});
        }
    }
    return art;
}

}  // namespace varneqz::skingen

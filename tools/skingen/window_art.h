// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "skin/layouts/window_layout.h"
#include "tools/skingen/art_kit.h"

namespace varneqz::skingen {

// How a control looks in its pictures.
enum class Look {
    PushButton,    // a labelled button
    WaitButton,    // a labelled button the window keeps disabled while it can be seen
    Tab,           // a page tab of the main window
    NameButton,    // a button the program writes its own text on
    MenuMark,      // a small button that opens a menu, no text
    DropDown,      // a field with a downward arrow; the program writes the caption
    DropUp,        // the same, opening upward
    CheckBox,      // a box and its label; down is the checked look
    DisabledOnly,  // a check box that only ever shows its disabled picture
    Radio,         // one choice of a group; down is the chosen look
    Marker,        // a numbered badge on the mouse drawing
    CloseMark,     // the close mark in a corner
    Swatch,        // a colour swatch
    ColourPicker,  // a small button that opens the colour panel
    SliderTrack,   // the groove a thumb slides on
    Field,         // a box the program writes into
    Transparent,   // nothing: the program writes straight onto the background
    StepValue,     // a value box of the sensor steps; down is the "X and Y separate" look
    HiddenValue,   // the same, but absent in the shared look
    StepPanel,     // the row tags of a sensor step column
    QualityMeter,  // ten segments; normal is empty, down is full
    ListArea,      // the background of a list with its scroll-bar strip
    ProgressBar,   // normal is empty, hover is full
    ImageWell,     // a frame the program draws pictures into
    Nothing,       // takes nothing from this picture group
};

struct ControlArt {
    ControlArt(int id_, Look look_, QString label_ = {}, int positions_ = 0, QColor colour_ = {})
        : id(id_), look(look_), label(std::move(label_)), positions(positions_), colour(colour_) {}

    int id = 0;
    Look look = Look::Nothing;
    QString label;
    // Slider tracks: the number of positions to mark (0: none). Swatches: the colour.
    int positions = 0;
    QColor colour;
    // Push buttons: the part of the control's rectangle the face fills; empty: all of it.
    QRect face;
};

// Everything drawn on a window's background that is not a control.
struct Decoration {
    // Words: a piece of a sentence the program completes with a field's text (see WordsBefore).
    enum class Kind { Panel, Text, Paint, Words };
    Kind kind = Kind::Text;
    QRect box;
    QString text;
    TextStyle style;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    std::function<void(QPainter&, const QRect&)> paint;
    // Words: the field they stand beside and, after it, the widest text the field shows.
    QRect field;
    QString lead;
};

Decoration Panel(QRect box);
Decoration Text(QRect box, QString text, TextStyle style = {},
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Decoration Caption(QRect box, QString text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Decoration Paragraph(QRect box, QString text, TextStyle style = {});
Decoration Paint(QRect box, std::function<void(QPainter&, const QRect&)> paint);
// A thin line, given as the rectangle it fills.
Decoration Rule(QRect box);
// Words that a field's text completes, set as the program sets that text: the same size on
// the same baseline. WordsBefore ends one space before the field and may reach left to
// `left`; WordsAfter begins one space after the field's text `lead` and may reach right to
// `right`.
Decoration WordsBefore(const Rect& field, int left, QString words, TextStyle style);
Decoration WordsAfter(const Rect& field, QString lead, int right, QString words, TextStyle style);

enum class Frame {
    Page,    // a page inside the main window
    Main,    // the main window
    Dialog,  // a pop-up with a title strip
};

struct WindowArt {
    const WindowLayout* layout = nullptr;
    Frame frame = Frame::Page;
    QString title;
    std::vector<Decoration> decorations;
    std::vector<ControlArt> controls;
};

// The art of every window and page of both programs.
std::vector<WindowArt> AllWindowArt();

// One window's art per file.
WindowArt MainWindowArt();
WindowArt MouseSettingsArt();
WindowArt SensorArt();
WindowArt ColourSettingsArt();
WindowArt MacroSettingsArt();
WindowArt SupportArt();
std::vector<WindowArt> DialogArt();
std::vector<WindowArt> UpdaterArt();

QRect toQRect(const Rect& rect);

}  // namespace varneqz::skingen

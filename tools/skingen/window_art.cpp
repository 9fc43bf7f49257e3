// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

// Builds the decorations that window descriptions are made of and gathers all windows into one
// list. Each builder starts from a default Decoration and sets only what differs; Caption,
// Paragraph and the Words builders refine Text, and Rule refines Paint. Nothing is painted here: a
// paint function is stored and called later.
Decoration Panel(QRect box) {
    Decoration decoration;
    decoration.kind = Decoration::Kind::Panel;
    decoration.box = box;
    return decoration;
}

Decoration Text(QRect box, QString text, TextStyle style, Qt::Alignment align) {
    Decoration decoration;
    decoration.box = box;
    decoration.text = std::move(text);
    decoration.style = style;
    decoration.align = align;
    return decoration;
}

Decoration Caption(QRect box, QString text, Qt::Alignment align) {
    return Text(box, std::move(text), {13, true, palette::kTextBright}, align);
}

Decoration Paragraph(QRect box, QString text, TextStyle style) {
    Decoration decoration = Text(box, std::move(text), style, Qt::AlignLeft | Qt::AlignTop);
    decoration.wrap = true;
    return decoration;
}

Decoration Paint(QRect box, std::function<void(QPainter&, const QRect&)> paint) {
    Decoration decoration;
    decoration.kind = Decoration::Kind::Paint;
    decoration.box = box;
    decoration.paint = std::move(paint);
    return decoration;
}

Decoration Rule(QRect box) {
    // Fills the area handed over at paint time, not the stored box, so the caller decides the
    // final rectangle.
    return Paint(box, [](QPainter& painter, const QRect& area) {
        painter.fillRect(area, palette::kPanelBorder);
    });
}

// The box spans from `left` to the field: with left 20 and a field at x 200 it is 180 wide. Text()
// leaves the kind as Text, so it must be changed afterwards.
Decoration WordsBefore(const Rect& field, int left, QString words, TextStyle style) {
    Decoration decoration = Text(QRect(left, field.y, field.x - left, field.height),
                                 std::move(words), style, Qt::AlignRight);
    decoration.kind = Decoration::Kind::Words;
    decoration.field = toQRect(field);
    return decoration;
}

// The box starts at the field's right edge, not after `lead`; `field` and `lead` are stored for
// working out where the words begin.
Decoration WordsAfter(const Rect& field, QString lead, int right, QString words, TextStyle style) {
    Decoration decoration = Text(QRect(field.right(), field.y, right - field.right(), field.height),
                                 std::move(words), style, Qt::AlignLeft);
    decoration.kind = Decoration::Kind::Words;
    decoration.field = toQRect(field);
    decoration.lead = std::move(lead);
    return decoration;
}

// QRect::right() is x + width - 1, so the edge of the converted rectangle reads 14 for x 5 and
// width 10.
QRect toQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

std::vector<WindowArt> AllWindowArt() {
    std::vector<WindowArt> all = {MainWindowArt(),     MouseSettingsArt(), SensorArt(),
                                  ColourSettingsArt(), MacroSettingsArt(), SupportArt()};
    // The loop variable is a non-const reference so that each entry can be moved out of the
    // temporary list.
    for (WindowArt& art : DialogArt()) {
        all.push_back(std::move(art));
    }
    for (WindowArt& art : UpdaterArt()) {
        all.push_back(std::move(art));
    }
    return all;
}

}  // namespace varneqz::skingen

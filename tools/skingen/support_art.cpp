// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

// A card: a panel with a title and a line of explanation above its button.
void AddCard(std::vector<Decoration>& decorations, QRect box, const QString& title,
             const QString& text) {
    decorations.push_back(Panel(box));
    // The inner width leaves 16 pixels on each side. For the card at (40, 24) sized 324 by 136,
    // the title starts at (56, 36) and is 292 wide; the text runs from y 64 to 108, leaving 52
    // pixels below it.
    decorations.push_back(Caption(QRect(box.left() + 16, box.top() + 12, box.width() - 32, 22),
                                  title, Qt::AlignCenter));
    decorations.push_back(Text(QRect(box.left() + 16, box.top() + 40, box.width() - 32, 44), text,
                               {12, false, palette::kTextDim}, Qt::AlignCenter));
    // Text() leaves wrapping off, and Paragraph() would align to the top left instead of the
    // centre. This changes the decoration just added, so it must directly follow that push.
    decorations.back().wrap = true;
}

}  // namespace

// The cards are only background. Button rectangles come from SupportLayout, so moving a card here
// does not move its button.
WindowArt SupportArt() {
    WindowArt art;
    art.layout = &SupportLayout();
    AddCard(art.decorations, QRect(40, 24, 324, 136), "FAQ",
            "Answers to common questions about the mouse and this software.");
    AddCard(art.decorations, QRect(40, 176, 324, 140), "Online Support",
            "Contact the support team or browse the support pages.");
    AddCard(art.decorations, QRect(419, 24, 311, 136), "Updates",
            "News and the latest version of this software on the VARNE QZ home page.");
    AddCard(art.decorations, QRect(419, 176, 311, 160), "Firmware and Downloads",
            "Firmware, software and manuals for your mouse.");
    const TextStyle label{11, false, palette::kTextDim};
    // Both labels are right-aligned in boxes ending at x 624, so their colons line up. The second
    // box starts at y 315, where the first ends.
    art.decorations.push_back(Text(QRect(500, 301, 124, 14), "Firmware version:", label,
                                   Qt::AlignRight | Qt::AlignVCenter));
    art.decorations.push_back(Text(QRect(500, 315, 124, 13), "Software version:", label,
                                   Qt::AlignRight | Qt::AlignVCenter));
    // Controls 1081 and 1082 are transparent because the program writes their text straight onto
    // the background.
    art.controls = {
        {1086, Look::PushButton, "FAQ"},
        {1071, Look::PushButton, "Online Support"},
        {1072, Look::PushButton, "Check Updates"},
        {1073, Look::PushButton, "Check Firmware"},
        {1081, Look::Transparent},
        {1082, Look::Transparent},
    };
    return art;
}

}  // namespace varneqz::skingen

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_button.h"

#include <QMouseEvent>

#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {
// Holds a push button's text, font, selected colour and selected flag, and asks for a repaint
// whenever one is set. The base class decides when to paint and when the pointer enters, and calls
// the overrides here. paintText then takes its colour from the look it is handed.
constexpr int kTextIndent = 5;
}

CVexButton::CVexButton(QWidget* parent, int controlId)
    : SkinButton(parent, controlId), font_(DefaultSkinFont()) {}

void CVexButton::setText(const std::u16string& text) {
    text_ = text;
    update();
}

void CVexButton::setTextFont(const QFont& font) {
    font_ = font;
    update();
}

void CVexButton::setSelectedTextColour(Argb colour) {
    selectedTextColour_ = colour;
    update();
}

void CVexButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void CVexButton::paintText(QPainter& painter, const ButtonLook& look) {
    if (text_.empty()) {
        return;
    }
    DrawSkinText(painter, text_, ButtonTextColour(look, kNormalTextColour, selectedTextColour_),
                 &font_, false, true, Rect::fromEdges(kTextIndent, 0, width(), height()));
}

void CVexButton::entered() {
    notifyParent(kNotifyHover);
}

void CVexButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base sees the release before endLeftRelease does; the result is not needed, as a click
    // opens nothing here.
    SkinButton::mouseReleaseEvent(event);
    endLeftRelease(event);
}

}  // namespace varneqz

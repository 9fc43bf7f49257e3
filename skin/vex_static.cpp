// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_static.h"

#include <QPainter>

#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

// Paints a stack of layers chosen by stored settings and indices. The index setters accept any
// number, and the check against the list comes when the entry is read, so an index may be set
// before its picture is added. Most setters only store and ask for a repaint; input matters just
// for the double-click.
CVexStatic::CVexStatic(QWidget* parent, int controlId)
    : SkinControl(parent, controlId), font_(DefaultSkinFont()) {
    // Like a label, a static lets a press through, so the window can be moved by it.
    setAttribute(Qt::WA_NoMousePropagation, false);
}

void CVexStatic::SetBackgroundPicture(const QImage& picture) {
    background_ = picture;
    update();
}

void CVexStatic::AddPicture(const QImage& picture) {
    // Pictures are numbered from 0 in the order they are added. pictureIndex_ starts at 0, so the
    // first one added is the one chosen by default.
    pictures_.push_back(picture);
}

void CVexStatic::SetText(const std::u16string& text) {
    if (texts_.empty()) {
        texts_.push_back(text);
    } else {
        texts_.front() = text;
    }
    // The index goes back to 0 because the new text is stored there; otherwise an earlier
    // setTextIndex() could keep it hidden.
    textIndex_ = 0;
    update();
}

std::u16string CVexStatic::CurrentText() const {
    if (textIndex_ < 0 || textIndex_ >= textCount()) {
        return {};
    }
    return texts_[static_cast<std::size_t>(textIndex_)];
}

void CVexStatic::SetTextFont(const QFont& font) {
    font_ = font;
    update();
}

void CVexStatic::setPictureIndex(int index) {
    pictureIndex_ = index;
    update();
}

void CVexStatic::setTextIndex(int index) {
    textIndex_ = index;
    update();
}

void CVexStatic::setBackgroundColour(Argb colour) {
    backgroundColour_ = colour;
    update();
}

void CVexStatic::setTextColour(Argb colour) {
    textColour_ = colour;
    update();
}

void CVexStatic::setCentreHorizontally(bool centre) {
    centreHorizontally_ = centre;
    update();
}

void CVexStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(backgroundColour_));
    if (!background_.isNull()) {
        DrawSkinPicture(painter, rect(), background_);
    }
    // With three pictures, 0 to 2 draw one; -1 or 3 draws none, which is a way to hide the
    // picture. Later layers cover earlier ones, so the text comes last.
    if (pictureIndex_ >= 0 && pictureIndex_ < pictureCount()) {
        DrawSkinPicture(painter, rect(), pictures_[static_cast<std::size_t>(pictureIndex_)]);
    }
    if (textIndex_ >= 0 && textIndex_ < textCount()) {
        DrawSkinText(painter, texts_[static_cast<std::size_t>(textIndex_)], textColour_, &font_,
                     centreHorizontally_, true, {0, 0, width(), height()});
    }
}

void CVexStatic::mouseDoubleClickEvent(QMouseEvent* event) {
    // The mouse button is not checked, so a double-click with any button is reported. The base
    // class still gets the event afterwards.
    notifyParent(kNotifyDoubleClick);
    SkinControl::mouseDoubleClickEvent(event);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_edit.h"

#include <QPainter>

#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {
const QColor kFrameColour(150, 150, 150);
// The frame the edit draws, or the one its picture shows around it.
constexpr int kFrameWidth = 1;
}  // namespace

CVexEdit::CVexEdit(QWidget* parent, int controlId) : QLineEdit(parent), controlId_(controlId) {
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextMargins(1, 0, 0, 0);
    setEditFont(SkinFont(QString::fromLatin1(kDefaultFace), 14));
    setTextColour(textColour_);
    // The edit draws its own background; the text goes on top of it.
    QPalette transparent = palette();
    transparent.setBrush(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    connect(this, &QLineEdit::textChanged, this, [this] {
        update();
        emit notify(controlId_, NOTIFY_EDIT_CHANGED);
    });
}

void CVexEdit::SetFontHeight(int pixelHeight) {
    setEditFont(SkinFont(QString::fromLatin1(kDefaultFace), pixelHeight));
}

void CVexEdit::FitFontToField() {
    // The line starts a pixel below the top, inside the frame, and must end above its bottom.
    setEditFont(FontWithinHeight(font(), height() - 2 * kFrameWidth));
}

void CVexEdit::setEditFont(const QFont& font) {
    setFont(font);
}

void CVexEdit::setTextColour(Argb colour) {
    textColour_ = colour;
    QPalette coloured = palette();
    coloured.setColor(QPalette::Text, opaqueQColor(colour));
    setPalette(coloured);
}

void CVexEdit::setBackgroundPicture(const QImage& picture) {
    background_ = picture;
    update();
}

void CVexEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        if (!background_.isNull()) {
            DrawSkinPicture(painter, rect(), background_);
        } else {
            painter.fillRect(rect(), Qt::black);
            painter.setPen(kFrameColour);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    QLineEdit::paintEvent(event);
}

}  // namespace varneqz

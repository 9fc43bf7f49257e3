// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_progress_ctrl.h"

#include <QPainter>

#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

// Draws a level in two layers and handles no input itself. Each setter stores its argument as
// given and asks for a repaint, so paintEvent() works out the filled part afresh from the current
// size, range, value and direction.
CVexProgressCtrl::CVexProgressCtrl(QWidget* parent) : QWidget(parent) {}

void CVexProgressCtrl::setBackgroundImage(const QImage& image) {
    background_ = image;
    update();
}

void CVexProgressCtrl::setFillImage(const QImage& image) {
    fill_ = image;
    update();
}

void CVexProgressCtrl::setRange(int minimum, int maximum) {
    range_ = {minimum, maximum};
    update();
}

void CVexProgressCtrl::setValue(int value) {
    value_ = value;
    update();
}

void CVexProgressCtrl::setVertical(bool vertical) {
    vertical_ = vertical;
    update();
}

void CVexProgressCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        DrawSkinPicture(painter, rect(), background_);
    }
    if (fill_.isNull()) {
        return;
    }
    // The fill picture has the control's size: the filled part shows the same part of it.
    const QRect filled = toQRect(levelFillRect({width(), height()}, value_, range_, vertical_));
    if (!filled.isEmpty()) {
        // One rectangle is both target and source, so the picture is not squeezed as the level
        // changes: a filled part 80 pixels wide from the left shows the picture's own leftmost 80
        // columns.
        DrawSkinPicture(painter, filled, fill_, filled);
    }
}

}  // namespace varneqz

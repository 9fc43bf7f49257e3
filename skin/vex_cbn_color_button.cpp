// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_cbn_color_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "skin/color_panel.h"

namespace varneqz {

namespace {

// The colour fills the picker's face inside its frame.
constexpr int kColourInset = 4;
const QColor kColourBorder(0, 0, 0, 160);
// A disabled picker still shows its zone's colour, faintly, over its disabled picture.
constexpr qreal kDisabledColourOpacity = 0.35;

}  // namespace

CVexCbnColorButton::CVexCbnColorButton(QWidget* parent, int controlId)
    : SkinButton(parent, controlId) {}

void CVexCbnColorButton::setPanelPicture(const QImage& picture) {
    if (panel_ == nullptr) {
        panel_ = new CColorPanel(this, controlId());
        connect(panel_, &SkinControl::notify, this, &CVexCbnColorButton::panelChose);
    }
    panel_->setPicture(picture);
}

void CVexCbnColorButton::setColour(ColourRef colour) {
    colour_ = colour;
    update();
}

QRect CVexCbnColorButton::colourRect() const {
    return rect().adjusted(kColourInset, kColourInset, -kColourInset, -kColourInset);
}

void CVexCbnColorButton::paintEvent(QPaintEvent* event) {
    SkinButton::paintEvent(event);
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(kDisabledColourOpacity);
    }
    const QRect chip = colourRect();
    painter.fillRect(chip, QColor::fromRgba(ArgbFromColourRef(colour_)));
    painter.setPen(kColourBorder);
    painter.drawRect(chip.adjusted(0, 0, -1, -1));
}

void CVexCbnColorButton::mouseReleaseEvent(QMouseEvent* event) {
    SkinButton::mouseReleaseEvent(event);
    if (endLeftRelease(event)) {
        togglePanel();
    }
}

void CVexCbnColorButton::activate() {
    togglePanel();
    if (panel_ != nullptr && panel_->isVisible()) {
        panel_->lightFirstCell();
    }
}

void CVexCbnColorButton::keyPressEvent(QKeyEvent* event) {
    if (panel_ != nullptr && panel_->handleKey(event->key())) {
        SkinControl::keyPressEvent(event);
        event->accept();
        return;
    }
    SkinButton::keyPressEvent(event);
}

void CVexCbnColorButton::hidePanel() {
    if (panel_ != nullptr) {
        panel_->hidePanel();
    }
}

void CVexCbnColorButton::togglePanel() {
    if (panel_ == nullptr) {
        return;
    }
    if (panel_->isVisible()) {
        panel_->hidePanel();
    } else {
        panel_->showAt(mapToGlobal(QPoint(0, height())));
    }
}

// A panel left open would float over whatever the window shows next, or over the desktop
// once the window has gone to the tray.
void CVexCbnColorButton::hideEvent(QHideEvent* event) {
    SkinButton::hideEvent(event);
    hidePanel();
}

// A colour chosen on a panel left open would reach a zone the picker no longer works for.
void CVexCbnColorButton::changeEvent(QEvent* event) {
    SkinButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        hidePanel();
    }
}

void CVexCbnColorButton::panelChose(int panelId, qintptr colour) {
    if (panel_ == nullptr || panelId != panel_->controlId()) {
        return;
    }
    colour_ = static_cast<ColourRef>(colour);
    update();
    notifyParent(colour);
}

}  // namespace varneqz

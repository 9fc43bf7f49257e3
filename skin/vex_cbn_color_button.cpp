#include "skin/vex_cbn_color_button.h"

#include <QMouseEvent>

#include "skin/color_panel.h"

namespace varneqz {

CVexCbnColorButton::CVexCbnColorButton(QWidget* parent, int controlId)
    : SkinButton(parent, controlId) {}

void CVexCbnColorButton::setPanelPicture(const QImage& picture) {
    if (panel_ == nullptr) {
        panel_ = new CColorPanel(this, controlId());
        connect(panel_, &SkinControl::notify, this, &CVexCbnColorButton::panelChose);
    }
    panel_->setPicture(picture);
}

void CVexCbnColorButton::mouseReleaseEvent(QMouseEvent* event) {
    SkinButton::mouseReleaseEvent(event);
    if (endLeftRelease(event)) {
        togglePanel();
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
    if (panel_ != nullptr) {
        panel_->hidePanel();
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

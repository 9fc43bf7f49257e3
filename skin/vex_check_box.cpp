// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_check_box.h"

#include <QMouseEvent>

namespace varneqz {

// Flips a checked flag on a click or a key activation and leaves the rest to the button base.
CVexCheckBox::CVexCheckBox(QWidget* parent, int controlId) : SkinButton(parent, controlId) {}

void CVexCheckBox::setChecked(bool checked) {
    checked_ = checked;
    update();
}

void CVexCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && receivesPointer(event, tracking())) {
        // Must be read before setPressedState clears it; a release with no press on the box leaves
        // the flag alone.
        if (pressed()) {
            checked_ = !checked_;
        }
        setPressedState(false, kButtonNormal);
        finishClick(event);
    }
    SkinButton::mouseReleaseEvent(event);
}

void CVexCheckBox::activate() {
    setChecked(!checked_);
    SkinButton::activate();
}

}  // namespace varneqz

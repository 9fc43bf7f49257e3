// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_control.h"

namespace varneqz {

SkinControl::SkinControl(QWidget* parent, int controlId) : QWidget(parent), controlId_(controlId) {
    // A press the control does not use must not reach the window's background, which would
    // start moving the window and take the pointer away from the control.
    setAttribute(Qt::WA_NoMousePropagation);
}

bool SkinControl::receivesPointer(const QMouseEvent* event, bool holdsPointer) const {
    return holdsPointer || rect().contains(event->position().toPoint());
}

}  // namespace varneqz

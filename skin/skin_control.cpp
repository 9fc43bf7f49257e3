#include "skin/skin_control.h"

namespace varneqz {

SkinControl::SkinControl(QWidget* parent, int controlId) : QWidget(parent), controlId_(controlId) {}

bool SkinControl::receivesPointer(const QMouseEvent* event, bool holdsPointer) const {
    return holdsPointer || rect().contains(event->position().toPoint());
}

}  // namespace varneqz

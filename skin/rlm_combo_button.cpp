// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/rlm_combo_button.h"

#include "skin/rlm_menu.h"

namespace varneqz {

// Hands construction to the base class unchanged and overrides the menu factory, so the drop-down
// is a CRLMMenu.
CRLMComboButton::CRLMComboButton(QWidget* parent, int controlId, Clock* clock)
    : CVexComboButton(parent, controlId, clock) {}

SkinMenu* CRLMComboButton::createMenu(QSize size, int menuId) {
    return new CRLMMenu(this, menuId, size);
}

}  // namespace varneqz

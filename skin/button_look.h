// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "skin/argb.h"

namespace varneqz {

// Visual states of the skinned buttons.
enum ButtonState { kButtonNormal = 0, kButtonOver = 1, kButtonDown = 2 };

// The four picture slots of a button, in the order the owners hand them over.
enum class ButtonPicture { Normal = 0, Over = 1, Down = 2, Disable = 3, None = 4 };

struct ButtonLook {
    bool enabled = true;
    // Selected for buttons and combo buttons, checked for check boxes.
    bool selected = false;
    int state = kButtonNormal;
    // Which of normal, over, down and disable the control holds.
    std::array<bool, 4> hasPicture{};
    // A button that stands for the current choice keeps showing it while disabled: a disabled
    // profile can still be the one being edited. A disabled check box shows only that.
    bool selectionOutlastsDisable = false;
};

// The first drawing rule that applies; a state without its picture draws nothing.
ButtonPicture ChooseButtonPicture(const ButtonLook& look);

inline constexpr Argb kDisabledButtonTextColour = 0xFF787878;
inline constexpr Argb kOverButtonTextColour = 0xFFFFFFFF;

Argb ButtonTextColour(const ButtonLook& look, Argb normalColour, Argb selectedColour);
Argb ComboCaptionColour(const ButtonLook& look, Argb normalColour, Argb hoverColour);

// A press this soon after the combo button's menu was last seen open is the click that
// closed it, so its release must not open the menu again.
inline constexpr std::uint32_t kMenuJustClosedMs = 200;
bool MenuJustClosed(std::uint32_t nowMs, std::uint32_t lastSeenOpenMs);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/button_look.h"

namespace varneqz {

namespace {

// Turns one ButtonLook into the picture and text colour to draw, without drawing or keeping
// anything itself. Each function tries its rules from the top and returns at the first match, so
// their order sets the precedence. Picture rules also need the slot to be filled.
bool Has(const ButtonLook& look, ButtonPicture picture) {
    return look.hasPicture[static_cast<std::size_t>(picture)];
}

}  // namespace

ButtonPicture ChooseButtonPicture(const ButtonLook& look) {
    const bool showsSelection = look.selected && Has(look, ButtonPicture::Down);
    // A disabled control with no Disable picture falls through to the rules below, so it can still
    // show Down, Normal or Over.
    if (!look.enabled && Has(look, ButtonPicture::Disable) &&
        !(showsSelection && look.selectionOutlastsDisable)) {
        return ButtonPicture::Disable;
    }
    if (showsSelection) {
        return ButtonPicture::Down;
    }
    if (look.state == kButtonDown && Has(look, ButtonPicture::Down)) {
        return ButtonPicture::Down;
    }
    if (look.state == kButtonNormal && Has(look, ButtonPicture::Normal)) {
        return ButtonPicture::Normal;
    }
    if (look.state == kButtonOver && Has(look, ButtonPicture::Over)) {
        return ButtonPicture::Over;
    }
    return ButtonPicture::None;
}

Argb ButtonTextColour(const ButtonLook& look, Argb normalColour, Argb selectedColour) {
    if (!look.enabled) {
        return kDisabledButtonTextColour;
    }
    if (look.selected) {
        return selectedColour;
    }
    if (look.state == kButtonOver) {
        return kOverButtonTextColour;
    }
    return normalColour;
}

Argb ComboCaptionColour(const ButtonLook& look, Argb normalColour, Argb hoverColour) {
    return look.selected || look.state == kButtonOver ? hoverColour : normalColour;
}

bool MenuJustClosed(std::uint32_t nowMs, std::uint32_t lastSeenOpenMs) {
    // Unsigned subtraction stays right when the millisecond counter wraps: last seen 0xFFFFFFF0
    // and now 0x10 gives 32, which is under 200.
    return static_cast<std::uint32_t>(nowMs - lastSeenOpenMs) < kMenuJustClosedMs;
}

}  // namespace varneqz

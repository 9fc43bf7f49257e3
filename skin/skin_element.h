// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// The configuration program's skin pictures fill this many slots, in the order of
// configurationSkinPictures (skin/layouts/skin_pictures.h).
inline constexpr int kSkinPictureCount = 62;

enum class SkinElementUse {
    Invalid,    // not a skin element, or a state the group does not have
    Whole,      // the slot's own picture, shared with the list
    WholeCopy,  // a copy of the slot's whole picture
    Cut,        // a rectangle cut from the slot's picture
};

struct SkinElement {
    SkinElementUse use = SkinElementUse::Invalid;
    int slot = -1;

    bool operator==(const SkinElement&) const = default;
};

// Which slot a skin element number and picture state name, and how it is used.
SkinElement lookupSkinElement(int number, int state);

}  // namespace varneqz

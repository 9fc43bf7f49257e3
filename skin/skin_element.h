#pragma once

#include <array>
#include <string_view>

namespace varneqz {

// The configuration program's skin pictures, loaded once into these slots in this order.
inline constexpr int kSkinPictureCount = 62;
const std::array<std::u16string_view, kSkinPictureCount>& SkinPictureFileNames();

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
SkinElement LookupSkinElement(int number, int state);

}  // namespace varneqz

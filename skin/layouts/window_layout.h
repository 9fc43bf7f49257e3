// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/geometry.h"
#include "skin/layouts/picture_state.h"

namespace varneqz {

// Which state pictures a control cuts from its group, one bit per PictureState.
using StateMask = unsigned;
inline constexpr StateMask kCutsNormal = 1u << kStateNormal;
inline constexpr StateMask kCutsOver = 1u << kStateOver;
inline constexpr StateMask kCutsDown = 1u << kStateDown;
inline constexpr StateMask kCutsDisable = 1u << kStateDisable;
inline constexpr StateMask kCutsButton = kCutsNormal | kCutsOver | kCutsDown;
inline constexpr StateMask kCutsAll = kCutsButton | kCutsDisable;
inline constexpr StateMask kCutsHover = kCutsNormal | kCutsOver;

constexpr bool cutsState(StateMask mask, int state) {
    return (mask & (1u << state)) != 0;
}

enum class ControlKind {
    Button,          // CVexButton
    CheckBox,        // CVexCheckBox
    ComboButton,     // CVexComboButton
    RlmComboButton,  // CRLMComboButton (angle snap)
    ColourButton,    // CVexCbnColorButton
    Slider,          // CVexSliderCtrl: track cut here, thumbs are whole pictures
    Slider3D,        // CVexSliderCtrl3D: track cut here, numbered thumbs are whole pictures
    Progress,        // CVexProgressCtrl: background from normal, fill from down or hover
    Static,          // CVexStatic with a background cut here
    Edit,            // CVexEdit with a background cut here
    NumEdit,         // CRLMNUMEdit with a background cut here
    ListBox,         // CVexListBox
    MacroList,       // CVexMacroCtrl
    MouseStatic,     // CVexMouseStatic: shows Mouse.png, cuts nothing here
};

struct ControlLayout {
    constexpr ControlLayout(int id_, std::u16string_view templateText_, ControlKind kind_,
                            Rect rect_, StateMask cuts_, int element_ = 0, Rect cutFrom_ = {})
        : id(id_),
          templateText(templateText_),
          kind(kind_),
          rect(rect_),
          cuts(cuts_),
          element(element_),
          cutFrom(cutFrom_) {}

    int id = 0;
    // The dialog template's text of the control.
    std::u16string_view templateText;
    ControlKind kind = ControlKind::Button;
    Rect rect;
    // The states whose pictures the control cuts from its window's group; 0 for controls
    // that take nothing from it.
    StateMask cuts = 0;
    // The number GetSkinPicture takes for this control's cut; 0 where the window does
    // not cut through the numbered lookup (the updater).
    int element = 0;
    // Where the pictures are cut, when that is not the control's own rectangle.
    Rect cutFrom;

    constexpr Rect cutRect() const { return cutFrom.empty() ? rect : cutFrom; }
};

// A group of skin files that show one window in its states.
struct PictureGroup {
    std::u16string_view name;
    // File names by PictureState; empty where the group has no such file.
    std::array<std::u16string_view, kPictureStateCount> files;
    // A file used whole as the window's background instead of the normal picture.
    std::u16string_view background;

    std::u16string_view backgroundFile() const {
        return background.empty() ? files[kStateNormal] : background;
    }
};

struct WindowLayout {
    // A short lower-case name for people and file names ("main", "sensor").
    std::string_view name;
    PictureGroup pictures;
    // The size of every picture of the group; the window takes it.
    Size size;
    std::span<const ControlLayout> controls;

    const ControlLayout* find(int id) const {
        for (const ControlLayout& control : controls) {
            if (control.id == id) {
                return &control;
            }
        }
        return nullptr;
    }
};

}  // namespace varneqz

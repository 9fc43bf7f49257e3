// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <span>
#include <variant>

#include "base/geometry.h"
#include "skin/layouts/picture_state.h"
#include "skin/layouts/window_layout.h"
#include "skin/picture_source.h"

namespace varneqz {

class CVexCbnColorButton;
class CVexComboButton;
class CVexEdit;
class CVexImageDialog;
class CVexListBox;
class CVexMacroCtrl;
class CVexMouseStatic;
class CVexProgressCtrl;
class CVexSliderCtrl;
class CVexSliderCtrl3D;
class CVexStatic;
class SkinButton;

// How a window places and skins its controls. The window owns its controls and lists them
// once with their ids from skin/layouts/control_ids.h:
//
//     const PlacedWidget widgets[] = {{popup::kOk, &ok_}, {popup::kCancel, &cancel_}};
//     placeWindow(*this, PopupLayout(mode), pictures, widgets);
//
// placeWindow gives the window its background (the whole background picture of its group)
// and each listed control the rectangle its layout gives it and the cuts its class draws,
// each cut once, here, from the group's pictures for the states the layout's mask names:
//   - CVexButton, CVexCheckBox: normal, over, down and disable; a down the mask lacks shows
//     the normal cut, any other state it lacks is left without a picture;
//   - CVexComboButton (and CRLMComboButton): normal, over and down, down as above;
//   - CVexCbnColorButton: as a button, and its panel the whole colour panel picture;
//   - CVexStatic: its background from normal, when the mask names normal;
//   - CVexEdit (and CRLMNUMEdit): its background from normal;
//   - CVexProgressCtrl: background from normal, fill from down, or from over when the mask
//     has no down;
//   - CVexSliderCtrl: track from normal, the whole slider thumbs (normal, normal, disabled);
//   - CVexSliderCtrl3D: track from normal, the three whole step thumbs;
//   - CVexListBox, CVexMacroCtrl: background from normal and the scroll-bar pictures;
//   - CVexMouseStatic: the whole mouse picture.
// A placed control is shown; a listed control the layout does not name is hidden (a window
// such as the updater shows another set of its controls on each screen); a layout entry
// without a listed control is left alone. Looks that change later (a selected button, the
// sensor page's "X and Y separate" statics) are the window's own business; it gets further
// cuts from cutControl once, when it is set up.
using SkinWidget = std::variant<SkinButton*, CVexComboButton*, CVexCbnColorButton*, CVexStatic*,
                                CVexEdit*, CVexProgressCtrl*, CVexSliderCtrl*, CVexSliderCtrl3D*,
                                CVexListBox*, CVexMacroCtrl*, CVexMouseStatic*>;

struct PlacedWidget {
    int id = 0;
    SkinWidget widget;
};

QWidget* asWidget(const SkinWidget& widget);
// The listed control with that id; null when none has it.
QWidget* findPlaced(std::span<const PlacedWidget> widgets, int id);

void placeWindow(CVexImageDialog& window, const WindowLayout& layout, const PictureSource& pictures,
                 std::span<const PlacedWidget> widgets);
// The two halves of placeWindow, for a window that is made long before it is first shown:
// its controls need their places early (a list lays its rows out in its size), its
// background only when it shows.
void placeControls(const WindowLayout& layout, const PictureSource& pictures,
                   std::span<const PlacedWidget> widgets);
void placeBackground(CVexImageDialog& window, const WindowLayout& layout,
                     const PictureSource& pictures);

// Once a window has placed its controls and made its further cuts, the whole pictures of its
// group are dropped from `pictures`: each control keeps only the cuts it draws and the window
// its background.
void releaseWindowPictures(const WindowLayout& layout, const PictureSource& pictures);

// The control's cut for a state: its cut rectangle out of the group's picture of that state.
// A broken skin (the group has no such picture) is reported as a missing picture and gives
// a null image.
QImage cutControl(const WindowLayout& layout, const ControlLayout& control, PictureState state,
                  const PictureSource& pictures);

}  // namespace varneqz

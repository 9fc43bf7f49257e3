// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "skin/layouts/window_layout.h"

namespace varneqz {

// One picture file of a skin folder and the size it is drawn at.
struct SkinPictureFile {
    std::u16string_view name;
    Size size;
};

// The configuration program's 62 skin pictures, in the order of their slots.
std::span<const SkinPictureFile> configurationSkinPictures();
// The eleven quality pictures "0.bmp" ... "100.bmp", by quality level 0-10.
std::span<const SkinPictureFile> qualityPictures();
// The three frames "TQA2-1.bmp" ... "TQA2-3.bmp" of the running surface analysis.
std::span<const SkinPictureFile> analysisFrames();
// The updater's 33 screen pictures, screen by screen.
std::span<const SkinPictureFile> updaterSkinPictures();

inline constexpr std::u16string_view kConfigurationSkinFolder = u"VARNEQZ_Skins";
inline constexpr std::u16string_view kUpdaterSkinFolder = u"VARNEQZUpdater_Skins";
// The free font that lies in both skin folders, for users without the original fonts.
inline constexpr std::u16string_view kSkinFontFile = u"DejaVuSans.ttf";

// Slider thumbs, used whole: normal and disabled for the one-thumb sliders, one per step for
// a three-thumb slider. Every slider is at least 15 pixels high, so whole thumbs show.
inline constexpr std::u16string_view kSliderNormalFile = u"Slider_Normal.bmp";
inline constexpr std::u16string_view kSliderDisableFile = u"Slider_Disable.bmp";
inline constexpr std::u16string_view kStepThumbFiles[] = {u"Slider1.bmp", u"Slider2.bmp",
                                                          u"Slider3.bmp"};
inline constexpr Size kSliderThumbSize{11, 15};
inline constexpr Size kStepThumbSize{13, 15};

// Scroll bar: the normal picture is the background, stretched along the bar; the parts are
// cut from the down picture (normal look) and the over picture (pressed look).
inline constexpr std::u16string_view kScrollNormalFile = u"Scroll_Normal.bmp";
inline constexpr std::u16string_view kScrollOverFile = u"Scroll_Over.bmp";
inline constexpr std::u16string_view kScrollDownFile = u"Scroll_Down.bmp";
inline constexpr Size kScrollPictureSize{23, 222};
inline constexpr Rect kScrollFirstButton{0, 0, 23, 16};
inline constexpr Rect kScrollThumb{0, 41, 23, 56};
inline constexpr Rect kScrollSecondButton{0, 206, 23, 16};

// Four rows of five colour cells (colours in swatch_colours.h).
inline constexpr std::u16string_view kColourPanelFile = u"ColorPanel.bmp";
inline constexpr Size kColourPanelSize{102, 82};
// Cell (row, column), counting from 0; one-pixel gaps lie between the cells.
constexpr Rect colourPanelCell(int row, int column) {
    constexpr int kStarts[] = {1, 22, 42, 62, 82};
    constexpr int kEnds[] = {21, 41, 61, 81, 101};
    return {kStarts[column], kStarts[row], kEnds[column] - kStarts[column],
            kEnds[row] - kStarts[row]};
}

// The mouse preview: transparent only where the two lighting zones shine through.
inline constexpr std::u16string_view kMousePictureFile = u"Mouse.png";
inline constexpr Size kMousePictureSize{205, 212};
inline constexpr Rect kWheelZone{85, 12, 35, 43};
inline constexpr Rect kLogoZone{80, 153, 41, 37};

inline constexpr Size kQualityPictureSize{96, 47};
inline constexpr Size kAnalysisFrameSize{196, 95};

}  // namespace varneqz

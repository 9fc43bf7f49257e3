// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/skin_pictures.h"

#include <array>
#include <vector>

#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

// Collects the picture files named by the window layouts, together with the sizes they are drawn
// at, into flat lists. The configuration and updater lists are built from the layouts on the first
// request and then kept; the quality pictures and analysis frames are fixed tables. Position in a
// list carries meaning, so the order of the calls that append files is part of the result.
void addGroup(std::vector<SkinPictureFile>& files, const WindowLayout& window) {
    // A background comes before the state pictures of its window.
    if (!window.pictures.background.empty()) {
        files.push_back({window.pictures.background, window.size});
    }
    // Empty names are left out and take no position, so a popup with three states adds three
    // entries, not four.
    for (std::u16string_view name : window.pictures.files) {
        if (!name.empty()) {
            files.push_back({name, window.size});
        }
    }
}

// Reordering these calls, or adding a name to a layout, shifts the position of every file after
// it.
std::vector<SkinPictureFile> buildConfigurationPictures() {
    std::vector<SkinPictureFile> files;
    addGroup(files, MainWindowLayout());
    addGroup(files, MouseSettingsLayout());
    addGroup(files, SensorLayout());
    addGroup(files, ColourSettingsLayout());
    addGroup(files, MacroSettingsLayout());
    addGroup(files, SupportLayout());
    files.push_back({kSliderNormalFile, kSliderThumbSize});
    files.push_back({kSliderDisableFile, kSliderThumbSize});
    for (std::u16string_view step : kStepThumbFiles) {
        files.push_back({step, kStepThumbSize});
    }
    files.push_back({kColourPanelFile, kColourPanelSize});
    files.push_back({kMousePictureFile, kMousePictureSize});
    addGroup(files, RenameLayout());
    files.push_back({kScrollNormalFile, kScrollPictureSize});
    files.push_back({kScrollOverFile, kScrollPictureSize});
    files.push_back({kScrollDownFile, kScrollPictureSize});
    // Appends the popups in PopupMode order; the cast is valid because mode stays below
    // kPopupModeCount.
    for (int mode = 0; mode < kPopupModeCount; ++mode) {
        addGroup(files, PopupLayout(static_cast<PopupMode>(mode)));
    }
    return files;
}

std::vector<SkinPictureFile> buildUpdaterPictures() {
    std::vector<SkinPictureFile> files;
    // Screens count from 1. UpdaterScreenLayout returns null only outside 1 to
    // kUpdaterScreenCount, so the dereference below relies on these bounds.
    for (int screen = 1; screen <= kUpdaterScreenCount; ++screen) {
        addGroup(files, *UpdaterScreenLayout(screen));
    }
    return files;
}

}  // namespace

// The span points into the static vector, which is never changed after it is built, so callers may
// keep it.
std::span<const SkinPictureFile> configurationSkinPictures() {
    static const std::vector<SkinPictureFile> kFiles = buildConfigurationPictures();
    return kFiles;
}

// The index is the quality level: level 7 gives kFiles[7], "70.bmp".
std::span<const SkinPictureFile> qualityPictures() {
    static constexpr std::array<SkinPictureFile, 11> kFiles{{
        {u"0.bmp", kQualityPictureSize},
        {u"10.bmp", kQualityPictureSize},
        {u"20.bmp", kQualityPictureSize},
        {u"30.bmp", kQualityPictureSize},
        {u"40.bmp", kQualityPictureSize},
        {u"50.bmp", kQualityPictureSize},
        {u"60.bmp", kQualityPictureSize},
        {u"70.bmp", kQualityPictureSize},
        {u"80.bmp", kQualityPictureSize},
        {u"90.bmp", kQualityPictureSize},
        {u"100.bmp", kQualityPictureSize},
    }};
    return kFiles;
}

std::span<const SkinPictureFile> analysisFrames() {
    static constexpr std::array<SkinPictureFile, 3> kFiles{{
        {u"TQA2-1.bmp", kAnalysisFrameSize},
        {u"TQA2-2.bmp", kAnalysisFrameSize},
        {u"TQA2-3.bmp", kAnalysisFrameSize},
    }};
    return kFiles;
}

std::span<const SkinPictureFile> updaterSkinPictures() {
    static const std::vector<SkinPictureFile> kFiles = buildUpdaterPictures();
    return kFiles;
}

}  // namespace varneqz

#include "skin/layouts/skin_pictures.h"

#include <array>
#include <vector>

#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

void AddGroup(std::vector<SkinPictureFile>& files, const WindowLayout& window) {
    if (!window.pictures.background.empty()) {
        files.push_back({window.pictures.background, window.size});
    }
    for (std::u16string_view name : window.pictures.files) {
        if (!name.empty()) {
            files.push_back({name, window.size});
        }
    }
}

std::vector<SkinPictureFile> BuildConfigurationPictures() {
    std::vector<SkinPictureFile> files;
    AddGroup(files, MainWindowLayout());
    AddGroup(files, MouseSettingsLayout());
    AddGroup(files, SensorLayout());
    AddGroup(files, ColourSettingsLayout());
    AddGroup(files, MacroSettingsLayout());
    AddGroup(files, SupportLayout());
    files.push_back({kSliderNormalFile, kSliderThumbSize});
    files.push_back({kSliderDisableFile, kSliderThumbSize});
    for (std::u16string_view step : kStepThumbFiles) {
        files.push_back({step, kStepThumbSize});
    }
    files.push_back({kColourPanelFile, kColourPanelSize});
    files.push_back({kMousePictureFile, kMousePictureSize});
    AddGroup(files, RenameLayout());
    files.push_back({kScrollNormalFile, kScrollPictureSize});
    files.push_back({kScrollOverFile, kScrollPictureSize});
    files.push_back({kScrollDownFile, kScrollPictureSize});
    for (int mode = 0; mode < kPopupModeCount; ++mode) {
        AddGroup(files, PopupLayout(static_cast<PopupMode>(mode)));
    }
    return files;
}

std::vector<SkinPictureFile> BuildUpdaterPictures() {
    std::vector<SkinPictureFile> files;
    for (int screen = 1; screen <= kUpdaterScreenCount; ++screen) {
        AddGroup(files, *UpdaterScreenLayout(screen));
    }
    return files;
}

}  // namespace

std::span<const SkinPictureFile> ConfigurationSkinPictures() {
    static const std::vector<SkinPictureFile> kFiles = BuildConfigurationPictures();
    return kFiles;
}

std::span<const SkinPictureFile> QualityPictures() {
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

std::span<const SkinPictureFile> AnalysisFrames() {
    static constexpr std::array<SkinPictureFile, 3> kFiles{{
        {u"TQA2-1.bmp", kAnalysisFrameSize},
        {u"TQA2-2.bmp", kAnalysisFrameSize},
        {u"TQA2-3.bmp", kAnalysisFrameSize},
    }};
    return kFiles;
}

std::span<const SkinPictureFile> UpdaterSkinPictures() {
    static const std::vector<SkinPictureFile> kFiles = BuildUpdaterPictures();
    return kFiles;
}

}  // namespace varneqz

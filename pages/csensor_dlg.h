// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QTimer>
#include <array>
#include <string_view>
#include <vector>

#include "device/device_commands.h"
#include "pages/skinned_page.h"
#include "session/settings_page.h"
#include "skin/layouts/control_ids.h"
#include "skin/rlm_combo_button.h"
#include "skin/rlm_num_edit.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"

namespace varneqz {

// The sensor page: the X and Y DPI steps, pointer speed, lift-off distance, angle snap and the
// surface analysis. Only the lift-off Test and Save and the analysis talk to the mouse; the
// rest reaches it with the profile.
class CSensorDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    // How often the angle field is tidied and the step labels follow the sliders.
    static constexpr int kAngleTimerMs = 70;
    static constexpr int kLabelTimerMs = 50;

    CSensorDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;
    // Shows the X and Y columns of the loaded "separate" flag.
    void pagesLoaded() override;

protected:
    void placed() override;

private:
    // A static whose look says whether X and Y are set separately.
    struct SeparateLook {
        CVexStatic* control;
        // Hidden while X and Y are set together.
        bool onlySeparate;
        QImage separate;
        QImage together;
    };

    void resolutionChanged(const CVexSliderCtrl3D& from, CVexSliderCtrl3D& to);
    void separateClicked();
    void applyXYLayout();
    void refreshLabels();
    void normaliseAngleValue();
    void setQualityLevel(int level);
    void analyzeSurface();
    void sendLiftOff(DeviceStatus (*command)(DeviceLink&, std::uint8_t),
                     std::u16string_view failure);

    CVexCheckBox separate_{this, sensor_page::kSeparateXY};
    CVexCheckBox definedMode_{this, sensor_page::kDefinedMode};
    CVexSliderCtrl3D xResolution_{this, sensor_page::kXResolution};
    CVexSliderCtrl3D yResolution_{this, sensor_page::kYResolution};
    CVexSliderCtrl pointerSpeed_{this, sensor_page::kPointerSpeed};
    CVexSliderCtrl liftOff_{this, sensor_page::kLiftOffDistance};
    CRLMComboButton angleSnap_{this, sensor_page::kAngleSnap, &host_.clock()};
    CRLMNUMEdit angleValue_{this, sensor_page::kAngleValue};
    // Steps 1-3.
    std::array<CVexStatic, 3> xLabels_{{CVexStatic{this, sensor_page::kStep1XLabel},
                                        CVexStatic{this, sensor_page::kStep2XLabel},
                                        CVexStatic{this, sensor_page::kStep3XLabel}}};
    std::array<CVexStatic, 3> yLabels_{{CVexStatic{this, sensor_page::kStep1YLabel},
                                        CVexStatic{this, sensor_page::kStep2YLabel},
                                        CVexStatic{this, sensor_page::kStep3YLabel}}};
    std::array<CVexStatic, 3> panels_{{CVexStatic{this, sensor_page::kColumnPanel1},
                                       CVexStatic{this, sensor_page::kColumnPanel2},
                                       CVexStatic{this, sensor_page::kColumnPanel3}}};
    CVexProgressCtrl qualityMeter_{this};
    CVexStatic qualityPicture_{this, sensor_page::kQualityPicture};
    CVexButton analyze_{this, sensor_page::kAnalyzeSurface};
    CVexButton test_{this, sensor_page::kTest};
    CVexButton save_{this, sensor_page::kSave};
    QTimer angleTimer_;
    QTimer labelTimer_;
    std::vector<SeparateLook> separateLooks_;
    // The page has been placed and has its looks.
    bool looksCut_ = false;
};

}  // namespace varneqz

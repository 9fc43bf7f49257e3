// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <array>

#include "pages/skinned_page.h"
#include "session/settings_page.h"
#include "skin/argb.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/swatch_colours.h"
#include "skin/vex_button.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_edit.h"
#include "skin/vex_mouse_static.h"

namespace varneqz {

// The colour settings page: lighting mode, zones, colours and effect, with a live preview.
// Its state lives in its controls and in the preview. Three groups of buttons act as radio
// groups: the page marks the chosen member selected itself.
class CColorSettingsDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kPollMs = 100;

    CColorSettingsDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;

    // One tick of the polling timer: keeps the red, green and blue edits to numbers 0-255
    // and, with "ON" chosen, colours both zones with a value typed there.
    void pollColourEdits();
    bool pollingActive() const { return pollTimer_.isActive(); }
    CVexMouseStatic& preview() { return preview_; }

protected:
    void enterPressed() override;

private:
    static constexpr int kSwatchCount = kSwatchRows * kSwatchColumns;

    void wireControls();
    void chooseZoneMode(const CVexButton* chosen);
    void enableZoneControls(bool enabled);
    void showZoneColoursOnPickers();
    void showZones(bool wheel, bool logo);
    void chooseEffect(int effect);
    void chooseColourShift(bool on);
    void applySwatch(Argb colour);
    void setZoneAndSavedColour(int zone, Argb colour);

    CVexButton allOn_{this, colour_page::kAllZonesOn};
    CVexButton allOff_{this, colour_page::kAllZonesOff};
    CVexButton chooseZones_{this, colour_page::kChooseZones};
    CVexCheckBox wheelZone_{this, colour_page::kWheelZone};
    CVexCheckBox dpiIndicator_{this, colour_page::kDpiIndicator};
    CVexCheckBox dpiButtons_{this, colour_page::kDpiButtons};
    CVexCheckBox logoZone_{this, colour_page::kLogoZone};
    CVexCbnColorButton wheelPicker_{this, colour_page::kWheelColourPicker};
    CVexButton zoneButton2_{this, colour_page::kZoneButton2};
    CVexButton zoneButton3_{this, colour_page::kZoneButton3};
    CVexCbnColorButton logoPicker_{this, colour_page::kLogoColourPicker};
    std::array<CVexButton, kSwatchCount> swatches_;
    CVexButton solid_{this, colour_page::kEffectSolid};
    CVexButton blinking_{this, colour_page::kEffectBlinking};
    CVexButton pulsating_{this, colour_page::kEffectPulsating};
    CVexButton breathing_{this, colour_page::kEffectBreathing};
    CVexButton colourShift_{this, colour_page::kColourShift};
    CVexButton solidColour_{this, colour_page::kSolidColour};
    CVexEdit red_{this, colour_page::kRedValue};
    CVexEdit green_{this, colour_page::kGreenValue};
    CVexEdit blue_{this, colour_page::kBlueValue};
    CVexMouseStatic preview_{this};

    const std::array<CVexEdit*, 3> colourEdits_{&red_, &green_, &blue_};
    // The four effect buttons in the order of their effects.
    const std::array<CVexButton*, 4> effects_{&solid_, &blinking_, &pulsating_, &breathing_};
    // The edits' texts at the last tick that saw a change.
    std::array<QString, 3> seenTexts_;
    QTimer pollTimer_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>

#include "pages/skinned_page.h"
#include "session/settings_page.h"
#include "skin/layouts/window_layouts.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_slider_ctrl.h"

namespace varneqz {

// The mouse settings page: the nine buttons' functions, report rate, double-click speed,
// scroll lines and pointer acceleration.
class CMouseSettingsDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    // A menu item's id is the function it sets; this one opens the default commands.
    static constexpr int kDefaultCommandsId = 255;

    CMouseSettingsDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;

    // Every slot's "Assign record macro" sub-menu lists the library's macros again.
    void rebuildMacroMenus();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillMenu(CVexComboButton& slot);
    void slotChosen(std::size_t index, int itemId);
    // Opens a pop-up once the slot's menu has hidden: the choice it answers is already
    // vetoed.
    void openAfterMenu(std::size_t index, PopupMode mode);
    void rateClicked(std::size_t index);
    void showAccelerationState();
    // The slot of button `index` shows what the record holds for it.
    void showButton(const ProfileRecord& record, std::size_t index);

    std::array<CVexComboButton, kButtonCount> slots_;
    std::array<CVexButton, 7> markers_;
    std::array<CVexCheckBox, 4> rates_;
    CVexSliderCtrl doubleClick_;
    CVexSliderCtrl scroll_;
    CVexSliderCtrl acceleration_;
    CVexCheckBox accelerationOn_;
};

}  // namespace varneqz

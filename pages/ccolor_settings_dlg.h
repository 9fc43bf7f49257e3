#pragma once

#include "pages/skinned_page.h"
#include "session/settings_page.h"

namespace varneqz {

// The colour settings page: lighting mode, zones, colours and effect, with a live preview.
class CColorSettingsDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    CColorSettingsDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;
};

}  // namespace varneqz

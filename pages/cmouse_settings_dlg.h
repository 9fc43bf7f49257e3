#pragma once

#include "pages/skinned_page.h"
#include "session/settings_page.h"

namespace varneqz {

// The mouse settings page: the nine buttons' functions, report rate, double-click speed, scroll lines and pointer acceleration.
class CMouseSettingsDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    CMouseSettingsDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;
};

}  // namespace varneqz

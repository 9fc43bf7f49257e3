#pragma once

#include "pages/skinned_page.h"
#include "session/settings_page.h"

namespace varneqz {

// The sensor page: the X and Y DPI steps, pointer speed, lift-off distance, angle snap and the surface analysis.
class CSensorDlg final : public SkinnedPage, public SettingsPage {
    Q_OBJECT

public:
    CSensorDlg(PageHost& host, QWidget* parent);

    void Initialise() override;
    void LoadFromProfile(const ProfileRecord& record) override;
    void SaveToProfile(ProfileRecord& record) override;
};

}  // namespace varneqz

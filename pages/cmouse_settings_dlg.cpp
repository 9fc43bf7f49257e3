#include "pages/cmouse_settings_dlg.h"

#include "skin/layouts/window_layouts.h"

namespace varneqz {

CMouseSettingsDlg::CMouseSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, MouseSettingsLayout(), parent) {}

void CMouseSettingsDlg::Initialise() {}

void CMouseSettingsDlg::LoadFromProfile(const ProfileRecord&) {}

void CMouseSettingsDlg::SaveToProfile(ProfileRecord&) {}

}  // namespace varneqz

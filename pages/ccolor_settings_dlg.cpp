#include "pages/ccolor_settings_dlg.h"

#include "skin/layouts/window_layouts.h"

namespace varneqz {

CColorSettingsDlg::CColorSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, ColourSettingsLayout(), parent) {}

void CColorSettingsDlg::Initialise() {}

void CColorSettingsDlg::LoadFromProfile(const ProfileRecord&) {}

void CColorSettingsDlg::SaveToProfile(ProfileRecord&) {}

}  // namespace varneqz

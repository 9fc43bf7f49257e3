#include "pages/csensor_dlg.h"

#include "skin/layouts/window_layouts.h"

namespace varneqz {

CSensorDlg::CSensorDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, SensorLayout(), parent) {}

void CSensorDlg::Initialise() {}

void CSensorDlg::LoadFromProfile(const ProfileRecord&) {}

void CSensorDlg::SaveToProfile(ProfileRecord&) {}

}  // namespace varneqz

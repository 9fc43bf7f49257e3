#include "pages/cmacro_settings_dlg.h"

#include "skin/layouts/window_layouts.h"

namespace varneqz {

CMacroSettingsDlg::CMacroSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, MacroSettingsLayout(), parent) {}

void CMacroSettingsDlg::Initialise() {}

}  // namespace varneqz

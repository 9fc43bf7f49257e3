#pragma once

#include "pages/skinned_page.h"

namespace varneqz {

// The macro page: the macro library, the recorder and the event editor.
class CMacroSettingsDlg final : public SkinnedPage {
    Q_OBJECT

public:
    CMacroSettingsDlg(PageHost& host, QWidget* parent);

    void Initialise();
};

}  // namespace varneqz

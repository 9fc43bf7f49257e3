// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pages/page_host.h"
#include "pages/skinned_page.h"
#include "skin/layouts/control_ids.h"
#include "skin/vex_button.h"
#include "skin/vex_static.h"

namespace varneqz {

// The support page: help links, the software and firmware versions. The window rewrites
// the firmware version when the mouse comes and goes.
class CSupportDlg final : public SkinnedPage, public FirmwareDisplay {
    Q_OBJECT

public:
    CSupportDlg(PageHost& host, QWidget* parent);

    // Shows the software version; the firmware version's label stays empty until
    // showMouseVersion.
    void Initialise();
    // Asks the mouse for its firmware version and shows it, looking for the mouse first when
    // none is open. The window does it once it has first shown: the two waits of the query
    // would otherwise hold its start.
    void showMouseVersion();

    void setFirmwareText(const std::u16string& text) override;

private:
    CVexButton faq_{this, support_page::kFaq};
    CVexButton onlineSupport_{this, support_page::kOnlineSupport};
    CVexButton checkUpdates_{this, support_page::kCheckUpdates};
    CVexButton checkFirmware_{this, support_page::kCheckFirmware};
    CVexStatic softwareVersion_{this, support_page::kSoftwareVersion};
    CVexStatic firmwareVersion_{this, support_page::kFirmwareVersion};
};

}  // namespace varneqz

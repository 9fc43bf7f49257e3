#pragma once

#include "pages/skinned_page.h"

namespace varneqz {

// The support page: help links, the software and firmware versions.
class CSupportDlg final : public SkinnedPage, public FirmwareDisplay {
    Q_OBJECT

public:
    CSupportDlg(PageHost& host, QWidget* parent);

    void Initialise();
    void setFirmwareText(const std::u16string& text) override;
};

}  // namespace varneqz

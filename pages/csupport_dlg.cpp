#include "pages/csupport_dlg.h"

#include "skin/layouts/window_layouts.h"

namespace varneqz {

CSupportDlg::CSupportDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, SupportLayout(), parent) {}

void CSupportDlg::Initialise() {}

void CSupportDlg::setFirmwareText(const std::u16string&) {}

}  // namespace varneqz

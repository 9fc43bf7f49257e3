// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/csupport_dlg.h"

#include <QCoreApplication>

#include "base/program_info.h"
#include "device/device_commands.h"
#include "device/device_link.h"
#include "pages/support_links.h"
#include "profile/text.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_font.h"

namespace varneqz {

namespace {

constexpr int kVersionFontHeight = 13;

// "-.--" when discovery finds no mouse; a mouse that does not tell its version shows
// version 0.
std::u16string firmwareLabelText(DeviceLink& link) {
    // Looks for the mouse only if no link is open yet. Without one the query is skipped
    // altogether.
    if (!link.discoverIfAbsent()) {
        return std::u16string(kNoFirmwareVersion);
    }
    std::uint16_t version = 0;
    const bool answered = get_firmware_version(link, version) == DeviceStatus::kSuccess;
    // The version is used only after a successful answer, so whatever a failed query may have left
    // in the variable is not shown.
    return Utf16FromUtf8(FormatFirmwareVersion(answered ? version : 0));
}

using namespace support_page;
// The two version labels carry kDescription because their own text is what the user needs to read;
// the buttons need only a name.
constexpr ControlName kNames[] = {
    {kFaq, QT_TRANSLATE_NOOP("ControlNames", "FAQ")},
    {kOnlineSupport, QT_TRANSLATE_NOOP("ControlNames", "Online support")},
    {kCheckUpdates, QT_TRANSLATE_NOOP("ControlNames", "Check for updates")},
    {kCheckFirmware, QT_TRANSLATE_NOOP("ControlNames", "Check firmware")},
    {kSoftwareVersion, QT_TRANSLATE_NOOP("ControlNames", "Software version"), nullptr,
     ControlName::kDescription},
    {kFirmwareVersion, QT_TRANSLATE_NOOP("ControlNames", "Firmware version"), nullptr,
     ControlName::kDescription},
};

}  // namespace

CSupportDlg::CSupportDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, SupportLayout(), parent) {
    listControls({{kFaq, &faq_},
                  {kOnlineSupport, &onlineSupport_},
                  {kCheckUpdates, &checkUpdates_},
                  {kCheckFirmware, &checkFirmware_},
                  {kSoftwareVersion, &softwareVersion_},
                  {kFirmwareVersion, &firmwareVersion_}});
    // Works on the controls listed just above, so the two calls have to stay in this order.
    nameControls(kNames);
    const std::pair<CVexButton*, SupportLink> links[] = {
        {&faq_, SupportLink::kFaq},
        {&onlineSupport_, SupportLink::kSupportHome},
        {&checkUpdates_, SupportLink::kMakerHome},
        {&checkFirmware_, SupportLink::kDownloads},
    };
    for (const auto& [button, link] : links) {
        // The link is captured as a copy: the table is local to the constructor and gone by the
        // time a button is clicked. The address is built at the click, from the program's folder
        // at that moment.
        connect(button, &SkinButton::clicked, this, [this, link = link] {
            host_.links().openLink(
                SupportAddress(link, QCoreApplication::applicationDirPath().toStdU16String()));
        });
    }
}

void CSupportDlg::Initialise() {
    for (CVexStatic* label : {&softwareVersion_, &firmwareVersion_}) {
        label->SetTextFont(ProgramFont(kVersionFontHeight));
    }
    softwareVersion_.SetText(kSoftwareVersionText);
}

void CSupportDlg::showMouseVersion() {
    setFirmwareText(firmwareLabelText(host_.deviceLink()));
}

// Both showMouseVersion and the window, through FirmwareDisplay, change the label here, so the
// latest caller's text is the one that stays.
void CSupportDlg::setFirmwareText(const std::u16string& text) {
    firmwareVersion_.SetText(text);
}

}  // namespace varneqz

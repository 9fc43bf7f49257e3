// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;
using enum support_page::ControlId;

// Describes the support page: four buttons in two columns and two small version fields at the
// lower right, handed out by SupportLayout as one shared object. The version fields sit close
// together: the firmware field covers y 301 to 315 and the software field starts at 314, so they
// share one pixel row.
constexpr ControlLayout kControls[] = {
    {kFaq, u"FQA", Button, {139, 122, 125, 25}, kCutsButton, 124},
    {kOnlineSupport, u"Online Support", Button, {139, 274, 125, 24}, kCutsButton, 125},
    {kCheckUpdates, u"Check Updates", Button, {504, 122, 141, 25}, kCutsButton, 126},
    {kCheckFirmware, u"Check Firmware", Button, {508, 274, 137, 24}, kCutsButton, 127},
    {kSoftwareVersion, u"Soft Version", Static, {630, 314, 30, 13}, kCutsNormal, 128},
    {kFirmwareVersion, u"Firm Version", Static, {630, 301, 30, 14}, kCutsNormal, 129},
};

}  // namespace

const WindowLayout& SupportLayout() {
    static const WindowLayout kLayout{
        "support",
        {u"Support",
         {u"Support_Normal.bmp", u"Support_Over.bmp", u"Support_Down.bmp", u"Support_Disable.bmp"},
         {}},
        {kPageRect.width, kPageRect.height},
        kControls,
    };
    return kLayout;
}

}  // namespace varneqz

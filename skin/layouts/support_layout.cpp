#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

using enum ControlKind;

constexpr ControlLayout kControls[] = {
    {1086, u"FQA", Button, {139, 122, 125, 25}, kCutsButton, 124},
    {1071, u"Online Support", Button, {139, 274, 125, 24}, kCutsButton, 125},
    {1072, u"Check Updates", Button, {504, 122, 141, 25}, kCutsButton, 126},
    {1073, u"Check Firmware", Button, {508, 274, 137, 24}, kCutsButton, 127},
    {1081, u"Soft Version", Static, {630, 314, 30, 13}, kCutsNormal, 128},
    {1082, u"Firm Version", Static, {630, 301, 30, 14}, kCutsNormal, 129},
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

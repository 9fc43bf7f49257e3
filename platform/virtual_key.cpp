// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/virtual_key.h"

#include <QKeyEvent>
#include <utility>

namespace varneqz {

namespace {

using KeyCode = std::pair<int, std::uint32_t>;

template <typename Key, std::size_t N>
std::optional<std::uint32_t> lookUp(const std::pair<Key, std::uint32_t> (&table)[N], Key key) {
    for (const auto& [tableKey, code] : table) {
        if (tableKey == key) {
            return code;
        }
    }
    return std::nullopt;
}

// The digits and operators of the numeric keypad (NumLock on); its decimal key prints a comma
// in some layouts. Without NumLock the keypad gives the navigation keys, and Begin (its middle
// key) gives Clear.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_0, 0x60},     {Qt::Key_1, 0x61},      {Qt::Key_2, 0x62},        {Qt::Key_3, 0x63},
    {Qt::Key_4, 0x64},     {Qt::Key_5, 0x65},      {Qt::Key_6, 0x66},        {Qt::Key_7, 0x67},
    {Qt::Key_8, 0x68},     {Qt::Key_9, 0x69},      {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},
    {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6E},    {Qt::Key_Slash, 0x6F},
};

// Keys that are not letters, digits, function keys or modifiers. Punctuation is named by the
// key of a US keyboard that carries it, shifted or not; a shifted digit keeps the digit.
constexpr KeyCode kOtherKeys[] = {
    {Qt::Key_Return, 0x0D},       {Qt::Key_Enter, 0x0D},      {Qt::Key_Escape, 0x1B},
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},
    {Qt::Key_Space, 0x20},        {Qt::Key_CapsLock, 0x14},   {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},   {Qt::Key_Pause, 0x13},      {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, 0x2E},     {Qt::Key_Home, 0x24},
    {Qt::Key_End, 0x23},          {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},
    {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},         {Qt::Key_Clear, 0x0C},      {Qt::Key_Menu, 0x5D},
    {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Colon, 0xBA},      {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},         {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},      {Qt::Key_Slash, 0xBF},      {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},    {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},     {Qt::Key_Exclam, 0x31},     {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},   {Qt::Key_Dollar, 0x34},     {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},  {Qt::Key_Ampersand, 0x37},  {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39},    {Qt::Key_ParenRight, 0x30}, {Qt::Key_AltGr, 0xA5},
    {Qt::Key_Super_L, 0x5B},      {Qt::Key_Super_R, 0x5C},
};

// The browser, media and launch keys, and the few others Qt names loosely, by their X key
// symbol: Qt reports the keyboard's refresh key (XF86Reload) as Key_Reload, My Computer as
// Key_LaunchMedia and the calculator key as no key at all. Each key symbol takes the code
// Windows gives the same key: the Stop key of a keyboard arrives as Cancel, Consumer Control
// Configuration as XF86Tools, the file browser key as XF86Explorer, and the Windows names
// Launch App 1 and 2 belong to My Computer and the calculator.
constexpr std::pair<std::uint32_t, std::uint32_t> kKeysymKeys[] = {
    {0xFF60, 0x29},      // Select
    {0xFF62, 0x2B},      // Execute
    {0xFF69, 0xA9},      // Cancel: the keyboard's Stop key
    {0xFF6A, 0x2F},      // Help
    {0x1008FF11, 0xAE},  // XF86AudioLowerVolume
    {0x1008FF12, 0xAD},  // XF86AudioMute
    {0x1008FF13, 0xAF},  // XF86AudioRaiseVolume
    {0x1008FF14, 0xB3},  // XF86AudioPlay
    {0x1008FF15, 0xB2},  // XF86AudioStop
    {0x1008FF16, 0xB1},  // XF86AudioPrev
    {0x1008FF17, 0xB0},  // XF86AudioNext
    {0x1008FF18, 0xAC},  // XF86HomePage
    {0x1008FF19, 0xB4},  // XF86Mail
    {0x1008FF1B, 0xAA},  // XF86Search
    {0x1008FF1D, 0xB7},  // XF86Calculator
    {0x1008FF26, 0xA6},  // XF86Back
    {0x1008FF27, 0xA7},  // XF86Forward
    {0x1008FF28, 0xA9},  // XF86Stop
    {0x1008FF29, 0xA8},  // XF86Refresh
    {0x1008FF2F, 0x5F},  // XF86Sleep
    {0x1008FF30, 0xAB},  // XF86Favorites
    {0x1008FF31, 0xB3},  // XF86AudioPause
    {0x1008FF32, 0xB5},  // XF86AudioMedia
    {0x1008FF33, 0xB6},  // XF86MyComputer
    {0x1008FF5D, 0xB6},  // XF86Explorer
    {0x1008FF73, 0xA8},  // XF86Reload
    {0x1008FF81, 0xB5},  // XF86Tools
};

// X key symbols of the right-hand modifiers; their left twins, and a key without a symbol,
// take the left code. AltGr (ISO_Level3_Shift) has its own Qt key and is the right Alt.
constexpr std::uint32_t kShiftR = 0xFFE2;
constexpr std::uint32_t kControlR = 0xFFE4;
constexpr std::uint32_t kMetaR = 0xFFE8;
constexpr std::uint32_t kAltR = 0xFFEA;
constexpr std::uint32_t kSuperR = 0xFFEC;

std::optional<std::uint32_t> modifierCode(int key, std::uint32_t keysym) {
    switch (key) {
        case Qt::Key_Shift:
            return keysym == kShiftR ? 0xA1 : 0xA0;
        case Qt::Key_Control:
            return keysym == kControlR ? 0xA3 : 0xA2;
        case Qt::Key_Alt:
            return keysym == kAltR ? 0xA5 : 0xA4;
        case Qt::Key_Meta:
            return keysym == kSuperR || keysym == kMetaR ? 0x5C : 0x5B;
        default:
            return std::nullopt;
    }
}

// The kernel's key codes (evdev) of a US keyboard and their codes, for keys Qt names by what
// another layout prints on them.
constexpr KeyCode kUsPositions[] = {
    {1, 0x1B},   {2, 0x31},   {3, 0x32},   {4, 0x33},   {5, 0x34},  {6, 0x35},  {7, 0x36},
    {8, 0x37},   {9, 0x38},   {10, 0x39},  {11, 0x30},  {12, 0xBD}, {13, 0xBB}, {14, 0x08},
    {15, 0x09},  {16, 0x51},  {17, 0x57},  {18, 0x45},  {19, 0x52}, {20, 0x54}, {21, 0x59},
    {22, 0x55},  {23, 0x49},  {24, 0x4F},  {25, 0x50},  {26, 0xDB}, {27, 0xDD}, {28, 0x0D},
    {29, 0xA2},  {30, 0x41},  {31, 0x53},  {32, 0x44},  {33, 0x46}, {34, 0x47}, {35, 0x48},
    {36, 0x4A},  {37, 0x4B},  {38, 0x4C},  {39, 0xBA},  {40, 0xDE}, {41, 0xC0}, {42, 0xA0},
    {43, 0xDC},  {44, 0x5A},  {45, 0x58},  {46, 0x43},  {47, 0x56}, {48, 0x42}, {49, 0x4E},
    {50, 0x4D},  {51, 0xBC},  {52, 0xBE},  {53, 0xBF},  {54, 0xA1}, {55, 0x6A}, {56, 0xA4},
    {57, 0x20},  {58, 0x14},  {69, 0x90},  {70, 0x91},  {71, 0x67}, {72, 0x68}, {73, 0x69},
    {74, 0x6D},  {75, 0x64},  {76, 0x65},  {77, 0x66},  {78, 0x6B}, {79, 0x61}, {80, 0x62},
    {81, 0x63},  {82, 0x60},  {83, 0x6E},  {96, 0x0D},  {97, 0xA3}, {98, 0x6F}, {99, 0x2C},
    {100, 0xA5}, {119, 0x13}, {125, 0x5B}, {126, 0x5C},
};

// xcb and Wayland report the kernel's key code plus 8 as the native scan code.
constexpr std::uint32_t kEvdevOffset = 8;

// The X keymap gives F13-F24 launcher symbols (F13 is XF86Tools, F14 XF86Launch5, ...), so
// these keys are known by their place, the kernel's key codes 183-194.
constexpr std::uint32_t kEvdevF13 = 183;
constexpr std::uint32_t kF13 = 0x7C;
constexpr std::uint32_t kF13ToF24 = 12;

std::optional<std::uint32_t> functionKeyAt(std::uint32_t nativeScanCode) {
    const std::uint32_t first = kEvdevF13 + kEvdevOffset;
    if (nativeScanCode < first || nativeScanCode >= first + kF13ToF24) {
        return std::nullopt;
    }
    return kF13 + (nativeScanCode - first);
}

std::optional<std::uint32_t> usCodeAt(std::uint32_t nativeScanCode) {
    if (nativeScanCode <= kEvdevOffset) {
        return std::nullopt;
    }
    return lookUp(kUsPositions, static_cast<int>(nativeScanCode - kEvdevOffset));
}

}  // namespace

std::optional<std::uint32_t> virtualKeyFor(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const auto code = lookUp(kKeypadKeys, key)) {
            return code;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint32_t>(key);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<std::uint32_t>(0x70 + (key - Qt::Key_F1));
    }
    if (const auto code = functionKeyAt(event.nativeScanCode())) {
        return code;
    }
    if (const auto code = modifierCode(key, event.nativeVirtualKey())) {
        return code;
    }
    if (const auto code = lookUp(kKeysymKeys, event.nativeVirtualKey())) {
        return code;
    }
    if (const auto code = lookUp(kOtherKeys, key)) {
        return code;
    }
    return usCodeAt(event.nativeScanCode());
}

}  // namespace varneqz

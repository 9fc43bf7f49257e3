// SPDX-License-Identifier: GPL-2.0-or-later
// The virtual-key code of each kind of key event, as a table; no window is needed.
#include "platform/virtual_key.h"

#include <gtest/gtest.h>

#include "macro/key_names.h"
#include "tests/support/native_keys.h"

namespace varneqz::test {
namespace {

// One row of the table: a key as the window system reports it and the code it must give. A row is
// turned into a QKeyEvent and passed straight to virtualKeyFor, so a new key needs only a new row.
struct Case {
    // Shown when a row fails, as the loop goes on through the rest of the table.
    const char* name;
    // Qt's key, the kernel's key code, the X key symbol and, if given, the modifiers. A 0 stands
    // for a part the event does not carry, which lets a row show which part decides.
    NativeKey key;
    // No value means the key has no code and must not be given a made-up one, as for eject and
    // power.
    std::optional<std::uint32_t> code;
};

constexpr auto kShift = Qt::ShiftModifier;
// Tells the keypad from the main keys where Qt's key is the same: Key_0 gives 0x30 without it and
// 0x60 with it.
constexpr auto kKeypad = Qt::KeypadModifier;

// No single part of an event is enough. Shift turns Qt's key for the 1 key into Key_Exclam, and
// key code 2 leads back to 0x31. Key_Tools with one and the same symbol is F13 (0x7C) at key code
// 183 but media select (0xB5) at 171. F19 has nothing but its key code: 189 is 6 past F13's 183,
// and 0x7C + 6 is 0x82. Shift, Control and Alt need the symbol to tell right from left. A change
// to the order in which the parts are asked can therefore break rows far from the one it was meant
// for.
const Case kCases[] = {
    {"A", {Qt::Key_A, 30, 0x61}, 0x41},
    {"Z", {Qt::Key_Z, 44, 0x7a}, 0x5A},
    {"0", {Qt::Key_0, 11, 0x30}, 0x30},
    {"9", {Qt::Key_9, 10, 0x39}, 0x39},
    {"shifted 1", {Qt::Key_Exclam, 2, 0x21, kShift}, 0x31},
    {"shifted 2", {Qt::Key_At, 3, 0x40, kShift}, 0x32},
    {"shifted 8", {Qt::Key_Asterisk, 9, 0x2a, kShift}, 0x38},
    {"shifted 0", {Qt::Key_ParenRight, 11, 0x29, kShift}, 0x30},
    // The keypad with NumLock on.
    {"keypad 0", {Qt::Key_0, 82, 0xffb0, kKeypad}, 0x60},
    {"keypad 1", {Qt::Key_1, 79, 0xffb1, kKeypad}, 0x61},
    {"keypad 9", {Qt::Key_9, 73, 0xffb9, kKeypad}, 0x69},
    {"keypad *", {Qt::Key_Asterisk, 55, 0xffaa, kKeypad}, 0x6A},
    {"keypad +", {Qt::Key_Plus, 78, 0xffab, kKeypad}, 0x6B},
    {"keypad -", {Qt::Key_Minus, 74, 0xffad, kKeypad}, 0x6D},
    {"keypad .", {Qt::Key_Period, 83, 0xffae, kKeypad}, 0x6E},
    {"keypad decimal comma", {Qt::Key_Comma, 83, 0xffac, kKeypad}, 0x6E},
    {"keypad /", {Qt::Key_Slash, 98, 0xffaf, kKeypad}, 0x6F},
    {"keypad Enter", {Qt::Key_Enter, 96, 0xff8d, kKeypad}, 0x0D},
    // The keypad with NumLock off.
    {"keypad End", {Qt::Key_End, 79, 0xff9c, kKeypad}, 0x23},
    {"keypad Begin", {Qt::Key_Clear, 76, 0xff9d, kKeypad}, 0x0C},
    {"keypad Insert", {Qt::Key_Insert, 82, 0xff9e, kKeypad}, 0x2D},
    {"keypad Up", {Qt::Key_Up, 72, 0xff97, kKeypad}, 0x26},
    {"F1", {Qt::Key_F1, 59, 0xffbe}, 0x70},
    {"F12", {Qt::Key_F12, 88, 0xffc9}, 0x7B},
    {"F13", {Qt::Key_F13, 183, 0xffca}, 0x7C},
    {"F24", {Qt::Key_F24, 194, 0xffd5}, 0x87},
    {"Return", {Qt::Key_Return, 28, 0xff0d}, 0x0D},
    {"Escape", {Qt::Key_Escape, 1, 0xff1b}, 0x1B},
    {"Backspace", {Qt::Key_Backspace, 14, 0xff08}, 0x08},
    {"Tab", {Qt::Key_Tab, 15, 0xff09}, 0x09},
    {"Backtab", {Qt::Key_Backtab, 15, 0xfe20, kShift}, 0x09},
    {"Space", {Qt::Key_Space, 57, 0x20}, 0x20},
    {"Caps Lock", {Qt::Key_CapsLock, 58, 0xffe5}, 0x14},
    {"Num Lock", {Qt::Key_NumLock, 69, 0xff7f}, 0x90},
    {"Scroll Lock", {Qt::Key_ScrollLock, 70, 0xff14}, 0x91},
    {"Pause", {Qt::Key_Pause, 119, 0xff13}, 0x13},
    {"Print", {Qt::Key_Print, 99, 0xff61}, 0x2C},
    {"Insert", {Qt::Key_Insert, 110, 0xff63}, 0x2D},
    {"Delete", {Qt::Key_Delete, 111, 0xffff}, 0x2E},
    {"Home", {Qt::Key_Home, 102, 0xff50}, 0x24},
    {"End", {Qt::Key_End, 107, 0xff57}, 0x23},
    {"Page Up", {Qt::Key_PageUp, 104, 0xff55}, 0x21},
    {"Page Down", {Qt::Key_PageDown, 109, 0xff56}, 0x22},
    {"Left", {Qt::Key_Left, 105, 0xff51}, 0x25},
    {"Up", {Qt::Key_Up, 103, 0xff52}, 0x26},
    {"Right", {Qt::Key_Right, 106, 0xff53}, 0x27},
    {"Down", {Qt::Key_Down, 108, 0xff54}, 0x28},
    {"Menu", {Qt::Key_Menu, 127, 0xff67}, 0x5D},
    {"F13 (XF86Tools in the X keymap)", {Qt::Key_Tools, 183, 0x1008ff81}, 0x7C},
    {"F14 (XF86Launch5 in the X keymap)", {Qt::Key_Launch5, 184, 0x1008ff45}, 0x7D},
    {"F19 (no symbol in the X keymap)", {0, 189, 0}, 0x82},
    {"F24 (no symbol in the X keymap)", {0, 194, 0}, 0x87},
    {"Help", {Qt::Key_Help, 138, 0xff6a}, 0x2F},
    {"Select", {0, 0, 0xff60}, 0x29},
    {"Execute", {0, 0, 0xff62}, 0x2B},
    // Media, browser and launch keys as Qt reports them under X11: Qt's key, the kernel's
    // key code and the key symbol of the standard keymap.
    {"volume down", {Qt::Key_VolumeDown, 114, 0x1008ff11}, 0xAE},
    {"volume up", {Qt::Key_VolumeUp, 115, 0x1008ff13}, 0xAF},
    {"mute", {Qt::Key_VolumeMute, 113, 0x1008ff12}, 0xAD},
    {"play/pause", {Qt::Key_MediaPlay, 164, 0x1008ff14}, 0xB3},
    {"play/pause shifted", {Qt::Key_MediaPause, 164, 0x1008ff31, kShift}, 0xB3},
    {"next track", {Qt::Key_MediaNext, 163, 0x1008ff17}, 0xB0},
    {"previous track", {Qt::Key_MediaPrevious, 165, 0x1008ff16}, 0xB1},
    {"media stop", {Qt::Key_MediaStop, 166, 0x1008ff15}, 0xB2},
    {"browser back", {Qt::Key_Back, 158, 0x1008ff26}, 0xA6},
    {"browser forward", {Qt::Key_Forward, 159, 0x1008ff27}, 0xA7},
    {"browser refresh (XF86Reload)", {Qt::Key_Reload, 173, 0x1008ff73}, 0xA8},
    {"XF86Refresh", {Qt::Key_Refresh, 0, 0x1008ff29}, 0xA8},
    {"browser stop (Cancel)", {Qt::Key_Cancel, 128, 0xff69}, 0xA9},
    {"XF86Stop", {Qt::Key_Stop, 0, 0x1008ff28}, 0xA9},
    {"browser search", {Qt::Key_Search, 217, 0x1008ff1b}, 0xAA},
    {"browser favorites", {Qt::Key_Favorites, 156, 0x1008ff30}, 0xAB},
    {"browser home", {Qt::Key_HomePage, 172, 0x1008ff18}, 0xAC},
    {"mail", {Qt::Key_LaunchMail, 155, 0x1008ff19}, 0xB4},
    {"media select (XF86Tools)", {Qt::Key_Tools, 171, 0x1008ff81}, 0xB5},
    {"media (XF86AudioMedia)", {Qt::Key_LaunchMedia, 226, 0x1008ff32}, 0xB5},
    {"my computer", {Qt::Key_LaunchMedia, 157, 0x1008ff33}, 0xB6},
    {"file browser (XF86Explorer)", {Qt::Key_Explorer, 144, 0x1008ff5d}, 0xB6},
    {"calculator", {0, 140, 0x1008ff1d}, 0xB7},
    {"sleep", {Qt::Key_Sleep, 142, 0x1008ff2f}, 0x5F},
    {"eject", {Qt::Key_Eject, 161, 0x1008ff2c}, std::nullopt},
    {"power", {Qt::Key_PowerOff, 116, 0x1008ff2a}, std::nullopt},
    {"launch 1", {Qt::Key_Launch1, 148, 0x1008ff41}, std::nullopt},
    // Punctuation by its US key, shifted or not.
    {";", {Qt::Key_Semicolon, 39, 0x3b}, 0xBA},
    {":", {Qt::Key_Colon, 39, 0x3a, kShift}, 0xBA},
    {"=", {Qt::Key_Equal, 13, 0x3d}, 0xBB},
    {"+", {Qt::Key_Plus, 13, 0x2b, kShift}, 0xBB},
    {",", {Qt::Key_Comma, 51, 0x2c}, 0xBC},
    {"<", {Qt::Key_Less, 51, 0x3c, kShift}, 0xBC},
    {"-", {Qt::Key_Minus, 12, 0x2d}, 0xBD},
    {"_", {Qt::Key_Underscore, 12, 0x5f, kShift}, 0xBD},
    {".", {Qt::Key_Period, 52, 0x2e}, 0xBE},
    {">", {Qt::Key_Greater, 52, 0x3e, kShift}, 0xBE},
    {"/", {Qt::Key_Slash, 53, 0x2f}, 0xBF},
    {"?", {Qt::Key_Question, 53, 0x3f, kShift}, 0xBF},
    {"`", {Qt::Key_QuoteLeft, 41, 0x60}, 0xC0},
    {"~", {Qt::Key_AsciiTilde, 41, 0x7e, kShift}, 0xC0},
    {"[", {Qt::Key_BracketLeft, 26, 0x5b}, 0xDB},
    {"{", {Qt::Key_BraceLeft, 26, 0x7b, kShift}, 0xDB},
    {"\\", {Qt::Key_Backslash, 43, 0x5c}, 0xDC},
    {"|", {Qt::Key_Bar, 43, 0x7c, kShift}, 0xDC},
    {"]", {Qt::Key_BracketRight, 27, 0x5d}, 0xDD},
    {"}", {Qt::Key_BraceRight, 27, 0x7d, kShift}, 0xDD},
    {"'", {Qt::Key_Apostrophe, 40, 0x27}, 0xDE},
    {"\"", {Qt::Key_QuoteDbl, 40, 0x22, kShift}, 0xDE},
    // Left and right modifiers by their key symbol; without one, the left.
    {"Shift_L", kShiftLeft, 0xA0},
    {"Shift_R", kShiftRight, 0xA1},
    {"Shift without symbol", {Qt::Key_Shift, 0, 0}, 0xA0},
    {"Control_L", {Qt::Key_Control, 29, 0xffe3}, 0xA2},
    {"Control_R", kControlRight, 0xA3},
    {"Control without symbol", {Qt::Key_Control, 0, 0}, 0xA2},
    {"Alt_L", {Qt::Key_Alt, 56, 0xffe9}, 0xA4},
    {"Alt_R", {Qt::Key_Alt, 100, 0xffea}, 0xA5},
    {"Alt without symbol", {Qt::Key_Alt, 0, 0}, 0xA4},
    {"AltGr", kAltGr, 0xA5},
    {"Super_L", {Qt::Key_Super_L, 125, 0xffeb}, 0x5B},
    {"Super_R", {Qt::Key_Super_R, 126, 0xffec}, 0x5C},
    {"Meta as Super_R", {Qt::Key_Meta, 126, 0xffec}, 0x5C},
    {"Meta without symbol", {Qt::Key_Meta, 0, 0}, 0x5B},
    // Keys the table lacks: the US key at the same place, else none.
    {"German o umlaut", {Qt::Key_Odiaeresis, 39, 0xf6}, 0xBA},
    {"German sharp s", {Qt::Key_ssharp, 12, 0xdf}, 0xBD},
    {"French a grave on the 0 key", {Qt::Key_Agrave, 11, 0xe0}, 0x30},
    {"unknown key at the 102nd key", {Qt::Key_unknown, 86, 0}, std::nullopt},
    {"unknown key without a scan code", {Qt::Key_Odiaeresis, 0, 0xf6}, std::nullopt},
};

// Both sides are optionals, so a row without a code passes only if the function gives none; a code
// of 0 would not do.
TEST(VirtualKeyFor, EachKeyGivesItsWindowsCode) {
    for (const Case& c : kCases) {
        // The event is built but never sent, so focus and the capture hook play no part.
        const QKeyEvent event = MakeKeyEvent(c.key, QEvent::KeyPress);
        EXPECT_EQ(virtualKeyFor(event), c.code) << c.name;
    }
}

// Every code a key event can give has a name to show, whatever Qt's key, key symbol and
// place: Qt's keys with and without the keypad, the X key symbols of special keys (alone and
// with each modifier key) and the kernel's key codes.
TEST(VirtualKeyFor, EveryCodeAKeyCanGiveHasAName) {
    // Checks one made-up event. A key without a code passes, since only codes that can really come
    // out need a name; this lets the loops below try numbers that are no key at all.
    const auto expectNamed = [](const NativeKey& key) {
        const QKeyEvent event = MakeKeyEvent(key, QEvent::KeyPress);
        if (const std::optional<std::uint32_t> code = virtualKeyFor(event)) {
            // std::hex stays on for the rest of the message, so the key code is in hexadecimal
            // too: 183 shows as b7.
            EXPECT_FALSE(KeyName(*code).empty())
                << std::hex << "code " << *code << " of Qt key " << key.key << ", key code "
                << key.evdev << ", key symbol " << key.keysym;
        }
    };
    // Half-open ranges: the second number is the first one not tried. They take in the character
    // keys up to 0xFF and blocks of Qt's special keys, AltGr among them at 0x1103 past Escape.
    // Gaps between the keys are tried as well. A Qt key outside these ranges is not covered, so a
    // new mapping for one needs its range added here.
    const std::pair<int, int> qtKeyRanges[] = {
        {0, 0x100},
        {Qt::Key_Escape, Qt::Key_Escape + 0x1200},
        {Qt::Key_Select, Qt::Key_Select + 0x10},
        {Qt::Key_Cancel, Qt::Key_Cancel + 0x10},
        {Qt::Key_Context1, Qt::Key_Context1 + 0x100},
    };
    for (const auto& [first, end] : qtKeyRanges) {
        for (int key = first; key < end; ++key) {
            // With key code and symbol at 0 the answer rests on Qt's key alone. The keypad variant
            // follows because the same key may then give another code, as the digits do.
            expectNamed({key, 0, 0});
            expectNamed({key, 0, 0, Qt::KeypadModifier});
        }
    }
    // The two blocks of X symbols for special keys: 0xFE00 to 0xFFFF, which holds the modifiers,
    // function and keypad keys, and 0x1008FF00 to 0x1008FFFF, the XF86 media and launch keys.
    // Together that is 512 + 256 = 768 symbols, each tried with five Qt keys.
    const std::pair<quint32, quint32> keysymRanges[] = {{0xFE00, 0x10000},
                                                        {0x1008FF00, 0x10090000}};
    for (const auto& [first, end] : keysymRanges) {
        for (quint32 keysym = first; keysym < end; ++keysym) {
            // The modifier keys are tried because their side is read from the symbol, so an odd
            // symbol beside Key_Shift must still end in a code with a name. The int{} casts give
            // the list one element type, which the loop needs.
            for (const int key : {0, int{Qt::Key_Shift}, int{Qt::Key_Control}, int{Qt::Key_Alt},
                                  int{Qt::Key_Meta}}) {
                expectNamed({key, 0, keysym});
            }
        }
    }
    // Up to 0x2FF, the highest key code in the kernel's input headers.
    for (quint32 evdev = 0; evdev < 0x300; ++evdev) {
        // Without Qt's key and symbol only the place of the key is left, the path that keys with
        // no symbol in the keymap take.
        expectNamed({0, evdev, 0});
    }
}

}  // namespace
}  // namespace varneqz::test

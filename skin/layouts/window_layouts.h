// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <span>

#include "skin/layouts/window_layout.h"

namespace varneqz {

// The configuration program's main window and where it places its five pages.
const WindowLayout& MainWindowLayout();
inline constexpr Rect kPageRect{9, 209, 783, 349};
// Where the main window's header says whether the mouse is there: the dark bar at its top,
// right of the software version, up to the window's right edge.
inline constexpr Rect kMouseStateLinePlace{300, 7, 490, 13};

// The five pages, each the size of kPageRect.
const WindowLayout& MouseSettingsLayout();
const WindowLayout& SensorLayout();
const WindowLayout& ColourSettingsLayout();
const WindowLayout& MacroSettingsLayout();
const WindowLayout& SupportLayout();

const WindowLayout& RenameLayout();

// The modes of the pop-up dialog, each with its own pictures and buttons.
enum class PopupMode {
    LeftClickWarn,
    DeleteMacro,
    SensorSQAT1,
    SensorSQAT2,
    SensorSQAT3,
    ResetWarn,
    AssignKey,
};
inline constexpr int kPopupModeCount = 7;
const WindowLayout& PopupLayout(PopupMode mode);

// The updater's screens 1-11 (none outside that range); screen 8 is drawn but never shown.
inline constexpr int kUpdaterScreenCount = 11;
const WindowLayout* UpdaterScreenLayout(int screen);
// The updater's one name: its title strip, window title and application name.
inline constexpr char kUpdaterName[] = "VARNE40 Updater";

// Every window and page of both programs, configuration program first.
std::span<const WindowLayout* const> AllWindowLayouts();

}  // namespace varneqz

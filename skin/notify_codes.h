// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// Values of the control notification (id, value) that the skinned controls send. The
// numbers are those the windows act on.
inline constexpr int NOTIFY_EDIT_CHANGED = 102;
inline constexpr int NOTIFY_SELECT = 103;
inline constexpr int NOTIFY_DELETED = 104;
inline constexpr int NOTIFY_SCROLL_RANGE = 110;
inline constexpr int NOTIFY_ROWS_CHANGED = 114;
inline constexpr int NOTIFY_SCROLL_TO = 115;
inline constexpr int NOTIFY_START_RECORDING = 116;
inline constexpr int MENU_VISIBILITY_CODE = 2234;

// Values of a button hover and a static double-click.
inline constexpr int kNotifyHover = 0;
inline constexpr int kNotifyDoubleClick = 1;

}  // namespace varneqz

#pragma once

namespace varneqz {

// The custom event a hook posts to its target: the keyboard capture hook one key event, a
// menu's mouse hook one button event.
inline constexpr int WM_HOOK_EVENT = 1192;

}  // namespace varneqz

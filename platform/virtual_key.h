// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace varneqz {

// The Windows virtual-key code of a key event, the codes the mouse and the key names use:
// left and right modifiers told apart by the key symbol, browser and media keys by their key
// symbol, F13-F24 by their place, punctuation by the US key that carries it, and a key Qt
// names by another layout's symbol by the US key at its place. Nothing for a key without one.
std::optional<std::uint32_t> virtualKeyFor(const QKeyEvent& event);

}  // namespace varneqz

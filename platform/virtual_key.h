#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace varneqz {

// The Windows virtual-key code of a key event, the codes the mouse and the key names use;
// nothing for a key without one.
std::optional<std::uint32_t> virtualKeyFor(const QKeyEvent& event);

}  // namespace varneqz

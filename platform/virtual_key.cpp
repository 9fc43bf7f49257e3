#include "platform/virtual_key.h"

#include <QKeyEvent>

namespace varneqz {

std::optional<std::uint32_t> virtualKeyFor(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint32_t>(key);
    }
    return std::nullopt;
}

}  // namespace varneqz

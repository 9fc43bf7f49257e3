// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/focus_order.h"

#include <QWidget>
#include <algorithm>

namespace varneqz {

namespace {

// Finds where Tab and Shift+Tab move the keyboard focus. TabStopsIn collects the widgets whose
// policy takes Tab, and NextTabStop walks such a list, checking each widget's state afresh, so the
// list stays usable while controls are hidden or disabled, but not once one is deleted.
bool takesTab(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

bool canTakeFocusNow(const QWidget& widget) {
    return takesTab(widget) && widget.isEnabled() && widget.isVisibleTo(widget.window());
}

}  // namespace

std::vector<QWidget*> TabStopsIn(const QWidget& container) {
    std::vector<QWidget*> stops;
    // Depth first, each widget's children in the order they were made.
    for (QWidget* widget : container.findChildren<QWidget*>()) {
        if (takesTab(*widget)) {
            stops.push_back(widget);
        }
    }
    return stops;
}

QWidget* NextTabStop(const std::vector<QWidget*>& order, const QWidget* current, bool next) {
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) {
        return nullptr;
    }
    const auto found = std::find(order.begin(), order.end(), current);
    // One step outside the list, so the first move lands on 0 or count - 1.
    std::ptrdiff_t at = found == order.end() ? (next ? -1 : count) : found - order.begin();
    for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: back from 0 of 5 gives -1, then 4.
        at = ((next ? at + 1 : at - 1) % count + count) % count;
        if (canTakeFocusNow(*order[static_cast<std::size_t>(at)])) {
            return order[static_cast<std::size_t>(at)];
        }
    }
    return nullptr;
}

}  // namespace varneqz

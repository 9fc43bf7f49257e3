// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

class QWidget;

namespace varneqz {

// The controls inside `container` that Tab reaches, in the order they were made (which is
// the order the window's tables list them in), whether or not they can take the focus now.
std::vector<QWidget*> TabStopsIn(const QWidget& container);

// The control after (or, with !next, before) `current` in `order` that can take the focus
// from the keyboard now: shown, enabled, taking Tab. From a control that is not in the order
// (or none) Tab starts at the first and Shift+Tab at the last; the order wraps around. Null
// when no control of the order can take the focus.
QWidget* NextTabStop(const std::vector<QWidget*>& order, const QWidget* current, bool next);

}  // namespace varneqz

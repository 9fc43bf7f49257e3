// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPoint>

class QWidget;

namespace varneqz {

// An accessibility client's "press" given as the pointer would: a move onto the point, a left
// press and a release there, so the control reacts exactly as to a click.
void PressAt(QWidget& widget, QPoint at);

}  // namespace varneqz

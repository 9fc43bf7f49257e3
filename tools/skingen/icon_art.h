// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QStringList>

namespace varneqz::skingen {

// The programs' window icon: the mouse seen from above on a dark tile, its rim and wheel in
// the accent blue.
QImage ApplicationIcon(int size);

// The tray icon: the mouse alone, dark with a light rim, so that it reads on light and on
// dark panels alike.
QImage TrayIcon(int size);

// Writes the icons that `requests` ask for, each "application:<size>:<file>" or
// "tray:<size>:<file>", creating the folders on the way. Problems are appended.
void WriteIcons(const QStringList& requests, QStringList& problems);

}  // namespace varneqz::skingen

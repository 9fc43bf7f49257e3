// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

namespace varneqz {

// The style sheet that gives a message box the dark look of the skin pictures (their window
// gradient, text and button colours) instead of the desktop's light default.
QString messageBoxStyleSheet();

// Runs a modal message box of both programs in that look; returns the button chosen.
QMessageBox::StandardButton execMessageBox(QMessageBox::Icon icon, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QWidget* parent = nullptr);

}  // namespace varneqz

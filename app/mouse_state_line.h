// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QWidget>

#include "base/geometry.h"
#include "session/mouse_availability.h"

namespace varneqz {

class TrayIcon;

// The mouse's state in the main window's header: one line of skinned text over the window's
// own picture, right-aligned, shortened with an ellipsis where it would not fit. Its tip (and
// its accessible description) gives the whole text with the fix for a mouse out of reach.
// A press goes on to the window, which moves when dragged by its header.
class MouseStateLine final : public QWidget, public MouseAvailabilityView {
    Q_OBJECT

public:
    MouseStateLine(QWidget* window, const Rect& place);

    void showAvailability(const MouseAvailability& availability) override;
    // The line as it is written before any shortening.
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    QString text_;
};

// The mouse's state in the tray icon's tip, below the icon's own name.
class TrayMouseTip final : public MouseAvailabilityView {
public:
    explicit TrayMouseTip(TrayIcon& tray) : tray_(tray) {}

    void showAvailability(const MouseAvailability& availability) override;

private:
    TrayIcon& tray_;
};

// The state with its fix, naming the udev rule that came with this program.
QString DescribeForThisProgram(const MouseAvailability& availability);

}  // namespace varneqz

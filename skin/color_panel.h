// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QTimer>
#include <array>
#include <span>

#include "skin/color_button.h"
#include "skin/skin_control.h"

namespace varneqz {

// A colour picker's pop-up: the colour panel picture with its twenty colour cells, in a
// frameless window that never takes the activation. A left-button release in a cell sends
// (panel id, the cell's colour) and hides the panel; a release in a gap between cells does
// nothing. While it shows, a timer hides it once the pointer is neither on it nor on its
// picker.
class CColorPanel : public SkinControl {
    Q_OBJECT

public:
    static constexpr int kLeaveCheckMs = 2000;

    // Created hidden; `picker` holds the panel and counts as inside it.
    CColorPanel(QWidget* picker, int panelId);

    void setPicture(const QImage& picture);
    // Shows the panel, sized to its picture, with its top-left corner at a point of the
    // screen (or, where it would not fit, as a menu there would be put), and starts the timer.
    void showAt(QPoint topLeft);
    // Stops the timer and hides.
    void hidePanel();
    bool leaveTimerActive() const { return leaveTimer_.isActive(); }
    std::span<const CColorButton> cells() const { return cells_; }

    // One tick of the timer: hides the panel unless the pointer is on it or on its picker, or
    // the keys work it from the picker, which has the focus.
    void leaveCheckTick();

    // The keys of the focused picker while the panel shows (the panel never takes the focus):
    // the arrows move the lit cell through the rows, Enter, Return or Space choose it as a
    // click does, Escape closes the panel. Returns whether the key did any of that.
    bool handleKey(int key);
    // Lights the first cell, for a panel opened from the keyboard.
    void lightFirstCell();
    // The cell the keys have lit; -1 when none is.
    int litCell() const { return litCell_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* picker_;
    QImage picture_;
    const std::array<CColorButton, kColourPanelCellCount> cells_ = ColourPanelCells();
    QTimer leaveTimer_;
    int litCell_ = -1;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/color_panel.h"

#include <QCursor>
#include <QPainter>
#include <algorithm>

#include "skin/focus_ring.h"
#include "skin/layouts/swatch_colours.h"
#include "skin/skin_menu.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

// Runs the colour pop-up: showAt places it and starts the leave timer, and a choice by mouse or
// key reports the colour through notifyParent and then hides it. The mouse and the keys share
// cells_, while litCell_ belongs to the keys, with -1 meaning that none is lit. The picker passes
// its keys to handleKey, because the panel doesn't take the focus.
CColorPanel::CColorPanel(QWidget* picker, int panelId)
    : SkinControl(picker, panelId), picker_(picker) {
    MakePopupMenuWindow(*this, Qt::WA_X11NetWmWindowTypeDropDownMenu);
    leaveTimer_.setInterval(kLeaveCheckMs);
    connect(&leaveTimer_, &QTimer::timeout, this, &CColorPanel::leaveCheckTick);
}

void CColorPanel::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void CColorPanel::showAt(QPoint topLeft) {
    // The size must be set first, as the placement below works from width() and height().
    resize(picture_.size());
    const Point origin = menuOrigin(MenuPlacement::TopLeft, {topLeft.x(), topLeft.y()},
                                    {width(), height()}, AvailableAreaAt(topLeft, *this));
    move(origin.x, origin.y);
    // Each showing starts unlit, so lightFirstCell has an effect only when called after showAt.
    litCell_ = -1;
    show();
    raise();
    leaveTimer_.start();
}

void CColorPanel::lightFirstCell() {
    litCell_ = 0;
    update();
}

bool CColorPanel::handleKey(int key) {
    if (!isVisible()) {
        return false;
    }
    const int last = static_cast<int>(cells_.size()) - 1;
    // With nothing lit, this counts as cell 0, so any arrow lights the first cell; Right and Down
    // test for -1 themselves, or they would skip past it.
    const int from = std::max(litCell_, 0);
    switch (key) {
        case Qt::Key_Left:
            litCell_ = std::max(from - 1, 0);
            break;
        case Qt::Key_Right:
            litCell_ = litCell_ < 0 ? 0 : std::min(from + 1, last);
            break;
        case Qt::Key_Up:
            // With five columns, Up from cell 7 goes to 2, while cell 3 in the top row stays put.
            litCell_ = from - kSwatchColumns >= 0 ? from - kSwatchColumns : from;
            break;
        case Qt::Key_Down:
            litCell_ =
                litCell_ < 0 ? 0 : (from + kSwatchColumns <= last ? from + kSwatchColumns : from);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (litCell_ < 0) {
                // With no cell lit there is nothing to choose, so the key is reported as unused
                // and the panel stays open.
                return false;
            }
            notifyParent(static_cast<qintptr>(cells_[static_cast<std::size_t>(litCell_)].colour));
            hidePanel();
            return true;
        case Qt::Key_Escape:
            hidePanel();
            return true;
        default:
            return false;
    }
    update();
    return true;
}

void CColorPanel::hidePanel() {
    leaveTimer_.stop();
    hide();
}

void CColorPanel::leaveCheckTick() {
    // A lit cell means the keys are in use, so a pointer resting elsewhere must not close the
    // panel while the picker has the focus.
    if (litCell_ >= 0 && picker_->hasFocus()) {
        return;
    }
    const QPoint pointer = QCursor::pos();
    // QCursor::pos() is in screen coordinates, so the picker's rectangle is mapped to the screen
    // before the comparison.
    const QRect pickerArea(picker_->mapToGlobal(QPoint(0, 0)), picker_->size());
    if (geometry().contains(pointer) || pickerArea.contains(pointer)) {
        return;
    }
    hidePanel();
}

void CColorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        DrawSkinPicture(painter, rect(), picture_);
    }
    if (litCell_ >= 0) {
        constexpr int kRingMargin = 2;
        // The ring is drawn two pixels outside the cell, and clipped so that it stays within the
        // panel at the edges.
        DrawFocusRing(painter, toQRect(cells_[static_cast<std::size_t>(litCell_)].rect)
                                   .adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin)
                                   .intersected(rect()));
    }
}

void CColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    SkinControl::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const CColorButton* cell = ColourCellAt(cells_, {at.x(), at.y()});
    if (cell == nullptr) {
        return;
    }
    notifyParent(static_cast<qintptr>(cell->colour));
    hidePanel();
}

}  // namespace varneqz

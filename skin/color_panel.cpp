// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/color_panel.h"

#include <QCursor>
#include <QPainter>

#include "skin/skin_menu.h"
#include "skin/skin_picture.h"

namespace varneqz {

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
    resize(picture_.size());
    const Point origin = menuOrigin(MenuPlacement::TopLeft, {topLeft.x(), topLeft.y()},
                                    {width(), height()}, AvailableAreaAt(topLeft, *this));
    move(origin.x, origin.y);
    show();
    raise();
    leaveTimer_.start();
}

void CColorPanel::hidePanel() {
    leaveTimer_.stop();
    hide();
}

void CColorPanel::leaveCheckTick() {
    const QPoint pointer = QCursor::pos();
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

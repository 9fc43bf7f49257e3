// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_image_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "skin/skin_picture.h"

namespace varneqz {

// Shows a picture as a dialog's background, sizes the dialog to it and lets a left press on it
// move the window. Return, Enter and Escape end in two virtual hooks, while other keys go on to
// QDialog. A press first offers the move to the window system; if that declines, dragging_ and
// dragOffset_ carry the drag through the move events until the release.
void CVexImageDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterPressed();
            return;
        case Qt::Key_Escape:
            escapePressed();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

CVexImageDialog::CVexImageDialog(QWidget* parent) : QDialog(parent) {}

void CVexImageDialog::SetBackgroundPicture(const QImage& picture) {
    background_ = picture;
    resize(background_.size());
    update();
}

void CVexImageDialog::paintEvent(QPaintEvent* event) {
    if (background_.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawSkinPicture(painter, rect(), background_);
}

void CVexImageDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The window system moves the window where it can; elsewhere the window follows the
    // pointer itself.
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    dragging_ = true;
    // With the pointer at (500, 300) and the window at (450, 280) the offset is (50, 20); moving
    // the pointer to (510, 300) then puts the window at (460, 280).
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void CVexImageDialog::mouseMoveEvent(QMouseEvent* event) {
    // The button state is checked as well, so a drag whose release never arrived here does not go
    // on.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CVexImageDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    QDialog::mouseReleaseEvent(event);
}

}  // namespace varneqz

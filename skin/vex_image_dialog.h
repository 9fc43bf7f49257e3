// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

namespace varneqz {

// The base of every page, pop-up and main window: a dialog whose background is a picture and
// whose size follows it. Pressing the left button on the background drags the window.
class CVexImageDialog : public QDialog {
    Q_OBJECT

public:
    explicit CVexImageDialog(QWidget* parent = nullptr);

    // Keeps a copy of `picture` (the argument stays the caller's) and sizes the window to it,
    // keeping its top-left corner.
    void SetBackgroundPicture(const QImage& picture);

protected:
    // Enter and Escape reach every window of the program here, never QDialog's own handling
    // (which would click a default button or hide an embedded page).
    void keyPressEvent(QKeyEvent* event) override;
    // Enter or Return: nothing unless the window acts on it.
    virtual void enterPressed() {}
    // Escape: the window's reject().
    virtual void escapePressed() { reject(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage background_;
    bool dragging_ = false;
    // Where the pointer grabbed the window, relative to its top-left corner.
    QPoint dragOffset_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "skin/skin_picture.h"

namespace varneqz::test {

// A picture of one flat colour: each state of a control gets its own, so a pixel probe shows
// which one is drawn.
inline QImage Flat(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

inline const QColor kStageColour(255, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kCyan(0, 255, 255);
inline const QColor kGrey(128, 128, 128);

// A magenta window the controls sit on; probing it shows what each control drew, and
// magenta where a control drew nothing.
class Stage : public QWidget {
public:
    Stage() {
        resize(400, 300);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, kStageColour);
        setPalette(palette);
    }
    QColor probe(QWidget& child, QPoint at) {
        return grab().toImage().pixelColor(child.mapTo(this, at));
    }
};

inline QColor Probe(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixelColor(at);
}

// Mouse events as the window system delivers them, through the application (so its event
// filters see them).
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}
inline void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
inline void Move(QWidget& widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, buttons);
}
inline void Leave(QWidget& widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}
inline void Click(QWidget& widget, QPoint at) {
    Move(widget, at);
    Press(widget, at);
    Release(widget, at);
}
// Runs what was posted (menu hook events) and deferred deletions.
inline void Settle() {
    QApplication::processEvents();
}

// Records the control notifications a control sends.
class Notifications {
public:
    template <typename Control>
    explicit Notifications(Control& control) {
        QObject::connect(&control, &Control::notify, &control,
                         [this](int id, qintptr value) { seen.emplace_back(id, value); });
    }
    std::vector<std::pair<int, qintptr>> seen;
};

// Catches the broken-skin report instead of quitting, for the life of the object.
class CatchUiLoadFailure {
public:
    CatchUiLoadFailure()
        : previous_(SetUiLoadFailureHandler(
              [this](const QString& text) { texts.push_back(text.toStdString()); })) {}
    ~CatchUiLoadFailure() { SetUiLoadFailureHandler(previous_); }
    CatchUiLoadFailure(const CatchUiLoadFailure&) = delete;
    CatchUiLoadFailure& operator=(const CatchUiLoadFailure&) = delete;

    std::vector<std::string> texts;

private:
    UiLoadFailureHandler previous_;
};

}  // namespace varneqz::test

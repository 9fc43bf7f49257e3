// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/message_box_look.h"

#include <QColor>

#include "skin/layouts/art_palette.h"

namespace varneqz {

namespace {

QString colourName(std::uint32_t rgb) {
    // name() writes the colour as #rrggbb without alpha, a form that style sheets accept.
    return QColor(QRgb{rgb}).name();
}

// The vertical gradient the skin pictures draw their windows and button faces with.
QString gradient(const QString& top, const QString& bottom) {
    // x1 and x2 are equal, so the colour changes only from top to bottom.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(top, bottom);
}

}  // namespace

QString messageBoxStyleSheet() {
    using namespace art_palette;
    // The button face darkens towards its bottom as the pictures' faces do.
    const QString faceBottom = QColor(QRgb{kControl}).darker(115).name();
    // The arguments fill %1 to %9 in order, and %2 and %5 are used more than once, so a new colour
    // must keep the numbering in step. Passing them in a single arg() call replaces all the
    // markers in one pass, without searching the inserted text again. The pressed rule has to stay
    // last: a button held down is usually hovered or focused as well, and of equally specific
    // rules the later one wins.
    return QStringLiteral(
               "QMessageBox { background: %1; }"
               "QMessageBox QLabel { color: %2; }"
               "QMessageBox QPushButton { color: %2; background: %3; border: 1px solid %4;"
               " border-radius: 3px; padding: 4px 14px; min-width: 48px; }"
               "QMessageBox QPushButton:hover, QMessageBox QPushButton:focus {"
               " color: %5; background: %6; border-color: %7; }"
               "QMessageBox QPushButton:pressed { color: %5; background: %8; border-color: %9; }")
        .arg(gradient(colourName(kWindowTop), colourName(kWindowBottom)), colourName(kText),
             gradient(colourName(kControl), faceBottom), colourName(kControlBorder),
             colourName(kTextBright),
             gradient(QColor(QRgb{kOver}).lighter(108).name(), colourName(kOver)),
             colourName(kAccent), gradient(colourName(kDown), colourName(kDownBottom)),
             colourName(kAccentBorder));
}

QMessageBox::StandardButton execMessageBox(QMessageBox::Icon icon, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setStyleSheet(messageBoxStyleSheet());
    // exec() blocks until the box is closed and returns an int, which for standard buttons is the
    // StandardButton value itself, so the cast loses nothing. The box lives on the stack and is
    // gone when this returns.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace varneqz

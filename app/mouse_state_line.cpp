// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/mouse_state_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>

#include "platform/tray_icon.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {

constexpr int kFontHeight = 13;
// The header's quieter grey, as its "Version" caption.
constexpr Argb kTextColour = 0xFFB4BDC8;
constexpr int kShorteningRoom = 2;

}  // namespace

QString DescribeForThisProgram(const MouseAvailability& availability) {
    const std::filesystem::path programFolder =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return toQString(MouseAvailabilityDescription(availability, ShippedUdevRule(programFolder)));
}

MouseStateLine::MouseStateLine(QWidget* window, const Rect& place)
    : QWidget(window), font_(ProgramFont(kFontHeight)) {
    setGeometry(toQRect(place));
    showAvailability(MouseAvailability::Absent());
    // Also when the window is on screen already.
    show();
}

void MouseStateLine::showAvailability(const MouseAvailability& availability) {
    text_ = toQString(MouseAvailabilitySentence(availability));
    const QString description = DescribeForThisProgram(availability);
    setToolTip(description);
    setAccessibleName(text_);
    setAccessibleDescription(description);
    update();
}

void MouseStateLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Right-aligned when it fits; else from the left edge, shortened. The shortening measures
    // a text a little wider than its advance, so the box leaves it that room.
    const int textWidth = QFontMetrics(font_).horizontalAdvance(text_) + kShorteningRoom;
    const int left = std::max(0, width() - textWidth);
    DrawShortenedSkinText(painter, text_.toStdU16String(), kTextColour, &font_,
                          {left, 0, width() - left, height()});
}

void TrayMouseTip::showAvailability(const MouseAvailability& availability) {
    tray_.setToolTip(QString::fromLatin1(kTrayTitle) + u'\n' +
                     DescribeForThisProgram(availability));
}

}  // namespace varneqz

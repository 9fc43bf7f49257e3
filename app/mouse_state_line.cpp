// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/mouse_state_line.h"

#include <QCoreApplication>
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

}  // namespace

QString DescribeForThisProgram(const MouseAvailability& availability) {
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdString();
    return toQString(MouseAvailabilityDescription(availability, ShippedUdevRule(programFolder)));
}

MouseStateLine::MouseStateLine(QWidget* window, const Rect& place)
    : QWidget(window), font_(ProgramFont(kFontHeight)) {
    setGeometry(toQRect(place));
    showAvailability(MouseAvailability::Absent());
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
    // Right-aligned when it fits; else from the left edge, shortened.
    const int textWidth = QFontMetrics(font_).horizontalAdvance(text_);
    const int left = std::max(0, width() - textWidth);
    DrawShortenedSkinText(painter, text_.toStdU16String(), kTextColour, &font_,
                          {left, 0, width() - left, height()});
}

void TrayMouseTip::showAvailability(const MouseAvailability& availability) {
    tray_.setToolTip(QString::fromLatin1(kTrayTitle) + u'\n' +
                     DescribeForThisProgram(availability));
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
// The message boxes of both programs: the skins' dark look, and the button pressed comes back.

#include "skin/message_box_look.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>

#include "tests/support/next_modal.h"

namespace varneqz::test {
namespace {

struct BoxCase {
    const char* what;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton pressed;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.what;
}

// The brightest grey of a part of a picture.
int Brightest(const QImage& shot, const QRect& area) {
    int brightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            brightest = std::max(brightest, qGray(shot.pixel(x, y)));
        }
    }
    return brightest;
}

class MessageBoxLook : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxLook, IsDarkWithLightTextAndReturnsThePressedButton) {
    const BoxCase& c = GetParam();
    QImage shot;
    QRect label;
    QRect button;
    onNextModal([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QWidget* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        label = text->geometry();
        button = box.button(c.pressed)->geometry();
        box.button(c.pressed)->click();
    });
    EXPECT_EQ(execMessageBox(c.icon, QStringLiteral("VARNE QZ"),
                             QStringLiteral("The profile could not be saved."), c.buttons),
              c.pressed);
    ASSERT_FALSE(shot.isNull());
    // The window gradient of the skins runs from 0x1c1f25 at the top to 0x0f1114 at the bottom.
    for (const QPoint corner : {QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)}) {
        EXPECT_LT(qGray(shot.pixel(corner)), 0x28) << corner.x() << "," << corner.y();
    }
    EXPECT_GE(Brightest(shot, label), 0xb0);
    // The button's face and border are dark too; only its label is light.
    EXPECT_LT(qGray(shot.pixel(button.left() + 2, button.center().y())), 0x50);
    EXPECT_GE(Brightest(shot, button), 0xb0);
}

INSTANTIATE_TEST_SUITE_P(
    Skin, MessageBoxLook,
    testing::Values(BoxCase{"notice", QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
                    BoxCase{"warning", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
                    BoxCase{"question answered yes", QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
                    BoxCase{"question answered no", QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No}));

}  // namespace
}  // namespace varneqz::test

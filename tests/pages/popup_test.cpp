// SPDX-License-Identifier: GPL-2.0-or-later
// The pop-up in each of its seven modes, and the rename dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "pages/cpop_dlg.h"
#include "pages/crename_dlg.h"
#include "skin/layouts/control_ids.h"
#include "tests/pages/fake_page_host.h"

namespace varneqz::test {
namespace {

// Both this and shown() convert to RGB32, since QImage equality also compares the format.
// VARNEQZ_SKINS has to be a string literal set by the build. A file that cannot be read gives a
// null image, which then fails the comparisons.
QImage skinFile(std::u16string_view name) {
    return QImage(QStringLiteral(VARNEQZ_SKINS) + u'/' +
                  QString::fromStdU16String(std::u16string(name)))
        .convertToFormat(QImage::Format_RGB32);
}

QImage cut(const QImage& picture, const QRect& rect) {
    return picture.copy(rect);
}

// Renders the widget with its children into an image, so the result is what it paints itself and
// not a copy of the desktop.
QImage shown(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect rectOf(const ControlLayout& control) {
    return {control.rect.x, control.rect.y, control.rect.width, control.rect.height};
}

// Written out by hand: a new mode is tested only once it is added here.
constexpr PopupMode kModes[] = {PopupMode::LeftClickWarn, PopupMode::DeleteMacro,
                                PopupMode::SensorSQAT1,   PopupMode::SensorSQAT2,
                                PopupMode::SensorSQAT3,   PopupMode::ResetWarn,
                                PopupMode::AssignKey};

TEST(PopupDialog, EachModeShowsItsPictureAndOnlyTheButtonsItHas) {
    for (PopupMode mode : kModes) {
        const WindowLayout& layout = PopupLayout(mode);
        CPopDlg popup(mode, FakePageHost::pictures());
        popup.show();
        // The expected look comes from the picture file itself, so a redrawn skin needs no change
        // in this test.
        const QImage normal = skinFile(layout.pictures.files[kStateNormal]);
        EXPECT_EQ(popup.size(), normal.size()) << layout.name;
        // One background pixel is sampled, two in from the left edge and two up from the last row.
        // In a picture 200 high that is row 197.
        EXPECT_EQ(shown(popup).pixel(2, normal.height() - 3), normal.pixel(2, normal.height() - 3))
            << layout.name;
        // The three buttons exist in each mode. Where the layout has no place for one, find()
        // gives null and the widget must be hidden, not absent.
        for (int id : {popup::kOk, popup::kCancel, popup::kClose}) {
            const ControlLayout* placed = layout.find(id);
            QWidget* button = popup.control(id);
            EXPECT_EQ(button->isVisible(), placed != nullptr) << layout.name << " " << id;
            if (placed != nullptr) {
                EXPECT_EQ(button->geometry(), rectOf(*placed)) << layout.name << " " << id;
                // A button at rest must paint exactly the part of the normal picture that it
                // covers, so that it blends into the background without a seam.
                EXPECT_EQ(shown(*button), cut(normal, rectOf(*placed))) << layout.name << " " << id;
            }
        }
        // The statics show only when the mode's page fills them.
        EXPECT_FALSE(popup.control(popup::kTime)->isVisible()) << layout.name;
        EXPECT_FALSE(popup.control(popup::kImage)->isVisible()) << layout.name;
    }
}

TEST(PopupDialog, ButtonsHoverWithTheOverPictureAndPressWithTheNormalOne) {
    const WindowLayout& layout = PopupLayout(PopupMode::ResetWarn);
    CPopDlg popup(PopupMode::ResetWarn, FakePageHost::pictures());
    popup.show();
    auto* ok = static_cast<CVexButton*>(popup.control(popup::kOk));
    const QRect rect = rectOf(*layout.find(popup::kOk));
    // The centre in the button's own coordinates, which is what QTest expects; the rectangle's
    // position in the pop-up must not be added.
    const QPoint inside(rect.width() / 2, rect.height() / 2);

    QTest::mouseMove(ok, inside);
    EXPECT_EQ(shown(*ok), cut(skinFile(layout.pictures.files[kStateOver]), rect));
    // The hover has to come first. The pressed look is the same as the look at rest, so only a
    // change back from the over picture shows that the press had an effect.
    QTest::mousePress(ok, Qt::LeftButton, {}, inside);
    EXPECT_EQ(shown(*ok), cut(skinFile(layout.pictures.files[kStateNormal]), rect));
}

TEST(PopupDialog, EndsConfirmedByOkOrEnterAndCancelledOtherwise) {
    struct Case {
        const char* how;
        std::function<void(CPopDlg&)> act;
        int result;
    };
    // Return is sent to the pop-up itself and not to a button, so it must confirm whichever
    // control has the focus. The same goes for Escape and cancelling.
    const Case cases[] = {
        {"OK", [](CPopDlg& p) { QTest::mouseClick(p.control(popup::kOk), Qt::LeftButton); },
         CPopDlg::kConfirmed},
        {"Enter", [](CPopDlg& p) { QTest::keyClick(&p, Qt::Key_Return); }, CPopDlg::kConfirmed},
        {"Cancel", [](CPopDlg& p) { QTest::mouseClick(p.control(popup::kCancel), Qt::LeftButton); },
         CPopDlg::kCancelled},
        {"Close", [](CPopDlg& p) { QTest::mouseClick(p.control(popup::kClose), Qt::LeftButton); },
         CPopDlg::kCancelled},
        {"Escape", [](CPopDlg& p) { QTest::keyClick(&p, Qt::Key_Escape); }, CPopDlg::kCancelled},
    };
    for (const Case& c : cases) {
        CPopDlg popup(PopupMode::DeleteMacro, FakePageHost::pictures());
        // Queued before exec(), which blocks until the pop-up ends; the action then runs inside
        // its event loop. The references stay valid because exec() returns within the same round.
        // An action that fails to end the pop-up would leave the test hanging.
        QTimer::singleShot(0, [&] { c.act(popup); });
        EXPECT_EQ(popup.exec(), c.result) << c.how;
    }
}

TEST(RenameDialog, OpensEmptyWithTheFocusAndRenamesOnOkOrEnter) {
    for (const bool byEnter : {false, true}) {
        FakePageHost host;
        CRenameDlg dialog(3, host);
        QTimer::singleShot(0, [&] {
            auto* field = static_cast<QLineEdit*>(dialog.control(rename_dialog::kName));
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_EQ(dialog.focusWidget(), field);
            // Inserted as text and not as key presses, so the non-ASCII letter does not depend on
            // key events. It must reach the host unchanged as UTF-16.
            field->insert(QStringLiteral("Mäuse"));
            if (byEnter) {
                // Key_Enter is the key on the number pad, a different code from the Key_Return
                // that the pop-up test sends.
                QTest::keyClick(field, Qt::Key_Enter);
            } else {
                QTest::mouseClick(dialog.control(rename_dialog::kOk), Qt::LeftButton);
            }
        });
        EXPECT_EQ(dialog.exec(), CRenameDlg::kRenamed);
        // Checks for exactly one rename, and must be fatal because the next line reads the first
        // entry.
        ASSERT_EQ(host.renamed.size(), 1u);
        // The profile index given to the constructor comes back unchanged beside the name.
        EXPECT_EQ(host.renamed[0], std::make_pair(std::size_t{3}, std::u16string(u"Mäuse")));
    }
}

// OK on an untouched field is not treated as a cancel: the host still gets one rename, with an
// empty string.
TEST(RenameDialog, EmptyNameIsAName) {
    FakePageHost host;
    CRenameDlg dialog(0, host);
    QTimer::singleShot(
        0, [&] { QTest::mouseClick(dialog.control(rename_dialog::kOk), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), CRenameDlg::kRenamed);
    ASSERT_EQ(host.renamed.size(), 1u);
    EXPECT_EQ(host.renamed[0].second, u"");
}

TEST(RenameDialog, CancelCloseAndEscapeRenameNothing) {
    // 0 is Cancel, 1 is Close and 2 is Escape.
    for (int how : {0, 1, 2}) {
        FakePageHost host;
        CRenameDlg dialog(1, host);
        QTimer::singleShot(0, [&] {
            // Text is typed first so that a dialog which passes its field on while closing would
            // be caught. Escape later goes to the field as well, so it has to find its way from
            // there to the dialog.
            QTest::keyClicks(dialog.control(rename_dialog::kName), QStringLiteral("Gone"));
            if (how == 2) {
                QTest::keyClick(dialog.control(rename_dialog::kName), Qt::Key_Escape);
            } else {
                QTest::mouseClick(
                    dialog.control(how == 0 ? rename_dialog::kCancel : rename_dialog::kClose),
                    Qt::LeftButton);
            }
        });
        EXPECT_EQ(dialog.exec(), CRenameDlg::kCancelled) << how;
        EXPECT_TRUE(host.renamed.empty()) << how;
    }
}

}  // namespace
}  // namespace varneqz::test

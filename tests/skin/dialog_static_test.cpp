// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <functional>
#include <vector>

#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_list_box.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;

TEST(SkinFont, MissingFacesFallBackToAFreeFont) {
    // Both files may be absent: the checks below hold with or without them, because a face that
    // could not be loaded only changes which family the request resolves to.
    AddProgramFontFile();  // not shipped here: ignored
    AddSkinFontFile(QStringLiteral("/nonexistent/NeoSansStd-Regular.otf"));
    const QFont program = ProgramFont(13);
    EXPECT_EQ(program.pixelSize(), 13);
    // The fallback can be checked only where the wanted family is absent. QFontInfo reports the
    // font Qt really picked, while a QFont holds just the request, so asking the QFont would not
    // show the fallback.
    if (!QFontDatabase::hasFamily(QStringLiteral("NeoSansStd-Regular"))) {
        EXPECT_EQ(QFontInfo(program).family(), QStringLiteral("DejaVu Sans"));
    }
    // Without the updater's face, its version font is the 15-pixel "NeoSans".
    const QFont version = UpdaterVersionFont();
    EXPECT_EQ(version.families().front(), QStringLiteral("NeoSans"));
    EXPECT_EQ(version.pixelSize(), 15);
}

TEST(SkinFont, TheFallbackFaceComesFromTheSkinFolderOnlyWhenTheSystemLacksIt) {
    // Read before the call below, which may itself add the family; afterwards the answer would be
    // true either way.
    const bool installed = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"));
    // The result tells whether a file had to be loaded: true on a system without the face, false
    // when it was there already.
    EXPECT_EQ(AddFallbackFontFile(QStringLiteral(VARNEQZ_SKINS)), !installed);
    EXPECT_TRUE(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
}

TEST(CVexImageDialog, WindowTakesThePicturesSizeAtTheSameCorner) {
    CVexImageDialog dialog;
    dialog.setGeometry(120, 80, 50, 50);
    QImage picture = Flat(375, 175, kGreen);
    dialog.SetBackgroundPicture(picture);
    picture.fill(kRed);  // the dialog keeps its own copy
    EXPECT_EQ(dialog.size(), QSize(375, 175));
    EXPECT_EQ(dialog.pos(), QPoint(120, 80));
    // The point lies far outside the first 50 x 50 window, so it is green only if the window grew
    // and the picture reaches the new corner.
    EXPECT_EQ(Probe(dialog, {370, 170}), kGreen);
}

TEST(CVexImageDialog, LeftButtonDragMovesTheWindow) {
    CVexImageDialog dialog;
    dialog.SetBackgroundPicture(Flat(100, 60, kGreen));
    dialog.move(200, 150);
    dialog.show();
    // Read back after show() instead of assuming (200, 150), because a window system may place the
    // window elsewhere. Only the distance moved is compared.
    const QPoint start = dialog.pos();
    Press(dialog, {10, 10});
    // The pointer moves 30 right and 20 down, in screen terms.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30),
                     QPointF(dialog.mapToGlobal(QPoint(40, 30))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the window has moved before the release is sent. The event
    // names no changed button but lists the left one as held, as Qt does for a move during a drag.
    QApplication::sendEvent(&dialog, &move);
    Release(dialog, {40, 30});
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

// A drag that begins on a control belongs to the control: the window moves only when it
// begins on the background or on a static, which lets presses through as a label does.
// (A window system's own move would otherwise take the pointer from a slider or a button.)
TEST(CVexImageDialog, ADragMovesTheWindowOnlyFromTheBackgroundOrAStatic) {
    struct Case {
        const char* name;
        // Takes the dialog as parent, so Qt deletes the control together with the dialog and the
        // loop needs no delete.
        std::function<SkinControl*(QWidget*)> make;
        bool moves;
    };
    const std::vector<Case> cases{
        {"button", [](QWidget* p) { return new CVexButton(p, 1); }, false},
        {"check box", [](QWidget* p) { return new CVexCheckBox(p, 1); }, false},
        {"slider", [](QWidget* p) { return new CVexSliderCtrl(p, 1); }, false},
        {"three-thumb slider", [](QWidget* p) { return new CVexSliderCtrl3D(p, 1); }, false},
        {"list", [](QWidget* p) { return new CVexListBox(p, 1); }, false},
        {"static", [](QWidget* p) { return new CVexStatic(p, 1); }, true},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that neither a move nor a half-finished drag carries over
        // to the next control.
        CVexImageDialog dialog;
        dialog.SetBackgroundPicture(Flat(200, 100, kGreen));
        SkinControl* control = c.make(&dialog);
        control->setGeometry(20, 20, 120, 40);
        dialog.move(200, 150);
        dialog.show();
        const QPoint start = dialog.pos();
        // These points are in the control's coordinates: (10, 10) here is (30, 30) in the dialog.
        // The drag ends at (40, 30), still inside the 120 x 40 control, so leaving it plays no
        // part in the result.
        Press(*control, {10, 10});
        // Qt hands a mouse event that a child ignores on to its parent, which is how a drag on the
        // static can reach the dialog.
        Move(*control, {40, 30}, Qt::LeftButton);
        Release(*control, {40, 30});
        // Only whether the window moved is compared; the distance is checked in the test before.
        EXPECT_EQ(dialog.pos() != start, c.moves) << c.name;
    }
}

class CVexStaticTest : public testing::Test {
protected:
    // The control's number is 7, which its notifications carry. At 60 x 30 its last pixel is (59,
    // 29).
    CVexStaticTest() : control(&stage, 7) { control.setGeometry(10, 10, 60, 30); }
    // Must stay declared before the control: the stage is then built first and destroyed last. The
    // control leaves its parent while the parent still exists, so the stage never tries to delete
    // a member.
    Stage stage;
    CVexStatic control;
};

TEST_F(CVexStaticTest, DrawsColourThenBackgroundThenCurrentPicture) {
    EXPECT_EQ(stage.probe(control, {5, 5}), kStageColour);  // transparent by default
    // Colours are written as alpha, red, green, blue: this is opaque blue.
    control.setBackgroundColour(0xFF0000FF);
    EXPECT_EQ(stage.probe(control, {5, 5}), kBlue);
    control.SetBackgroundPicture(Flat(6, 3, kGreen));
    // The last pixel of the control is probed because a 6 x 3 picture drawn unstretched would not
    // reach it.
    EXPECT_EQ(stage.probe(control, {59, 29}), kGreen);  // stretched over the control
    // The current index has not been set yet and points at the first picture, so the one added
    // here shows at once and covers the background.
    control.AddPicture(Flat(6, 3, kYellow));
    EXPECT_EQ(stage.probe(control, {5, 5}), kYellow);
    control.setPictureIndex(1);  // beyond the list: only the background
    EXPECT_EQ(stage.probe(control, {5, 5}), kGreen);
}

TEST_F(CVexStaticTest, SettingATextReplacesTheFirst) {
    EXPECT_EQ(control.textCount(), 0);
    EXPECT_EQ(control.CurrentText(), u"");
    control.SetText(u"one");
    control.SetText(u"two");
    EXPECT_EQ(control.textCount(), 1);
    EXPECT_EQ(control.CurrentText(), u"two");
    // An index past the list is accepted and gives an empty text, not an error.
    control.setTextIndex(3);
    EXPECT_EQ(control.CurrentText(), u"");
}

TEST_F(CVexStaticTest, TextIsDrawnOnlyForAnIndexInTheList) {
    control.setBackgroundColour(0xFF000000);
    control.setTextColour(0xFFFFFFFF);
    QFont font = ProgramFont(20);
    // Without smoothing a glyph's pixels are exactly the text colour. Blended edge pixels would
    // not compare equal to white and thin strokes might not be counted.
    font.setStyleStrategy(QFont::NoAntialias);
    control.SetTextFont(font);
    // Grabs the control afresh at each call, so every count shows the state at that moment.
    const auto whitePixels = [&] {
        const QImage image = control.grab().toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                count += image.pixelColor(x, y) == Qt::white ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(whitePixels(), 0);
    control.SetText(u"88");
    EXPECT_GT(whitePixels(), 0);
    // The list holds one text, at index 0, so index 1 names none and nothing is drawn, though the
    // text is still stored.
    control.setTextIndex(1);
    EXPECT_EQ(whitePixels(), 0);
}

TEST_F(CVexStaticTest, DoubleClickNotifiesOne) {
    Notifications notes(control);
    SendMouse(control, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // Comparing the whole list also proves that the double click sent nothing else.
    EXPECT_EQ(notes.seen, (std::vector<std::pair<int, qintptr>>{{7, kNotifyDoubleClick}}));
}

}  // namespace
}  // namespace varneqz

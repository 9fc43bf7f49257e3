// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "skin/notify_codes.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "tests/skin/widget_test_support.h"

namespace varneqz {
namespace {

using namespace test;

// Drives real CVexButton and CVexCheckBox widgets with mouse events and checks what they draw,
// signal and remember. The drawing tests give each picture its own flat colour, so one probed
// pixel tells which picture was chosen, and the stage's colour showing through means that none was
// drawn. The other tests follow the press state: a click needs its press and its release on the
// button, and entering is reported once until the pointer leaves.
constexpr QPoint kInside{20, 10};
// Past the right edge of the 40 pixel wide buttons that use it, so a move here with the mouse
// button held counts as leaving.
constexpr QPoint kOutside{120, 10};

enum Have { kAllPictures, kNoOver, kNoDown, kNoDisable };

// Red is normal, green over, blue down and yellow disable. A null QImage takes the place of the
// picture the button is to lack.
void GivePictures(SkinButton& button, Have have) {
    button.SetPictures(Flat(8, 4, kRed), have == kNoOver ? QImage() : Flat(8, 4, kGreen),
                       have == kNoDown ? QImage() : Flat(8, 4, kBlue),
                       have == kNoDisable ? QImage() : Flat(8, 4, kYellow));
}

// Each row puts a button into a situation with the mouse and says which picture shows.
struct DrawingCase {
    const char* name;
    Have have;
    bool disabled;
    bool selected;
    enum Mouse { kAway, kHover, kPressed } mouse;
    QColor expected;
};

class ButtonDrawing : public testing::TestWithParam<DrawingCase> {};

TEST_P(ButtonDrawing, ShowsThePictureOfTheFirstRuleThatApplies) {
    const DrawingCase& c = GetParam();
    Stage stage;
    CVexButton button(&stage, 1);
    button.setGeometry(10, 10, 40, 20);
    GivePictures(button, c.have);
    button.setSelected(c.selected);
    // A pressed row moves in first as well, so the press lands on a button the pointer has already
    // entered.
    if (c.mouse != DrawingCase::kAway) {
        Move(button, kInside);
    }
    if (c.mouse == DrawingCase::kPressed) {
        Press(button, kInside);
    }
    // Disabling has to come last, because Qt does not hand mouse events to a disabled widget. In
    // the row "disabled" the button is therefore already pressed when it is switched off, and must
    // still turn yellow.
    button.setEnabled(!c.disabled);
    EXPECT_EQ(stage.probe(button, {3, 3}), c.expected) << c.name;
}

// Rows expecting kStageColour have no picture for their hover or pressed state, and the normal
// picture does not step in. A disabled button without a disable picture does fall back, by its
// state, to red.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonDrawing,
    testing::Values(
        DrawingCase{"normal", kAllPictures, false, false, DrawingCase::kAway, kRed},
        DrawingCase{"hover", kAllPictures, false, false, DrawingCase::kHover, kGreen},
        DrawingCase{"pressed", kAllPictures, false, false, DrawingCase::kPressed, kBlue},
        DrawingCase{"disabled", kAllPictures, true, false, DrawingCase::kPressed, kYellow},
        // A disabled current profile still shows which profile is being edited.
        DrawingCase{"disabled and selected", kAllPictures, true, true, DrawingCase::kAway, kBlue},
        DrawingCase{"disabled and selected without down", kNoDown, true, true, DrawingCase::kAway,
                    kYellow},
        DrawingCase{"disabled without picture", kNoDisable, true, false, DrawingCase::kAway, kRed},
        DrawingCase{"selected", kAllPictures, false, true, DrawingCase::kAway, kBlue},
        DrawingCase{"selected hover", kAllPictures, false, true, DrawingCase::kHover, kBlue},
        DrawingCase{"selected without down", kNoDown, false, true, DrawingCase::kHover, kGreen},
        DrawingCase{"hover without over", kNoOver, false, false, DrawingCase::kHover, kStageColour},
        DrawingCase{"pressed without down", kNoDown, false, false, DrawingCase::kPressed,
                    kStageColour}));

// The left-most column holding the colour, or -1.
int LeftmostColumn(const QImage& image, QColor colour) {
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // The match is exact, so a blended edge pixel would not be found. Going column by
            // column makes the first hit the left-most one.
            if (image.pixelColor(x, y) == colour) {
                return x;
            }
        }
    }
    return -1;
}

TEST(CVexButton, DisabledTextIsGreyFiveFromTheLeft) {
    CVexButton button(nullptr, 1);
    button.resize(80, 24);
    // Black normal and disable pictures leave the text as the only source of the grey looked for
    // below.
    button.SetPictures(Flat(8, 4, Qt::black), {}, {}, Flat(8, 4, Qt::black));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    // Without smoothing, the pixels of the letters carry the text colour unmixed, which
    // LeftmostColumn relies on.
    font.setStyleStrategy(QFont::NoAntialias);
    button.setTextFont(font);
    button.setText(u"IIII");
    button.setEnabled(false);
    const int left = LeftmostColumn(button.grab().toImage(), QColor(0x78, 0x78, 0x78));
    // The text starts at 5; the three pixels of slack leave room for the blank space a font may
    // put before the letter.
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 8);
    button.setEnabled(true);
    // Enabling changes the colour of the text but not its place, so the same column must come
    // back.
    EXPECT_EQ(LeftmostColumn(button.grab().toImage(), QColor(0xD2, 0xD2, 0xD2)), left);
}

TEST(CVexButton, EnteringSendsOneHoverNotification) {
    CVexButton button(nullptr, 42);
    button.resize(40, 20);
    Notifications notes(button);
    Move(button, kInside);
    Move(button, kInside + QPoint(5, 2));
    Move(button, kInside + QPoint(-3, 1));
    // Three moves inside give a single pair of button id and code. Only after Leave does the next
    // move count as entering again.
    EXPECT_EQ(notes.seen, (std::vector<std::pair<int, qintptr>>{{42, kNotifyHover}}));
    Leave(button);
    Move(button, kInside);
    EXPECT_EQ(notes.seen.size(), 2u);
}

TEST(CVexButton, ClickNeedsPressAndReleaseWithoutLeaving) {
    CVexButton button(nullptr, 1);
    button.resize(40, 20);
    QSignalSpy clicks(&button, &SkinButton::clicked);
    Click(button, kInside);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.state(), kButtonNormal);

    Press(button, kInside);
    // Dragging out with the button held drops the press at once, so the release that follows finds
    // nothing to complete and the count stays at 1.
    Move(button, kOutside, Qt::LeftButton);
    EXPECT_EQ(button.state(), kButtonNormal);
    EXPECT_FALSE(button.tracking());
    Release(button, kOutside);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(CVexCheckBox, PressAndReleaseToggles) {
    Stage stage;
    CVexCheckBox box(&stage, 3);
    box.setGeometry(0, 0, 40, 20);
    GivePictures(box, kAllPictures);
    QSignalSpy clicks(&box, &SkinButton::clicked);
    Click(box, kInside);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(clicks.count(), 1);
    // After the click the pointer is still over the box. Taking it away rules out the hover state,
    // leaving the checked flag to explain the blue picture.
    Leave(box);
    EXPECT_EQ(stage.probe(box, {3, 3}), kBlue);  // checked shows the down picture
    Click(box, kInside);
    EXPECT_FALSE(box.checked());
}

TEST(CVexCheckBox, ADisabledBoxLooksDisabledWhetherCheckedOrNot) {
    Stage stage;
    CVexCheckBox box(&stage, 3);
    box.setGeometry(0, 0, 40, 20);
    GivePictures(box, kAllPictures);
    box.setEnabled(false);
    // setChecked still works on a disabled box, but unlike a selected CVexButton the box shows
    // yellow for both values.
    for (bool checked : {false, true}) {
        box.setChecked(checked);
        EXPECT_EQ(stage.probe(box, {3, 3}), kYellow) << checked;
    }
}

TEST(CVexCheckBox, LeavingWhilePressedKeepsTheCheckedFlag) {
    CVexCheckBox box(nullptr, 3);
    box.resize(40, 20);
    Move(box, kInside);
    Press(box, kInside);
    EXPECT_TRUE(box.pressed());
    // Leaving ends the press without touching the checked flag, so the release outside must not
    // toggle the box.
    Move(box, kOutside, Qt::LeftButton);
    EXPECT_FALSE(box.pressed());
    Release(box, kOutside);
    EXPECT_FALSE(box.checked());
    // Back inside with the button still held, then released there: that press counts.
    Move(box, kInside);
    Press(box, kInside);
    Move(box, kOutside, Qt::LeftButton);
    // Coming back with the left button still down takes the press up again, and the release inside
    // then toggles the box.
    Move(box, kInside, Qt::LeftButton);
    Release(box, kInside);
    EXPECT_TRUE(box.checked());
}

}  // namespace
}  // namespace varneqz

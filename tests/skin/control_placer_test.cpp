// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/control_placer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "skin/color_panel.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/vex_button.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_edit.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"
#include "skin/vex_mouse_static.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"
#include "tests/skin/widget_test_support.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using namespace test;
using enum ControlKind;

// A test skin: each state picture of the window is a pattern whose red channel names the
// state and whose green and blue channels are the pixel's x and y in the window, so a probe
// of a control tells which picture it was cut from and where.
enum Tag { kNormalTag = 0x10, kOverTag = 0x50, kDownTag = 0x90, kDisableTag = 0xD0, kBkTag = 0xF0 };

// Writes the tag and the pixel's own position into its colour: pixel (13, 14) of the normal
// picture becomes (0x10, 13, 14). qRgb() keeps only eight bits of each channel, so positions are
// unique only up to 256 pixels a side.
QImage Pattern(Size size, int tag) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            image.setPixel(x, y, qRgb(tag, x, y));
        }
    }
    return image;
}

// Flat colours for the pictures that are not cut from the window's state pictures, one for each,
// so a probe tells a normal thumb from a disabled one and the three step thumbs from each other.
const QColor kThumbColour(1, 2, 3);
const QColor kDisabledThumbColour(4, 5, 6);
const QColor kStepColours[] = {QColor(7, 8, 9), QColor(10, 11, 12), QColor(13, 14, 15)};
const QColor kMouseColour(16, 17, 18);
const QColor kPanelColour(19, 20, 21);

// Both sides stay below 256, so each x and y fits into one colour channel of the pattern.
constexpr Size kWindowSize{240, 200};

// Serves pictures from memory and records which files were asked for and which were to be
// forgotten, so that tests can check the requests as well as the drawing.
class TestSkin final : public PictureSource {
public:
    TestSkin() {
        add(u"T_Normal.bmp", Pattern(kWindowSize, kNormalTag));
        add(u"T_Over.bmp", Pattern(kWindowSize, kOverTag));
        add(u"T_Down.bmp", Pattern(kWindowSize, kDownTag));
        add(u"T_Disable.bmp", Pattern(kWindowSize, kDisableTag));
        add(u"T_BK.bmp", Pattern(kWindowSize, kBkTag));
        add(kSliderNormalFile, Flat(11, 15, kThumbColour));
        add(kSliderDisableFile, Flat(11, 15, kDisabledThumbColour));
        for (int step = 0; step < 3; ++step) {
            add(kStepThumbFiles[step], Flat(13, 15, kStepColours[step]));
        }
        add(kScrollNormalFile, Pattern(kScrollPictureSize, kNormalTag));
        add(kScrollOverFile, Pattern(kScrollPictureSize, kOverTag));
        add(kScrollDownFile, Pattern(kScrollPictureSize, kDownTag));
        add(kMousePictureFile, Flat(20, 20, kMouseColour));
        add(kColourPanelFile, Flat(30, 25, kPanelColour));
    }

    // The request is noted even when the file is unknown, and then a null image is returned. The
    // returned reference stays good as long as the skin does: map entries do not move, and the
    // null image is static.
    const QImage& picture(std::u16string_view file) const override {
        asked.insert(std::u16string(file));
        static const QImage kMissing;
        const auto found = pictures_.find(file);
        return found == pictures_.end() ? kMissing : found->second;
    }

    // Only takes note: the picture stays in the map and can still be asked for.
    void forget(std::u16string_view file) const override { forgotten.insert(std::u16string(file)); }

    // Mutable because picture() and forget() are const in the interface. Being sets, these two
    // show which files were named but not how often.
    mutable std::set<std::u16string> asked;
    mutable std::set<std::u16string> forgotten;

private:
    void add(std::u16string_view file, QImage picture) {
        pictures_.emplace(std::u16string(file), std::move(picture));
    }
    // The transparent comparison lets find() take a string view without building a string for the
    // lookup.
    std::map<std::u16string, QImage, std::less<>> pictures_;
};

// Normal and down without over, for the progress bar whose fill has to come from the down picture.
constexpr StateMask kCutsNormalDown = kCutsNormal | kCutsDown;

// The rectangles do not overlap and lie inside the 240 by 200 window, so a probed pixel belongs to
// a single control. The masks differ on purpose: where a state is left out, the drawing cases
// below expect the normal cut in its place.
constexpr ControlLayout kControls[] = {
    {1, u"all states", Button, {10, 10, 30, 20}, kCutsAll},
    {2, u"normal and over", Button, {50, 10, 30, 20}, kCutsHover},
    {3, u"box", CheckBox, {90, 10, 20, 20}, kCutsButton},
    {4, u"drop-down", ComboButton, {120, 10, 40, 20}, kCutsButton},
    {5, u"label", Static, {10, 40, 30, 15}, kCutsNormal},
    {6, u"picture well", Static, {50, 40, 30, 15}, 0},
    {7, u"field", Edit, {90, 40, 40, 15}, kCutsNormal},
    {8, u"hover fill", Progress, {10, 60, 60, 10}, kCutsHover},
    {9, u"down fill", Progress, {80, 60, 60, 10}, kCutsNormalDown},
    {10, u"slider", Slider, {10, 80, 100, 15}, kCutsNormal},
    {11, u"steps", Slider3D, {120, 80, 100, 15}, kCutsNormal},
    // Placed at its own rectangle, cut from further down.
    {12, u"elsewhere", Button, {170, 40, 30, 20}, kCutsButton, 0, {170, 170, 30, 20}},
    {13, u"list", ListBox, {10, 100, 100, 60}, kCutsNormal},
    {14, u"events", MacroList, {120, 100, 100, 60}, kCutsNormal},
    {15, u"mouse", MouseStatic, {210, 10, 20, 20}, 0},
    {16, u"picker", ColourButton, {170, 10, 17, 16}, kCutsButton},
    // No widget is listed for it.
    {99, u"unlisted", Button, {200, 170, 30, 20}, kCutsButton},
};

// The four state pictures stand in the order normal, over, down, disable, and the window's own
// background follows them.
const WindowLayout kLayout{
    "test",
    {u"T", {u"T_Normal.bmp", u"T_Over.bmp", u"T_Down.bmp", u"T_Disable.bmp"}, u"T_BK.bmp"},
    kWindowSize,
    kControls,
};

// A listed widget the layout does not name.
constexpr int kUnplacedId = 77;

class ControlPlacerTest : public testing::Test {
protected:
    ControlPlacerTest() {
        // A child that was never shown already counts as hidden. Showing it first makes sure that
        // placeWindow() is what hides it.
        unplaced.show();
        placeWindow(window, kLayout, skin, widgets);
    }

    // Searches the same list that placeWindow() was given. An unknown id throws, so a mistyped
    // case fails at once instead of going on with a null widget.
    QWidget& widget(int id) {
        for (const PlacedWidget& placed : widgets) {
            if (placed.id == id) {
                return *asWidget(placed.widget);
            }
        }
        throw std::out_of_range("no widget with that id");
    }

    TestSkin skin;
    // Declared before the controls, so it is destroyed after them. The other way round, the window
    // would delete its children, which are members here and not heap objects.
    CVexImageDialog window;
    CVexButton allStates{&window, 1};
    CVexButton normalAndOver{&window, 2};
    CVexCheckBox box{&window, 3};
    CVexComboButton dropDown{&window, 4};
    CVexStatic label{&window, 5};
    CVexStatic pictureWell{&window, 6};
    CVexEdit field{&window, 7};
    // The progress bars and the mouse picture are built without an id, so only the list below ties
    // them to their layout entries.
    CVexProgressCtrl hoverFill{&window};
    CVexProgressCtrl downFill{&window};
    CVexSliderCtrl slider{&window, 10};
    CVexSliderCtrl3D steps{&window, 11};
    CVexButton elsewhere{&window, 12};
    CVexListBox list{&window, 13};
    CVexMacroCtrl events{&window, 14};
    CVexMouseStatic mouse{&window};
    CVexCbnColorButton picker{&window, 16};
    CVexButton unplaced{&window, kUnplacedId};
    // Sixteen widgets that the layout names and one that it does not. The pointers refer to the
    // members above.
    const PlacedWidget widgets[17] = {
        {1, &allStates},
        {2, &normalAndOver},
        {3, &box},
        {4, &dropDown},
        {5, &label},
        {6, &pictureWell},
        {7, &field},
        {8, &hoverFill},
        {9, &downFill},
        {10, &slider},
        {11, &steps},
        {12, &elsewhere},
        {13, &list},
        {14, &events},
        {15, &mouse},
        {16, &picker},
        {kUnplacedId, &unplaced},
    };
};

TEST_F(ControlPlacerTest, EachControlTakesItsRectangleAndIsShown) {
    for (const ControlLayout& control : kControls) {
        // Entry 99 has no widget in the list, so looking it up would throw.
        if (control.id == 99) {
            continue;
        }
        const QWidget& placed = widget(control.id);
        EXPECT_EQ(placed.geometry(),
                  QRect(control.rect.x, control.rect.y, control.rect.width, control.rect.height))
            << control.id;
        // The window itself is not shown, so isVisible() would be false for each child. isHidden()
        // tells whether the control's own flag was cleared.
        EXPECT_FALSE(placed.isHidden()) << control.id;
    }
    EXPECT_EQ(window.size(), QSize(kWindowSize.width, kWindowSize.height));
}

TEST_F(ControlPlacerTest, AListedWidgetTheLayoutDoesNotNameIsHidden) {
    EXPECT_TRUE(unplaced.isHidden());
}

TEST_F(ControlPlacerTest, ALayoutEntryWithoutAWidgetAddsNothing) {
    // Only direct children count, which leaves out widgets that a control keeps inside itself. The
    // 17 are the listed ones, so an extra button for entry 99 would show in the count as well as
    // by its rectangle.
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(children.size(), 17);
    for (const QWidget* child : children) {
        EXPECT_NE(child->geometry(), QRect(200, 170, 30, 20));
    }
}

TEST_F(ControlPlacerTest, AColourPickerGetsItsPanelWithTheWholePanelPicture) {
    // Stops the test on null, since the panel is dereferenced below.
    ASSERT_NE(picker.panel(), nullptr);
    window.show();
    Click(picker, {3, 3});
    ASSERT_TRUE(picker.panel()->isVisible());
    EXPECT_EQ(picker.panel()->size(), QSize(30, 25));
    // The last pixel of a 30 by 25 picture: finding the colour there shows that the picture
    // reaches the far corner and was not cut to the button's size.
    EXPECT_EQ(Probe(*picker.panel(), {29, 24}), kPanelColour);
}

// What PutInto() does to a control before its pixel is read.
enum class Situation { kAway, kHover, kPressed, kSelected, kDisabled, kFull };

// The source decides which fields count: a cut uses the tag and the origin, a colour only the
// colour, and the window case is worked out from the probed position. The three helpers below fill
// in what their source needs.
struct Expected {
    enum Source { kCut, kWindow, kColour } source;
    int tag = 0;
    Point cutOrigin;
    QColor colour;
};
Expected Cut(int tag, Point origin) {
    return {Expected::kCut, tag, origin, {}};
}
Expected Window() {
    return {Expected::kWindow, kBkTag, {}, {}};
}
Expected Colour(QColor colour) {
    return {Expected::kColour, 0, {}, colour};
}

// The point is in the control's own coordinates; the test translates it into the window's.
struct DrawingCase {
    const char* name;
    int id;
    Situation situation;
    QPoint at;
    Expected expected;

    // GoogleTest finds this function by argument lookup and prints the case's name on a failure
    // instead of its raw bytes.
    friend void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }
};

void PutInto(QWidget& control, Situation situation) {
    switch (situation) {
        case Situation::kAway:
            break;
        case Situation::kHover:
            Move(control, {1, 1});
            break;
        case Situation::kPressed:
            // The pointer is moved onto the control before the press, as with a real mouse.
            Move(control, {1, 1});
            Press(control, {1, 1});
            break;
        case Situation::kSelected:
            // The kinds share no common call for this, so each is tried by its type. A control of
            // another kind is left as it is.
            if (auto* button = dynamic_cast<CVexButton*>(&control)) {
                button->setSelected(true);
            } else if (auto* box = dynamic_cast<CVexCheckBox*>(&control)) {
                box->setChecked(true);
            } else if (auto* combo = dynamic_cast<CVexComboButton*>(&control)) {
                combo->setSelected(true);
            }
            break;
        case Situation::kDisabled:
            // Sliders carry their own disabled state, which is the one that changes the thumb
            // picture; the other kinds use Qt's enabled flag.
            if (auto* track = dynamic_cast<SkinTrackControl*>(&control)) {
                track->setState(SkinTrackControl::kDisabled);
            } else {
                control.setEnabled(false);
            }
            break;
        case Situation::kFull:
            // The cast is unchecked, so this situation may only be used with the progress bars,
            // ids 8 and 9. The value has to fill the bar at least past the probed pixel.
            static_cast<CVexProgressCtrl&>(control).setValue(100);
            break;
    }
}

// GoogleTest builds a new fixture for each case, so a control left pressed or disabled does not
// affect the next one.
class ControlPlacerDrawing : public ControlPlacerTest,
                             public testing::WithParamInterface<DrawingCase> {};

TEST_P(ControlPlacerDrawing, ShowsTheRightCut) {
    const DrawingCase& c = GetParam();
    QWidget& control = widget(c.id);
    // The state has to be set before the grab, which renders the window as it stands at that
    // moment.
    PutInto(control, c.situation);
    const QPoint inWindow = control.mapTo(&window, c.at);
    // grab() paints the window with its children although it was never shown. Grabbing the whole
    // window, not just the control, lets a transparent control show what lies behind it.
    const QColor seen = window.grab().toImage().pixelColor(inWindow);
    QColor expected;
    switch (c.expected.source) {
        case Expected::kCut:
            // The cut's origin plus the point inside the control gives the position in the source
            // picture. For the first button, {10, 10} and {3, 4} make (0x10, 13, 14). The button
            // cut from elsewhere sits at {170, 40}, but at {4, 4} it must show (0x10, 174, 174).
            expected = QColor(c.expected.tag, c.expected.cutOrigin.x + c.at.x(),
                              c.expected.cutOrigin.y + c.at.y());
            break;
        case Expected::kWindow:
            // A control that cuts nothing lets the background through at the same window position:
            // the picture well at {50, 40}, probed at {1, 1}, gives (0xF0, 51, 41).
            expected = QColor(kBkTag, inWindow.x(), inWindow.y());
            break;
        case Expected::kColour:
            expected = c.expected.colour;
            break;
    }
    EXPECT_EQ(seen, expected) << c.name;
}

// The slider points are chosen around the thumb: at {3, 7} an 11 by 15 thumb resting at the left
// end covers the track, while {90, 3} is bare track. For the event list's bar, the origin of -77
// cancels the bar's offset in the list, so x 79 reads column 2 of the scroll picture, giving
// (0x90, 2, 3).
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlPlacerDrawing,
    testing::Values(
        DrawingCase{"button normal", 1, Situation::kAway, {3, 4}, Cut(kNormalTag, {10, 10})},
        DrawingCase{"button over", 1, Situation::kHover, {3, 4}, Cut(kOverTag, {10, 10})},
        DrawingCase{"button down", 1, Situation::kPressed, {3, 4}, Cut(kDownTag, {10, 10})},
        DrawingCase{"button selected", 1, Situation::kSelected, {3, 4}, Cut(kDownTag, {10, 10})},
        DrawingCase{"button disable", 1, Situation::kDisabled, {3, 4}, Cut(kDisableTag, {10, 10})},
        DrawingCase{"a down the mask lacks is the normal cut",
                    2,
                    Situation::kPressed,
                    {5, 6},
                    Cut(kNormalTag, {50, 10})},
        DrawingCase{"a disable the mask lacks is none",
                    2,
                    Situation::kDisabled,
                    {5, 6},
                    Cut(kNormalTag, {50, 10})},
        DrawingCase{"over in the mask", 2, Situation::kHover, {5, 6}, Cut(kOverTag, {50, 10})},
        DrawingCase{"check box checked", 3, Situation::kSelected, {2, 2}, Cut(kDownTag, {90, 10})},
        DrawingCase{"check box without disable",
                    3,
                    Situation::kDisabled,
                    {2, 2},
                    Cut(kNormalTag, {90, 10})},
        DrawingCase{"combo button over", 4, Situation::kHover, {30, 3}, Cut(kOverTag, {120, 10})},
        DrawingCase{"combo button down", 4, Situation::kPressed, {30, 3}, Cut(kDownTag, {120, 10})},
        DrawingCase{
            "combo button selected", 4, Situation::kSelected, {30, 3}, Cut(kDownTag, {120, 10})},
        DrawingCase{"combo button has no disable",
                    4,
                    Situation::kDisabled,
                    {30, 3},
                    Cut(kNormalTag, {120, 10})},
        DrawingCase{"picker over", 16, Situation::kHover, {3, 4}, Cut(kOverTag, {170, 10})},
        DrawingCase{"picker down", 16, Situation::kPressed, {3, 4}, Cut(kDownTag, {170, 10})},
        DrawingCase{
            "picker has no disable", 16, Situation::kDisabled, {3, 4}, Cut(kNormalTag, {170, 10})},
        DrawingCase{"static background", 5, Situation::kAway, {1, 1}, Cut(kNormalTag, {10, 40})},
        DrawingCase{"static cutting nothing", 6, Situation::kAway, {1, 1}, Window()},
        DrawingCase{"edit background", 7, Situation::kAway, {30, 12}, Cut(kNormalTag, {90, 40})},
        DrawingCase{"progress background", 8, Situation::kAway, {5, 5}, Cut(kNormalTag, {10, 60})},
        DrawingCase{
            "progress fill from over", 8, Situation::kFull, {5, 5}, Cut(kOverTag, {10, 60})},
        DrawingCase{
            "progress fill from down", 9, Situation::kFull, {5, 5}, Cut(kDownTag, {80, 60})},
        DrawingCase{"slider track", 10, Situation::kAway, {90, 3}, Cut(kNormalTag, {10, 80})},
        DrawingCase{"slider thumb", 10, Situation::kAway, {3, 7}, Colour(kThumbColour)},
        DrawingCase{"slider disabled thumb",
                    10,
                    Situation::kDisabled,
                    {3, 7},
                    Colour(kDisabledThumbColour)},
        DrawingCase{"three-thumb track", 11, Situation::kAway, {90, 3}, Cut(kNormalTag, {120, 80})},
        DrawingCase{"three-thumb first thumb on top",
                    11,
                    Situation::kAway,
                    {3, 7},
                    Colour(kStepColours[0])},
        DrawingCase{
            "cut from elsewhere", 12, Situation::kAway, {4, 4}, Cut(kNormalTag, {170, 170})},
        DrawingCase{"list background", 13, Situation::kAway, {4, 50}, Cut(kNormalTag, {10, 100})},
        DrawingCase{"list's hidden bar", 13, Situation::kAway, {95, 5}, Cut(kNormalTag, {10, 100})},
        DrawingCase{
            "event list background", 14, Situation::kAway, {4, 50}, Cut(kNormalTag, {120, 100})},
        // The bar's first end button, cut from the scroll picture's down file at its own
        // place; the bar lies along the list's right edge.
        DrawingCase{"event list's bar",
                    14,
                    Situation::kAway,
                    {100 - 23 + 2, 3},
                    Cut(kDownTag, {-(100 - 23), 0})},
        DrawingCase{"mouse picture", 15, Situation::kAway, {10, 10}, Colour(kMouseColour)}));

// A window that is never placed decodes nothing; a placed one only the states it cuts.
TEST(ControlPlacer, AsksOnlyForThePicturesItCuts) {
    // This mask takes in the normal and over states only, although the group below names all four
    // pictures.
    constexpr ControlLayout kHoverOnly[] = {{1, u"OK", Button, {5, 5, 20, 10}, kCutsHover}};
    const WindowLayout layout{
        "hover",
        {u"T", {u"T_Normal.bmp", u"T_Over.bmp", u"T_Down.bmp", u"T_Disable.bmp"}, {}},
        kWindowSize,
        kHoverOnly};
    TestSkin skin;
    CVexImageDialog window;
    CVexButton ok(&window, 1);
    const PlacedWidget widgets[] = {{1, &ok}};
    placeWindow(window, layout, skin, widgets);
    // Comparing the whole set makes any further request fail the test, so the down and disable
    // files must not even be asked for.
    EXPECT_EQ(skin.asked, (std::set<std::u16string>{u"T_Normal.bmp", u"T_Over.bmp"}));
}

TEST(ControlPlacer, APlacedWindowReleasesTheWholePicturesOfItsGroup) {
    // The group has no down picture, and the expected set shows that such a gap is passed over and
    // not handed to forget().
    const WindowLayout layout{
        "released",
        {u"T", {u"T_Normal.bmp", u"T_Over.bmp", {}, u"T_Disable.bmp"}, u"T_BK.bmp"},
        kWindowSize,
        {}};
    TestSkin skin;
    // Works from the layout alone: no window or widget exists here, and no picture has been asked
    // for before.
    releaseWindowPictures(layout, skin);
    EXPECT_EQ(skin.forgotten, (std::set<std::u16string>{u"T_Normal.bmp", u"T_Over.bmp",
                                                        u"T_Disable.bmp", u"T_BK.bmp"}));
}

TEST(ControlPlacer, AStateTheGroupLacksIsABrokenSkin) {
    // The button's mask includes the down state, while the group below offers only normal and
    // over, so the cut cannot be made.
    constexpr ControlLayout kWantsDown[] = {{1, u"OK", Button, {5, 5, 20, 10}, kCutsButton}};
    const WindowLayout layout{
        "no-down", {u"T", {u"T_Normal.bmp", u"T_Over.bmp", {}, {}}, {}}, kWindowSize, kWantsDown};
    TestSkin skin;
    CVexImageDialog window;
    CVexButton ok(&window, 1);
    const PlacedWidget widgets[] = {{1, &ok}};
    // Set up before placeWindow() so that the failure raised there is caught and its text kept.
    // The comparison allows exactly one report.
    CatchUiLoadFailure failures;
    placeWindow(window, layout, skin, widgets);
    EXPECT_EQ(failures.texts, std::vector<std::string>{"ui load failed!"});
}

TEST(ControlPlacer, AMissingBackgroundIsABrokenSkin) {
    // The skin does not know this file and answers with a null image. The layout has no controls,
    // so the failure must come from the window's own picture and not from a cut.
    const WindowLayout layout{"gone", {u"T", {u"Gone.bmp", {}, {}, {}}, {}}, kWindowSize, {}};
    TestSkin skin;
    CVexImageDialog window;
    CatchUiLoadFailure failures;
    placeWindow(window, layout, skin, {});
    EXPECT_EQ(failures.texts, std::vector<std::string>{"ui load failed!"});
}

TEST(SkinFolderPictures, DecodesAFileWhenFirstAskedAndKeepsItUntilForgotten) {
    TempFolder folder;
    const QDir dir(QString::fromStdString(folder.path().string()));
    // BMP stores the pixels without loss, so the colours can be compared exactly after loading.
    // ASSERT ends the test if the file was not written, as the later checks would then mean
    // nothing.
    ASSERT_TRUE(Flat(4, 4, kRed).save(dir.filePath(QStringLiteral("A.bmp")), "BMP"));
    ASSERT_TRUE(Flat(4, 4, kRed).save(dir.filePath(QStringLiteral("B.bmp")), "BMP"));
    const SkinFolderPictures pictures(dir.path());

    // This first request decodes the file; from here on the red picture is the one kept.
    EXPECT_EQ(pictures.picture(u"A.bmp").pixelColor(0, 0), kRed);
    // Changed on disk after it was decoded: the kept picture stays.
    ASSERT_TRUE(Flat(4, 4, kBlue).save(dir.filePath(QStringLiteral("A.bmp")), "BMP"));
    EXPECT_EQ(pictures.picture(u"A.bmp").pixelColor(0, 0), kRed);
    // Forgotten: the next request decodes the file again, and what was handed out stays.
    const QImage handedOut = pictures.picture(u"A.bmp");
    pictures.forget(u"A.bmp");
    // The file has been blue since it was overwritten, so blue here proves that it was read again.
    EXPECT_EQ(pictures.picture(u"A.bmp").pixelColor(0, 0), kBlue);
    EXPECT_EQ(handedOut.pixelColor(0, 0), kRed);
    // Never asked for before it went: nothing of it was kept.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("B.bmp"))));
    // The file existed when the pictures object was made. A null image now shows that the
    // constructor did not load the folder in advance, and that a file which is gone gives a null
    // image.
    EXPECT_TRUE(pictures.picture(u"B.bmp").isNull());
    EXPECT_TRUE(pictures.picture(u"Missing.bmp").isNull());
}

}  // namespace
}  // namespace varneqz

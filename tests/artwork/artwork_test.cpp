// SPDX-License-Identifier: GPL-2.0-or-later
// The drawn skin pictures, as the two programs will load them from the build's bin folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "skin/layouts/picture_state.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/swatch_colours.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_picture.h"

namespace varneqz {
namespace {

// Checks the skin picture files on disk against the layout tables, so that a picture drawn wrongly
// fails here. The small helpers turn a table's folder, file name or rectangle into Qt's types, and
// the tests walk the windows or the picture lists and load what they name. A file that cannot be
// read gives a null QImage instead of an error, so the tests notice it through a null, size or
// pixel check. The later tests compare each picture with its larger partner, pixel against block.
QString Name(std::u16string_view name) {
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

// VARNEQZ_SKIN_ROOT has to be a string literal, set by the build. Joining the path does not touch
// the disk, so a wrong root shows up later as pictures that are null.
QDir Folder(std::u16string_view folder) {
    return QDir(QStringLiteral(VARNEQZ_SKIN_ROOT)).filePath(Name(folder));
}

// The name's prefix alone decides which program's folder a window's pictures come from. An updater
// window named otherwise would be looked up in the configuration folder.
bool IsUpdater(const WindowLayout& window) {
    return window.name.starts_with("updater");
}

QImage Load(const WindowLayout& window, std::u16string_view file) {
    return QImage(Folder(IsUpdater(window) ? kUpdaterSkinFolder : kConfigurationSkinFolder)
                      .filePath(Name(file)));
}

// QRect counts its right and bottom edges as the last pixel inside: x 10 and width 5 give right()
// 14. Loops over a converted rectangle therefore run with <=, while the tables' Rect::right() is
// one past the end.
QRect toQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

class Artwork : public testing::Test {
protected:
    // Runs once before the first test of the suite, because QFontDatabase needs a QGuiApplication.
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static and
    // not locals of this call.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "artwork_tests";
        static char* argv[] = {name, nullptr};
        // An application made earlier in the same process is reused, since Qt allows one at a
        // time. The new one is not deleted here and lives until the process ends.
        if (!QGuiApplication::instance()) {
            new QGuiApplication(argc, argv);
        }
    }
};

void ExpectLoadsAtItsSize(const QDir& folder, std::span<const SkinPictureFile> files) {
    for (const SkinPictureFile& file : files) {
        const QImage picture(folder.filePath(Name(file.name)));
        // A failed ASSERT leaves this helper, not the test that called it: the rest of this list
        // is skipped, but the caller goes on with its next list.
        ASSERT_FALSE(picture.isNull()) << folder.filePath(Name(file.name)).toStdString();
        EXPECT_EQ(picture.size(), QSize(file.size.width, file.size.height))
            << Name(file.name).toStdString();
    }
}

TEST_F(Artwork, EveryPictureBothProgramsLoadIsThereAtItsSize) {
    const QDir configuration = Folder(kConfigurationSkinFolder);
    ExpectLoadsAtItsSize(configuration, configurationSkinPictures());
    ExpectLoadsAtItsSize(configuration, qualityPictures());
    ExpectLoadsAtItsSize(configuration, analysisFrames());
    ExpectLoadsAtItsSize(Folder(kUpdaterSkinFolder), updaterSkinPictures());
}

TEST_F(Artwork, TheFreeFontLiesBesideBothSkinFolders) {
    for (std::u16string_view folder : {kConfigurationSkinFolder, kUpdaterSkinFolder}) {
        const QString path = Folder(folder).filePath(Name(kSkinFontFile));
        // addApplicationFont returns -1 for a file that is missing or is no font. The id must be
        // good before the families are asked for, hence the ASSERT.
        const int id = QFontDatabase::addApplicationFont(path);
        ASSERT_GE(id, 0) << path.toStdString();
        EXPECT_FALSE(QFontDatabase::applicationFontFamilies(id).isEmpty());
    }
}

// Each picture is at least as large as every rectangle any window cuts from it.
TEST_F(Artwork, EveryPictureHoldsTheRectanglesCutFromIt) {
    for (const WindowLayout* window : AllWindowLayouts()) {
        for (int state = 0; state < kPictureStateCount; ++state) {
            const std::u16string_view file = window->pictures.files[state];
            // A default QSize is -1 x -1 and counts as empty, so it stays empty when no control
            // cuts from this state. Otherwise it grows to cover all cuts: ones ending at 100,40
            // and 60,90 need a picture of 100 x 90.
            QSize needed;
            for (const ControlLayout& control : window->controls) {
                if (cutsState(control.cuts, state)) {
                    const Rect cut = control.cutRect();
                    needed = needed.expandedTo(QSize(cut.right(), cut.bottom()));
                }
            }
            // A state no control cuts from may have no file at all, so this test comes before the
            // one for a file name.
            if (needed.isEmpty()) {
                continue;
            }
            ASSERT_FALSE(file.empty()) << window->name << " cuts from a state it has no file for";
            const QImage picture = Load(*window, file);
            // A picture that could not be loaded has width and height 0 and fails here.
            EXPECT_GE(picture.width(), needed.width()) << Name(file).toStdString();
            EXPECT_GE(picture.height(), needed.height()) << Name(file).toStdString();
        }
    }
    const QImage scroll(
        Folder(kConfigurationSkinFolder).filePath(QStringLiteral("Scroll_Down.bmp")));
    for (const Rect& part : {kScrollFirstButton, kScrollThumb, kScrollSecondButton}) {
        EXPECT_TRUE(scroll.rect().contains(toQRect(part)));
    }
}

// Which states of a control must look different from each other.
std::vector<std::pair<int, int>> StatesThatMustDiffer(const ControlLayout& control) {
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < kPictureStateCount; ++a) {
        // Starting at a + 1 gives each pair once and never a state with itself: a control that
        // cuts states 0, 1 and 2 yields (0,1), (0,2) and (1,2).
        for (int b = a + 1; b < kPictureStateCount; ++b) {
            if (cutsState(control.cuts, a) && cutsState(control.cuts, b)) {
                pairs.emplace_back(a, b);
            }
        }
    }
    return pairs;
}

TEST_F(Artwork, TheStatesOfEveryControlLookDifferent) {
    int compared = 0;
    for (const WindowLayout* window : AllWindowLayouts()) {
        // Filled once per window, so the files are not read again for each control. States without
        // a file get no entry.
        std::map<int, QImage> pictures;
        for (int state = 0; state < kPictureStateCount; ++state) {
            if (!window->pictures.files[state].empty()) {
                pictures[state] = Load(*window, window->pictures.files[state]);
            }
        }
        for (const ControlLayout& control : window->controls) {
            const QRect cut = toQRect(control.cutRect());
            for (const auto& [a, b] : StatesThatMustDiffer(control)) {
                // at() throws when a control cuts a state that has no file, which fails the test
                // instead of comparing with an empty picture.
                EXPECT_NE(pictures.at(a).copy(cut), pictures.at(b).copy(cut))
                    << window->name << " control " << control.id << ": states " << a << " and " << b
                    << " look alike";
                ++compared;
            }
        }
    }
    // Guards against a test that passes by comparing nothing, for example when the tables lose
    // their cuts. The number is a floor, not the exact count, so adding controls does not break
    // it.
    EXPECT_GT(compared, 300);
}

// Outside its controls a window looks the same in every state file, so the cuts join the
// background without seams.
TEST_F(Artwork, StatesDifferOnlyInsideControls) {
    for (const WindowLayout* window : AllWindowLayouts()) {
        const QImage normal = Load(*window, window->pictures.files[kStateNormal]);
        QImage mask(normal.size(), QImage::Format_Mono);
        // A new QImage holds uninitialised memory, so the mask has to be cleared before the cuts
        // are marked in it. In this one-bit format setPixel takes the index 0 or 1, not a colour.
        mask.fill(0);
        // Every control's cut is masked, whichever states it cuts, so a pixel is compared below
        // only if no control covers it.
        for (const ControlLayout& control : window->controls) {
            const QRect cut = toQRect(control.cutRect());
            for (int y = cut.top(); y <= cut.bottom(); ++y) {
                for (int x = cut.left(); x <= cut.right(); ++x) {
                    mask.setPixel(x, y, 1);
                }
            }
        }
        // The page background used whole (the _BK file) belongs to the same picture.
        std::vector<std::u16string_view> others(window->pictures.files.begin() + 1,
                                                window->pictures.files.end());
        others.push_back(window->pictures.background);
        for (std::u16string_view file : others) {
            // A window need not have a file for each state, nor a background. Loading an empty
            // name would give a null picture and report differences that mean nothing.
            if (file.empty()) {
                continue;
            }
            const QImage other = Load(*window, file);
            int differing = 0;
            for (int y = 0; y < normal.height(); ++y) {
                for (int x = 0; x < normal.width(); ++x) {
                    // pixel() returns ARGB whatever the file's own format, so files of different
                    // depths can be compared. Differences are counted and reported once per file,
                    // not once per pixel.
                    if (mask.pixelIndex(x, y) == 0 && normal.pixel(x, y) != other.pixel(x, y)) {
                        ++differing;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << Name(file).toStdString();
        }
    }
}

// Row and column index the table directly, without a range check. The colour is opaque, so a
// comparison with pixelColor() also fails on a pixel that has the right colour but is partly
// transparent.
QColor Swatch(int row, int column) {
    const SwatchColour& colour = kSwatchColours[row][column];
    return QColor(colour.red, colour.green, colour.blue);
}

TEST_F(Artwork, SwatchesAndPanelCellsShowTheirColours) {
    const QDir folder = Folder(kConfigurationSkinFolder);
    const QImage panel(folder.filePath(QStringLiteral("ColorPanel.bmp")));
    const QImage page(folder.filePath(QStringLiteral("ColorSetting_Normal.bmp")));
    const WindowLayout& layout = ColourSettingsLayout();
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            const QRect cell = toQRect(colourPanelCell(row, column));
            // Two opposite corners together catch a cell that is shifted or too small, which a
            // look at its middle would miss.
            EXPECT_EQ(panel.pixelColor(cell.topLeft()), Swatch(row, column));
            EXPECT_EQ(panel.pixelColor(cell.bottomRight()), Swatch(row, column));
            const ControlLayout* swatch = layout.find(SwatchId(row, column));
            ASSERT_NE(swatch, nullptr);
            // Here the middle alone is compared, so a border drawn around the swatch does no harm.
            EXPECT_EQ(page.pixelColor(toQRect(swatch->rect).center()), Swatch(row, column))
                << swatch->id;
        }
    }
}

// The lighting zones shine through the mouse picture, and nothing else does.
TEST_F(Artwork, MousePictureIsTransparentOnlyInTheLightingZones) {
    const QImage mouse(Folder(kConfigurationSkinFolder).filePath(QStringLiteral("Mouse.png")));
    // Without an alpha channel each pixel would read as 255 and the zones could not be seen
    // through. A picture that failed to load has none either and stops here.
    ASSERT_TRUE(mouse.hasAlphaChannel());
    const QRect zones[] = {toQRect(kWheelZone), toQRect(kLogoZone)};
    // Fully transparent pixels found in the wheel zone, then in the logo zone.
    int seeThrough[2] = {0, 0};
    for (int y = 0; y < mouse.height(); ++y) {
        for (int x = 0; x < mouse.width(); ++x) {
            const int alpha = qAlpha(mouse.pixel(x, y));
            const bool inWheel = zones[0].contains(x, y);
            const bool inLogo = zones[1].contains(x, y);
            if (!inWheel && !inLogo) {
                // Outside both zones even a slightly transparent pixel is an error, and the first
                // one ends the test. Inside a zone any alpha is accepted, so smoothed edges may
                // lie there, but only alpha 0 is counted.
                ASSERT_EQ(alpha, 255) << x << "," << y;
            } else if (alpha == 0) {
                ++seeThrough[inWheel ? 0 : 1];
            }
        }
    }
    EXPECT_GT(seeThrough[0], 100);
    EXPECT_GT(seeThrough[1], 100);
}

// The updater's buttons keep the distance from the right edge that its texts keep from the
// left edge, whatever their rectangles reach.
TEST_F(Artwork, UpdaterButtonsKeepTheTextsMargin) {
    // Controls that start within the top 24 rows are not taken as the screen's buttons, and the
    // search for ink starts below them, at row 25.
    constexpr int kTitleStrip = 24;
    for (int screen = 1; screen <= kUpdaterScreenCount; ++screen) {
        const WindowLayout& window = *UpdaterScreenLayout(screen);
        const QImage picture =
            Load(window, window.pictures.files[0]).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull()) << window.name;
        std::vector<QRect> buttons;
        for (const ControlLayout& control : window.controls) {
            if (control.kind == ControlKind::Button && control.rect.y > kTitleStrip) {
                buttons.push_back(toQRect(control.rect));
            }
        }
        // A screen without buttons below the title strip has no right margin to compare.
        if (buttons.empty()) {
            continue;
        }
        // Inside the one-pixel frame the background changes only from row to row; the faint
        // edge of a smoothed letter does not count as ink.
        int textLeft = picture.width();
        int buttonRight = 0;
        for (int y = kTitleStrip + 1; y < picture.height() - 1; ++y) {
            // Column 1 lies just inside the frame and stands for the background of its whole row,
            // so no text or button may reach that far left.
            const QRgb background = picture.pixel(1, y);
            for (int x = 1; x < picture.width() - 1; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Grey values are compared: on a background of 240 a pixel of 220 differs by 20
                // and is skipped, one of 210 differs by 30 and is ink.
                if (std::abs(qGray(pixel) - qGray(background)) < 24) {
                    continue;
                }
                textLeft = std::min(textLeft, x);
                // Any ink may set the left margin, but only ink inside a button's rectangle sets
                // the right one. What counts is the last drawn pixel, not the rectangle's edge.
                for (const QRect& button : buttons) {
                    if (button.contains(x, y)) {
                        buttonRight = std::max(buttonRight, x);
                    }
                }
            }
        }
        // The number of columns to the right of the last ink. In a picture 400 wide with ink up to
        // column 375 it is 24, which matches texts starting at column 24.
        const int rightMargin = picture.width() - 1 - buttonRight;
        EXPECT_GE(textLeft, 20) << window.name;
        // A letter's own side bearing may add a pixel on the left.
        EXPECT_NEAR(rightMargin, textLeft, 1) << window.name;
    }
}

// Every picture both programs load, with the folder it lies in.
std::vector<std::pair<QDir, SkinPictureFile>> AllPictures() {
    // Each entry carries its own QDir, so callers need not know which program a picture belongs
    // to.
    std::vector<std::pair<QDir, SkinPictureFile>> all;
    const QDir configuration = Folder(kConfigurationSkinFolder);
    for (const auto list : {configurationSkinPictures(), qualityPictures(), analysisFrames()}) {
        for (const SkinPictureFile& file : list) {
            all.emplace_back(configuration, file);
        }
    }
    for (const SkinPictureFile& file : updaterSkinPictures()) {
        all.emplace_back(Folder(kUpdaterSkinFolder), file);
    }
    return all;
}

// The partner lies in the same folder under the name HighResolutionFileName makes. A missing one
// comes back as a null image, which callers must check for.
QImage LoadPartner(const QDir& folder, const SkinPictureFile& file) {
    return QImage(folder.filePath(HighResolutionFileName(Name(file.name))));
}

TEST_F(Artwork, EveryPictureHasAPartnerOfTwiceItsSize) {
    for (const auto& [folder, file] : AllPictures()) {
        const QImage partner = LoadPartner(folder, file);
        ASSERT_FALSE(partner.isNull()) << Name(file.name).toStdString();
        EXPECT_EQ(partner.size(), QSize(file.size.width, file.size.height) * kHighResolutionScale)
            << Name(file.name).toStdString();
        // Compared with the picture as loaded, since the table gives only name and size. A partner
        // that lost its alpha channel would cover what the picture lets through.
        EXPECT_EQ(partner.hasAlphaChannel(),
                  QImage(folder.filePath(Name(file.name))).hasAlphaChannel())
            << Name(file.name).toStdString();
    }
}

// How a partner compares with its picture, block by block (one picture pixel each).
struct PartnerLikeness {
    // Blocks whose average is far from the picture's pixel in some channel.
    double farShare = 0;
    // Blocks whose four pixels are not all alike.
    double detailedShare = 0;
};

// The partner must be twice the picture's width and height, because the blocks are read without a
// range check; the caller asserts the size first. Both are converted to one format so that their
// pixels can be compared directly.
PartnerLikeness Compare(const QImage& picture, const QImage& partner) {
    const QImage small = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage large = partner.convertToFormat(QImage::Format_ARGB32);
    constexpr int kFar = 64;
    int far = 0;
    int detailed = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            // Picture pixel (3,5) corresponds to the partner's pixels (6,10), (7,10), (6,11) and
            // (7,11).
            const QRgb block[] = {large.pixel(2 * x, 2 * y), large.pixel(2 * x + 1, 2 * y),
                                  large.pixel(2 * x, 2 * y + 1), large.pixel(2 * x + 1, 2 * y + 1)};
            // Adding 2 before dividing by 4 rounds to the nearest value: 10, 10, 11 and 11 sum to
            // 42 and give 11, not 10.
            const auto average = [&](int (*channel)(QRgb)) {
                return (channel(block[0]) + channel(block[1]) + channel(block[2]) +
                        channel(block[3]) + 2) /
                       4;
            };
            const QRgb pixel = small.pixel(x, y);
            // The largest difference counts, not the sum or mean, so a block is far when red alone
            // is off by 70 and the other channels match.
            const int difference = std::max({std::abs(average(qRed) - qRed(pixel)),
                                             std::abs(average(qGreen) - qGreen(pixel)),
                                             std::abs(average(qBlue) - qBlue(pixel)),
                                             std::abs(average(qAlpha) - qAlpha(pixel))});
            far += difference > kFar ? 1 : 0;
            detailed +=
                (block[0] != block[1] || block[0] != block[2] || block[0] != block[3]) ? 1 : 0;
        }
    }
    const double blocks = double(small.width()) * small.height();
    return {far / blocks, detailed / blocks};
}

// A partner is the picture's art drawn with more pixels: reduced, it is the picture (nothing
// moved, nothing missing or added; letters and smoothed edges fall a little differently), and
// it is no enlargement of it. Only pictures made of whole-pixel rectangles alone are each
// pixel four times over.
TEST_F(Artwork, PartnersAreThePicturesDrawnWithMorePixels) {
    // These pictures skip the check for detail only; they must still match their partners like the
    // others.
    const std::set<QString> wholePixelsAlone = {QStringLiteral("ColorPanel.bmp"),
                                                QStringLiteral("Scroll_Normal.bmp")};
    for (const auto& [folder, file] : AllPictures()) {
        const QString name = Name(file.name);
        const QImage picture(folder.filePath(name));
        const QImage partner = LoadPartner(folder, file);
        ASSERT_EQ(partner.size(), picture.size() * kHighResolutionScale) << name.toStdString();
        const PartnerLikeness likeness = Compare(picture, partner);
        // A few letters' worth of far blocks in the smallest pictures (the step thumbs' digit).
        const double blocks = double(picture.width()) * picture.height();
        // This allows 2% of the blocks plus 20 more. A 20 x 20 picture may have 28 far blocks of
        // 400 (0.07), one of 400 x 300 may have 2420 of 120000.
        EXPECT_LE(likeness.farShare, 0.02 + 20 / blocks) << name.toStdString();
        if (!wholePixelsAlone.contains(name)) {
            // A plain enlargement has four equal pixels in each block and a share of 0. A 100 x 50
            // picture needs more than 100 detailed blocks to pass.
            EXPECT_GT(likeness.detailedShare, 0.02) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace varneqz

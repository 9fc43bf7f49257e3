// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_picture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>

#include "skin/layouts/skin_pictures.h"
#include "skin/skin_element.h"
#include "skin/skin_pictures.h"
#include "skin/skin_text.h"
#include "tests/skin/widget_test_support.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using test::CatchUiLoadFailure;
using test::Flat;

// Checks the way from a skin folder to pixels: finding the folder, loading whole pictures, cutting
// rectangles out of them, and serving them by element number and state. The tests write small
// pictures into a temporary folder and read them back through the skin code. Broken skins are
// expected to give a null picture and a report, which CatchUiLoadFailure collects for as long as
// it is in scope. A last test draws text and looks for its pixels.
QString PathIn(const TempFolder& folder, const char* name) {
    return QDir(QString::fromStdString(folder.path().string())).filePath(QString::fromLatin1(name));
}

TEST(LoadPicture, ReadsBmpAndPngAndRefusesTheRest) {
    TempFolder folder;
    ASSERT_TRUE(Flat(7, 5, test::kRed).save(PathIn(folder, "a.bmp"), "BMP"));
    ASSERT_TRUE(Flat(3, 4, test::kGreen).save(PathIn(folder, "b.png"), "PNG"));
    QFile junk(PathIn(folder, "c.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Starts with BM, the signature of a real bitmap, so neither the file's name nor its first two
    // bytes give it away.
    junk.write("BM not really a bitmap");
    // Writes out the buffered bytes before the file is read below.
    junk.close();

    const QImage bmp = LoadPicture(PathIn(folder, "a.bmp"));
    EXPECT_EQ(bmp.size(), QSize(7, 5));
    EXPECT_EQ(bmp.pixelColor(3, 2), test::kRed);
    EXPECT_EQ(LoadPicture(PathIn(folder, "b.png")).size(), QSize(3, 4));
    EXPECT_TRUE(LoadPicture(PathIn(folder, "c.bmp")).isNull());
    EXPECT_TRUE(LoadPicture(PathIn(folder, "missing.bmp")).isNull());
}

// A cut read from the file is the cut of the whole picture, for a plain bitmap (only its rows
// decoded), for another kind of file and for a rectangle reaching past the picture's edge.
TEST(PictureFile, CutsWhatLoadPictureWouldGiveWhole) {
    TempFolder folder;
    QImage pattern(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x) {
            // Each pixel's colour tells its position, so a shifted or upside-down cut can't match.
            // The largest values are 160 and 180, which fit a channel without wrapping.
            pattern.setPixel(x, y, qRgb(x * 20, y * 30, 99));
        }
    }
    ASSERT_TRUE(pattern.save(PathIn(folder, "a.bmp"), "BMP"));
    ASSERT_TRUE(pattern.save(PathIn(folder, "b.png"), "PNG"));
    // In the 9 x 7 picture these are an inner part, the whole, the last pixel, and a rectangle
    // that runs to 11 and 10, past both edges.
    const Rect rects[] = {{2, 3, 4, 2}, {0, 0, 9, 7}, {8, 6, 1, 1}, {6, 5, 5, 5}};
    for (const char* name : {"a.bmp", "b.png"}) {
        for (const Rect& rect : rects) {
            EXPECT_EQ(PictureFile(PathIn(folder, name)).cut(rect),
                      CutPicture(LoadPicture(PathIn(folder, name)), rect))
                << name << " " << rect.x << "," << rect.y;
        }
    }
    // Created after the loop, so the single report counted below belongs to the missing file
    // alone.
    CatchUiLoadFailure failures;
    EXPECT_TRUE(PictureFile(PathIn(folder, "missing.bmp")).cut({0, 0, 2, 2}).isNull());
    EXPECT_EQ(failures.texts.size(), 1u);
}

// The file is read when a cut is asked for, not when it is opened: one cut short meanwhile
// is a broken skin, not a picture of whatever memory held.
TEST(PictureFile, AFileCutShortAfterOpeningIsABrokenSkin) {
    TempFolder folder;
    ASSERT_TRUE(Flat(40, 30, test::kRed).save(PathIn(folder, "a.bmp"), "BMP"));
    const PictureFile file(PathIn(folder, "a.bmp"));
    // Shows that the file was readable at first, so the failures below come from cutting it short.
    ASSERT_FALSE(file.cut({0, 0, 4, 4}).isNull());
    // 200 bytes still hold the bitmap's headers but only a small part of its 40 x 30 pixels, so
    // the damage shows when rows are read.
    QFile(PathIn(folder, "a.bmp")).resize(200);

    CatchUiLoadFailure failures;
    EXPECT_TRUE(file.cut({0, 0, 4, 4}).isNull());
    EXPECT_TRUE(file.whole().isNull());
    // Both requests fail, yet just one report is made for the same file object.
    EXPECT_EQ(failures.texts.size(), 1u);
}

TEST(CutPicture, CopiesTheRectangleInTheSourceFormat) {
    QImage source = Flat(10, 10, test::kRed).convertToFormat(QImage::Format_RGB32);
    source.setPixelColor(4, 6, test::kBlue);
    // The right and bottom edges are exclusive, which gives 8 - 3 = 5 by 9 - 5 = 4. The blue pixel
    // at 4, 6 lands at 4 - 3, 6 - 5, that is 1, 1.
    const QImage cut = CutPicture(source, Rect::fromEdges(3, 5, 8, 9));
    EXPECT_EQ(cut.size(), QSize(5, 4));
    EXPECT_EQ(cut.format(), QImage::Format_RGB32);
    EXPECT_EQ(cut.pixelColor(1, 1), test::kBlue);
    EXPECT_EQ(cut.pixelColor(0, 0), test::kRed);
}

TEST(CutPicture, AMissingSourceIsReportedWithTheProgramsText) {
    CatchUiLoadFailure failures;
    EXPECT_TRUE(CutPicture(QImage(), {0, 0, 5, 5}).isNull());
    // The text is shared by the whole program, so it is put back below: other tests expect "ui
    // load failed!".
    SetUiLoadFailureText(QStringLiteral("UI load failed!"));
    CutPicture(QImage(), {0, 0, 5, 5});
    SetUiLoadFailureText(QStringLiteral("ui load failed!"));
    EXPECT_EQ(failures.texts, (std::vector<std::string>{"ui load failed!", "UI load failed!"}));
}

// A skin folder with every picture 40 x 20 and each slot in its own colour.
class SkinPictureListTest : public testing::Test {
protected:
    // With 62 slots the largest step is 61 * 4 = 244, so the channels stay in range and no two
    // slots share a colour. A pixel therefore tells which file it came from.
    static QColor SlotColour(int slot) { return QColor(slot * 4, 255 - slot * 4, 100); }

    void SetUp() override {
        for (int slot = 0; slot < kSkinPictureCount; ++slot) {
            const QString name = QString::fromStdU16String(
                std::u16string(configurationSkinPictures()[static_cast<std::size_t>(slot)].name));
            // Slot 0 is 45 wide, so its size alone tells Main_Normal from the others.
            QImage picture = Flat(40 + (slot == 0 ? 5 : 0), 20, SlotColour(slot));
            ASSERT_TRUE(picture.save(folder(name), name.endsWith(u".png") ? "PNG" : "BMP"));
        }
    }
    // Without a name it gives the folder itself, which is what the picture list is built from.
    QString folder(const QString& name = QString()) const {
        return QDir(QString::fromStdString(folder_.path().string())).filePath(name);
    }

    // Must stay in place for the whole test, as the list reads files when a picture is asked for.
    TempFolder folder_;
};

TEST_F(SkinPictureListTest, WholeCopiesCutsAndSharedPictures) {
    const SkinPictureList list(folder());
    CatchUiLoadFailure failures;

    // 0: a picture of its own the size of Main_Normal.
    const QImage main = list.picture(0, 0, {});
    EXPECT_EQ(main.size(), QSize(45, 20));
    // Images that share their pixels have the same cache key. A different key here means a
    // separate copy; the equal key for 22 means the list's own picture.
    EXPECT_NE(main.cacheKey(), list.slot(0).cacheKey());
    // 22: the list's own MouseSetting_Normal picture.
    EXPECT_EQ(list.picture(22, 0, {}).cacheKey(), list.slot(4).cacheKey());
    // Cuts come from the state's file.
    const QImage over = list.picture(5, 1, Rect::fromEdges(2, 3, 12, 8));
    EXPECT_EQ(over.size(), QSize(10, 5));
    EXPECT_EQ(over.pixelColor(0, 0), SlotColour(1));
    // The scroll bar's states run backwards through the slots: state 0 comes from slot 39 and
    // state 1 from slot 38.
    EXPECT_EQ(list.picture(136, 0, {0, 0, 4, 4}).pixelColor(0, 0), SlotColour(39));
    EXPECT_EQ(list.picture(137, 1, {0, 0, 4, 4}).pixelColor(0, 0), SlotColour(38));
    EXPECT_TRUE(failures.texts.empty());
}

TEST_F(SkinPictureListTest, ElementsOutsideTheTableAreABrokenSkin) {
    const SkinPictureList list(folder());
    // Covers both ways to miss the table: numbers with no element (60, 174, -3) and states their
    // group lacks. 146 has states 0 to 2, and 136 only 0 and 1.
    const struct {
        int number;
        int state;
    } cases[] = {{60, 0}, {174, 0}, {146, 3}, {136, 2}, {-3, 0}};
    for (const auto& c : cases) {
        // A new collector for each case, so exactly one report is demanded of every one.
        CatchUiLoadFailure failures;
        EXPECT_TRUE(list.picture(c.number, c.state, {0, 0, 4, 4}).isNull()) << c.number;
        EXPECT_EQ(failures.texts, std::vector<std::string>{"ui load failed!"}) << c.number;
    }
}

TEST_F(SkinPictureListTest, AMissingFileFailsOnlyWhenAskedFor) {
    ASSERT_TRUE(QFile::remove(folder(QStringLiteral("Main_Over.bmp"))));
    CatchUiLoadFailure failures;
    const SkinPictureList list(folder());
    EXPECT_TRUE(failures.texts.empty());
    // State 0 is cut from Main_Normal.bmp, which is still there; only state 1 needs the removed
    // file.
    EXPECT_FALSE(list.picture(1, 0, {0, 0, 4, 4}).isNull());
    EXPECT_TRUE(failures.texts.empty());
    EXPECT_TRUE(list.picture(1, 1, {0, 0, 4, 4}).isNull());
    EXPECT_EQ(failures.texts.size(), 1u);
}

// An installed tree: prefix/bin/<program> and prefix/share/varneqz/<skin>.
TEST(SkinFolder, BesideTheProgramFirstThenInTheTreeItIsInstalledIn) {
    TempFolder prefix;
    const QDir root(QString::fromStdString(prefix.path().string()));
    const QString program = root.filePath(QStringLiteral("bin"));
    // An unusual name, so that a skin really installed on the machine can't be found where the
    // first check expects nothing.
    const QString name = QStringLiteral("SkinFolderTest_Skins");
    const QString beside = QDir(program).filePath(name);
    const QString shared = root.filePath(QStringLiteral("share/varneqz/") + name);
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));

    EXPECT_EQ(FindSkinFolder(program, name), std::nullopt);
    ASSERT_TRUE(root.mkpath(shared));
    EXPECT_EQ(FindSkinFolder(program, name), shared);
    // The shared folder stays, so the last check shows which of the two wins.
    ASSERT_TRUE(root.mkpath(beside));
    EXPECT_EQ(FindSkinFolder(program, name), beside);
}

TEST(DrawSkinText, DropsTheAlphaAndStartsLeftOfANarrowBox) {
    QImage canvas = Flat(200, 40, Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    // Without smoothing the glyphs are pure red, which the exact comparison below needs.
    font.setStyleStrategy(QFont::NoAntialias);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        // The colour's alpha is 0 and the text must still come out opaque. Ten wide letters don't
        // fit the 20 pixels from 80 to 100, so the text has to spill out of the box.
        DrawSkinText(painter, u"WWWWWWWWWW", 0x00FF0000, &font, true, true,
                     Rect::fromEdges(80, 0, 100, 40));
    }
    // Starts at 200, one past the last column. If nothing red is drawn it stays there and the
    // first check fails.
    int leftmost = canvas.width();
    for (int x = 0; x < canvas.width(); ++x) {
        for (int y = 0; y < canvas.height(); ++y) {
            if (canvas.pixelColor(x, y) == QColor(255, 0, 0)) {
                leftmost = std::min(leftmost, x);
            }
        }
    }
    EXPECT_LT(leftmost, 80);
    // Red in column 0 could mean text cut off by the canvas, so its real start has to be further
    // in.
    EXPECT_GT(leftmost, 0);
}

}  // namespace
}  // namespace varneqz

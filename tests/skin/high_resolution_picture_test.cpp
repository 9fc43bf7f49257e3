// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures drawn sharp where a window has more device pixels than its coordinates: each
// picture read from a file finds the same rectangle of the file's partner of twice the pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <functional>
#include <string>

#include "skin/layouts/skin_pictures.h"
#include "skin/skin_picture.h"
#include "skin/skin_pictures.h"
#include "tests/skin/widget_test_support.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

TEST(HighResolutionFileName, PutsTheMarkBeforeTheExtensionOfTheFileAlone) {
    // Only the last dot of the file's own name counts: the one in the folder "skins.d" is passed
    // over, and a name without an extension gets the mark at its end.
    const struct {
        const char* file;
        const char* partner;
    } cases[] = {
        {"Main_Normal.bmp", "Main_Normal@2x.bmp"},
        {"Mouse.png", "Mouse@2x.png"},
        {"TQA2-1.bmp", "TQA2-1@2x.bmp"},
        {"01 Firmware incorrect Hover.bmp", "01 Firmware incorrect Hover@2x.bmp"},
        {"/opt/skins.d/VARNEQZ_Skins/Scroll_Down.bmp",
         "/opt/skins.d/VARNEQZ_Skins/Scroll_Down@2x.bmp"},
        {"/opt/skins.d/noextension", "/opt/skins.d/noextension@2x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HighResolutionFileName(QString::fromUtf8(c.file)), QString::fromUtf8(c.partner))
            << c.file;
    }
}

// Every pixel its own colour; partners mark themselves with blue 200, pictures with blue 10.
QImage Pattern(int width, int height, int blue) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // qRgb keeps the low eight bits, so column 31 gives 279 - 256 = 23. As 9 and 13 are
            // odd, no red or green value repeats within 256 columns or rows, and a rectangle taken
            // from the wrong place cannot match.
            image.setPixel(x, y, qRgb(x * 9, y * 13, blue));
        }
    }
    return image;
}

constexpr int kPictureBlue = 10;
constexpr int kPartnerBlue = 200;

// A folder with p.bmp (16 x 12) beside its partner, s.png beside its partner, q.bmp without
// one and r.bmp with a partner one pixel too narrow.
class HighResolutionPictures : public testing::Test {
protected:
    void SetUp() override {
        const QImage picture = Pattern(16, 12, kPictureBlue);
        const QImage partner = Pattern(32, 24, kPartnerBlue);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with
        // half a folder.
        ASSERT_TRUE(picture.save(path("p.bmp"), "BMP"));
        ASSERT_TRUE(partner.save(path("p@2x.bmp"), "BMP"));
        ASSERT_TRUE(picture.save(path("s.png"), "PNG"));
        ASSERT_TRUE(partner.save(path("s@2x.png"), "PNG"));
        ASSERT_TRUE(picture.save(path("q.bmp"), "BMP"));
        ASSERT_TRUE(picture.save(path("r.bmp"), "BMP"));
        // 31 pixels wide where twice 16 would be 32.
        ASSERT_TRUE(Pattern(31, 24, kPartnerBlue).save(path("r@2x.bmp"), "BMP"));
    }

public:
    // Public because the tables' functions reach it through a reference to this class. A test is a
    // derived class, and C++ does not let it use a protected member through a reference to its
    // base.
    QString path(const char* name) const {
        return QDir(QString::fromStdString(folder_.path().string()))
            .filePath(QString::fromLatin1(name));
    }

protected:
    TempFolder folder_;
};

TEST_F(HighResolutionPictures, EachPictureFromAFileDrawsTheSameRectangleOfItsPartner) {
    // Built by the same rule as the saved partner, so the expected pixels can be cut from it
    // without reading the file.
    const QImage partner = Pattern(32, 24, kPartnerBlue);
    const QRect none;
    const struct {
        const char* what;
        // Runs only inside the loop, so every case loads its own picture from the files SetUp
        // wrote.
        std::function<QImage(const HighResolutionPictures&)> make;
        qreal ratio;
        // The partner's rectangle drawn; none: the picture itself.
        QRect drawn;
    } cases[] = {
        {"whole", [](auto& t) { return LoadPicture(t.path("p.bmp")); }, 2.0, {0, 0, 32, 24}},
        {"whole at 1.5", [](auto& t) { return LoadPicture(t.path("p.bmp")); }, 1.5, {0, 0, 32, 24}},
        {"whole at 1", [](auto& t) { return LoadPicture(t.path("p.bmp")); }, 1.0, none},
        {"whole png", [](auto& t) { return LoadPicture(t.path("s.png")); }, 2.0, {0, 0, 32, 24}},
        {"cut read from the file",
         [](auto& t) {
             // Left, top, width and height all double: {2, 1, 3, 4} becomes {4, 2, 6, 8} in the
             // partner.
             return PictureFile(t.path("p.bmp")).cut({2, 1, 3, 4});
         },
         2.0,
         {4, 2, 6, 8}},
        {"cut read from a png",
         [](auto& t) {
             return PictureFile(t.path("s.png")).cut({2, 1, 3, 4});
         },
         2.0,
         {4, 2, 6, 8}},
        {"cut of the whole",
         [](auto& t) {
             // This cut ends exactly on the picture's edges, 5 + 11 = 16 and 7 + 5 = 12, so it
             // still counts as inside and keeps its partner.
             return CutPicture(LoadPicture(t.path("p.bmp")), {5, 7, 11, 5});
         },
         2.0,
         {10, 14, 22, 10}},
        {"cut of a cut",
         [](auto& t) {
             // The offsets add up before they double: (2 + 1, 1 + 2) is (3, 3) in the file, so the
             // 3 x 2 cut is {6, 6, 6, 4} in the partner.
             return CutPicture(PictureFile(t.path("p.bmp")).cut({2, 1, 5, 4}), {1, 2, 3, 2});
         },
         2.0,
         {6, 6, 6, 4}},
        {"copy sharing a cut's pixels",
         [](auto& t) {
             const QImage cut = CutPicture(LoadPicture(t.path("p.bmp")), {1, 1, 2, 2});
             // The copy shares the cut's pixels, and the cut itself is gone once the function
             // returns, so the link to the partner has to outlive the object it was first made
             // for.
             QImage copy = cut;
             return copy;
         },
         2.0,
         {2, 2, 4, 4}},
        {"cut painted on",
         [](auto& t) {
             QImage cut = CutPicture(LoadPicture(t.path("p.bmp")), {1, 1, 4, 4});
             // Painting changes the pixels, and the partner would no longer show the same thing,
             // so the picture must be drawn as it is. The unnamed painter ends with this
             // statement, before the image is returned.
             QPainter(&cut).fillRect(0, 0, 1, 1, Qt::white);
             return cut;
         },
         2.0, none},
        {"cut reaching past the edge",
         [](auto& t) {
             // 14 + 4 = 18 passes the width of 16 and 10 + 4 = 14 the height of 12, so the partner
             // has no matching rectangle.
             return CutPicture(LoadPicture(t.path("p.bmp")), {14, 10, 4, 4});
         },
         2.0, none},
        // The file holds more than the cut it is cut from: what lies past the cut is no part
        // of the picture.
        {"cut reaching past the edge of its cut",
         [](auto& t) {
             // 3 + 4 = 7 passes the inner cut's width of 5, although in the file the rectangle
             // would end at column 9 of 16.
             return CutPicture(PictureFile(t.path("p.bmp")).cut({2, 1, 5, 4}), {3, 2, 4, 4});
         },
         2.0, none},
        {"picture made in memory", [](auto&) { return Pattern(16, 12, kPictureBlue); }, 2.0, none},
        {"file without a partner", [](auto& t) { return LoadPicture(t.path("q.bmp")); }, 2.0, none},
        {"partner of the wrong size",
         [](auto& t) {
             // The cut would lie inside the partner, but a partner that is not exactly twice the
             // size is refused as a whole.
             return PictureFile(t.path("r.bmp")).cut({0, 0, 4, 4});
         },
         2.0, none},
    };
    for (const auto& c : cases) {
        const QImage picture = c.make(*this);
        ASSERT_FALSE(picture.isNull()) << c.what;
        const QImage drawn = PictureToDraw(picture, c.ratio);
        if (c.drawn.isNull()) {
            // Equal cache keys mean the very same image came back, not merely one that looks
            // alike.
            EXPECT_EQ(drawn.cacheKey(), picture.cacheKey()) << c.what;
            continue;
        }
        // The ratio belongs to the partner, not to the window: it is 2 at a window ratio of 1.5 as
        // well.
        EXPECT_EQ(drawn.devicePixelRatio(), 2.0) << c.what;
        // Pixels divided by the ratio give the picture's own size, so code that lays out by that
        // size is not affected by the exchange.
        EXPECT_EQ(drawn.deviceIndependentSize(), QSizeF(picture.size())) << c.what;
        // Comparing images compares their formats too, and what a file loads as need not be RGB32.
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), partner.copy(c.drawn)) << c.what;
        // Whatever reads the picture still reads the picture.
        EXPECT_EQ(picture.devicePixelRatio(), 1.0) << c.what;
        // Pixel (0, 0) has the picture's blue, 10, not the partner's 200: the exchange happens
        // only for drawing.
        EXPECT_EQ(qBlue(picture.pixel(0, 0)), kPictureBlue) << c.what;
    }
}

// Drawn into its own rectangle, the picture fills a device of ratio 2 with the partner's pixels
// one for one and a device of ratio 1 with its own; at 1.5 the partner is drawn smaller.
TEST_F(HighResolutionPictures, DrawingFillsThePicturesRectangleWithTheDevicesPixels) {
    // The 8 x 6 cut starts at (4, 2), so its partner is the 16 x 12 rectangle at (8, 4).
    const QImage picture = CutPicture(LoadPicture(path("p.bmp")), {4, 2, 8, 6});
    const struct {
        qreal ratio;
        QImage expected;
    } cases[] = {
        {1.0, Pattern(16, 12, kPictureBlue).copy(4, 2, 8, 6)},
        {2.0, Pattern(32, 24, kPartnerBlue).copy(8, 4, 16, 12)},
    };
    for (const auto& c : cases) {
        QImage canvas(c.expected.size(), QImage::Format_RGB32);
        // With the ratio set, a canvas of 16 x 12 pixels spans 8 x 6 coordinates, so the same
        // target rectangle fills either canvas.
        canvas.setDevicePixelRatio(c.ratio);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        DrawSkinPicture(painter, QRectF(0, 0, 8, 6), picture);
        painter.end();
        canvas.setDevicePixelRatio(1.0);
        EXPECT_EQ(canvas, c.expected) << c.ratio;
    }

    // A part of the picture, as a level bar draws its filled part.
    const struct {
        qreal ratio;
        QImage expected;
    } parts[] = {
        {1.0, Pattern(16, 12, kPictureBlue).copy(6, 3, 3, 2)},
        {2.0, Pattern(32, 24, kPartnerBlue).copy(12, 6, 6, 4)},
    };
    for (const auto& c : parts) {
        QImage canvas(c.expected.size(), QImage::Format_RGB32);
        canvas.setDevicePixelRatio(c.ratio);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        // The source rectangle is given in the picture's coordinates at either ratio; callers
        // never count in the partner's pixels.
        DrawSkinPicture(painter, QRectF(0, 0, 3, 2), picture, QRectF(2, 1, 3, 2));
        painter.end();
        canvas.setDevicePixelRatio(1.0);
        EXPECT_EQ(canvas, c.expected) << "part at " << c.ratio;
    }

    // 12 x 9 pixels at 1.5 are again 8 x 6 coordinates.
    QImage canvas(12, 9, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(1.5);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    DrawSkinPicture(painter, QRectF(0, 0, 8, 6), picture);
    painter.end();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Scaling may blend neighbouring pixels, so exact colours cannot be foretold. Blue is
            // 200 all over the partner, though, and any blend of it stays 200, while the picture
            // would give 10 and a bare pixel 0.
            ASSERT_EQ(qBlue(canvas.pixel(x, y)), kPartnerBlue) << x << "," << y;
        }
    }
}

// The configuration program's list hands out its copies and cuts with their partners.
TEST_F(HighResolutionPictures, TheSkinListsCopiesAndCutsKeepTheirPartners) {
    // The file takes its name from the first entry of the program's own table, so the list finds
    // it under the name it asks for.
    const QString main =
        QString::fromStdU16String(std::u16string(configurationSkinPictures()[0].name));
    const QDir folder(QString::fromStdString(folder_.path().string()));
    ASSERT_TRUE(Pattern(16, 12, kPictureBlue).save(folder.filePath(main), "BMP"));
    ASSERT_TRUE(
        Pattern(32, 24, kPartnerBlue).save(folder.filePath(HighResolutionFileName(main)), "BMP"));
    const SkinPictureList list(folder.path());
    test::CatchUiLoadFailure failures;

    const struct {
        int number;
        Rect cut;
        // An empty cut means the whole picture. The edges 3, 2, 9, 7 make a 6 x 5 cut at (3, 2),
        // doubled to {6, 4, 12, 10}.
        QRect drawn;
    } cases[] = {
        {0, {}, {0, 0, 32, 24}},
        {1, Rect::fromEdges(3, 2, 9, 7), {6, 4, 12, 10}},
    };
    for (const auto& c : cases) {
        const QImage drawn = PictureToDraw(list.picture(c.number, 0, c.cut), 2.0);
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32),
                  Pattern(32, 24, kPartnerBlue).copy(c.drawn))
            << c.number;
    }
    // Neither request may have reported a picture that could not be loaded.
    EXPECT_TRUE(failures.texts.empty());
}

}  // namespace
}  // namespace varneqz

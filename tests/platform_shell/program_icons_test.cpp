// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/program_icons.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Opaque pixels only, with blue above 150 and more than 80 above red. White fails, as its red
// equals its blue; green is not looked at.
bool isAccentBlue(QRgb pixel) {
    return qAlpha(pixel) == 255 && qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 80;
}

TEST(ProgramIcons, TheWindowIconIsBuiltInAtEverySize) {
    const QIcon icon = builtInApplicationIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        // ARGB32 holds colours that are not multiplied by alpha, so the checks below read plain
        // channel values.
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        // A tile with a margin around it, the accent blue on it.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        // A point left of the centre but inside the margin: (3, 8) at size 16, (51, 128) at size
        // 256.
        EXPECT_EQ(qAlpha(image.pixel(size / 5, size / 2)), 255) << size;
        bool blue = false;
        for (int y = 0; y < size && !blue; ++y) {
            for (int x = 0; x < size && !blue; ++x) {
                blue = isAccentBlue(image.pixel(x, y));
            }
        }
        EXPECT_TRUE(blue) << size;
    }
}

// How much of the tray icon stands out from a panel of `panel` colour: the share of its
// covered pixels whose lightness differs from the panel's by at least a third.
double standsOut(const QImage& icon, const QColor& panel) {
    // The icon is painted over the panel colour, so half-transparent pixels are judged as blended.
    // Coverage is still read from the icon itself, because the painted image is opaque everywhere.
    QImage shown(icon.size(), QImage::Format_ARGB32);
    shown.fill(panel);
    QPainter(&shown).drawImage(0, 0, icon);
    int covered = 0;
    int distinct = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) < 128) {
                continue;
            }
            ++covered;
            // 85 is a third of 255. On the 0x30 panel, grey 48, a pixel has to reach 133 to count;
            // on white it has to be 170 or darker.
            distinct += std::abs(qGray(shown.pixel(x, y)) - qGray(panel.rgb())) >= 85 ? 1 : 0;
        }
    }
    // An icon with no covered pixel scores 0 and so fails the test, instead of dividing by zero.
    return covered == 0 ? 0.0 : static_cast<double>(distinct) / covered;
}

TEST(ProgramIcons, TheTrayIconReadsOnLightAndDarkPanels) {
    const QIcon icon = builtInTrayIconPicture();
    for (int size : {16, 22, 24}) {
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QColor& panel : {QColor(Qt::white), QColor(0xee, 0xee, 0xec),
                                    QColor(0x30, 0x30, 0x30), QColor(Qt::black)}) {
            EXPECT_GE(standsOut(image, panel), 0.3) << size << " on " << panel.name().toStdString();
        }
    }
}

TEST(ProgramIcons, TheInstalledThemeComesFirst) {
    // The theme paths and name belong to the whole process, so they are kept here and put back at
    // the end. The checks in between are EXPECTs, which do not return early and skip that.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    TempFolder themes;
    QIcon::setThemeSearchPaths({QString::fromStdString(themes.path().string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    // The theme folder is still empty, so the built-in icon has to step in.
    EXPECT_EQ(applicationIcon().availableSizes(), builtInApplicationIcon().availableSizes());

    const std::filesystem::path theme = themes.path() / "hicolor";
    std::filesystem::create_directories(theme / "48x48" / "apps");
    // The temporary stream closes at the end of this statement, so the index is complete on disk
    // before Qt looks for it.
    std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=hicolor\nDirectories=48x48/apps\n"
                                            "\n[48x48/apps]\nSize=48\nType=Fixed\n";
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(
        QString::fromStdString((theme / "48x48" / "apps" / "com.haldor.VarneQZ.png").string()));
    // The path is the same as before, but setting it makes Qt drop the themes it has loaded and
    // find the new index and picture.
    QIcon::setThemeSearchPaths({QString::fromStdString(themes.path().string())});
    EXPECT_EQ(applicationIcon().pixmap(48, 48).toImage().pixel(24, 24), QColor(Qt::red).rgb());

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
// The version fields read as part of the sentences the screen pictures draw around them: the
// words sit on the versions' baseline, one space away, measured on the shown window.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "skin/layouts/window_layouts.h"
#include "skin/skin_font.h"
#include "tests/updater_ui/updater_window_fixture.h"

namespace varneqz::test {
namespace {

// How far to either side of a field the words beside it are looked for.
constexpr int kReach = 30;

// The ink of a piece of text: where it ends on each side and its lowest row, which for
// letters without descenders and for digits is the row above the baseline.
struct Ink {
    int left = 0;
    int right = 0;
    int bottom = 0;
};

// Inside the window's frame the background changes only from row to row; the faint edge of a
// smoothed letter does not count as ink.
std::optional<Ink> FindInk(const QImage& shot, const QRect& area) {
    std::optional<Ink> ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int background = qGray(shot.pixel(1, y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::abs(qGray(shot.pixel(x, y)) - background) < 48) {
                continue;
            }
            if (!ink) {
                ink = Ink{x, x, y};
            }
            ink->left = std::min(ink->left, x);
            ink->right = std::max(ink->right, x);
            ink->bottom = std::max(ink->bottom, y);
        }
    }
    return ink;
}

// The empty columns between two letters set one space apart in the versions' face: what one
// space looks like between those letters.
int SpaceBetween(QChar first, QChar second) {
    QImage stage(60, 20, QImage::Format_RGB32);
    stage.fill(Qt::black);
    QPainter painter(&stage);
    painter.setFont(SkinFont(QString::fromLatin1(kUpdaterFace), 11));
    painter.setPen(Qt::white);
    painter.drawText(QPoint(4, 14), QString(first) + QLatin1Char(' ') + second);
    painter.end();
    std::vector<bool> inked(static_cast<std::size_t>(stage.width()), false);
    for (int y = 0; y < stage.height(); ++y) {
        for (int x = 0; x < stage.width(); ++x) {
            inked[static_cast<std::size_t>(x)] =
                inked[static_cast<std::size_t>(x)] || qGray(stage.pixel(x, y)) >= 48;
        }
    }
    const auto firstInk = std::find(inked.begin(), inked.end(), true);
    const auto gap = std::find(firstInk, inked.end(), false);
    return static_cast<int>(std::find(gap, inked.end(), true) - gap);
}

enum class Side { kBefore, kAfter };

struct Beside {
    int field;
    Side side;
    QChar letter;  // the letter of the words next to the version
};

struct LookCase {
    const char* what;
    std::uint16_t imageVersion;
    std::uint16_t mouseVersion;
    int screen;
    std::vector<Beside> words;
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.what;
}

class VersionLine : public UpdaterWindowTest, public testing::WithParamInterface<LookCase> {};

TEST_P(VersionLine, WordsShareTheVersionsBaselineOneSpaceAway) {
    const LookCase& c = GetParam();
    writeFirmware(c.imageVersion);
    plugMouse(c.mouseVersion);
    openWindow();
    if (c.screen == 9) {
        click(1001);
        ASSERT_TRUE(waitForScreen(9));
    }
    ASSERT_EQ(window->currentScreen(), c.screen);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const Beside& beside : c.words) {
        const QRect field = window->control(beside.field)->geometry();
        const std::optional<Ink> version = FindInk(shot, field);
        ASSERT_TRUE(version) << "field " << beside.field;
        // The band of the field's line, two rows more each way for the words' ink.
        const QRect band = field.adjusted(0, -2, 0, 2);
        const std::string where = std::string(beside.side == Side::kBefore ? "before" : "after") +
                                  " field " + std::to_string(beside.field);
        if (beside.side == Side::kBefore) {
            const std::optional<Ink> words =
                FindInk(shot, QRect(field.left() - kReach, band.top(), kReach, band.height()));
            ASSERT_TRUE(words) << where;
            EXPECT_EQ(words->bottom, version->bottom) << where;
            EXPECT_NEAR(version->left - words->right - 1, SpaceBetween(beside.letter, u'1'), 1)
                << where;
        } else {
            const std::optional<Ink> words =
                FindInk(shot, QRect(version->right + 1, band.top(), kReach, band.height()));
            ASSERT_TRUE(words) << where;
            EXPECT_EQ(words->bottom, version->bottom) << where;
            EXPECT_NEAR(words->left - version->right - 1, SpaceBetween(u'0', beside.letter), 1)
                << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    UpdaterWindow, VersionLine,
    testing::Values(LookCase{"03 up to date", 109, 109, 3, {{1008, Side::kBefore, u'n'}}},
                    LookCase{"04 older image",
                             108,
                             109,
                             4,
                             {{1008, Side::kBefore, u'n'}, {1009, Side::kBefore, u'n'}}},
                    LookCase{"05 newer image",
                             110,
                             109,
                             5,
                             {{1008, Side::kBefore, u'm'},
                              {1008, Side::kAfter, u't'},
                              {1009, Side::kBefore, u'n'},
                              {1009, Side::kAfter, u't'}}},
                    LookCase{"09 updated", 110, 109, 9, {{1008, Side::kBefore, u'n'}}}));

}  // namespace
}  // namespace varneqz::test

// SPDX-License-Identifier: GPL-2.0-or-later
// Memory for decoded pictures: a window-sized background in huge pages, the pictures of a
// program's start side by side in one shared huge page, the rest ordinary.
#include "skin/picture_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace varneqz {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Whether `address` lies in one of this process's mappings.
bool mapped(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::uintptr_t start = std::stoull(line, nullptr, 16);
        const std::uintptr_t end = std::stoull(line.substr(line.find('-') + 1), nullptr, 16);
        if (start <= at && at < end) {
            return true;
        }
    }
    return false;
}

bool onHugePageBoundary(const QImage& picture) {
    return reinterpret_cast<std::uintptr_t>(picture.constBits()) % kHugePage == 0;
}

TEST(NewPicture, AWindowSizedPictureTakesHugePagesUntilItsLastCopyGoes) {
    const void* bits = nullptr;
    {
        QImage picture = NewPicture(800, 600);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(800, 600));
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_TRUE(onHugePageBoundary(picture));
        bits = picture.constBits();
        // Written in place, not copied first.
        picture.fill(Qt::red);
        EXPECT_EQ(picture.constBits(), bits);
        const QImage copy = picture;
        picture = QImage();
        ASSERT_TRUE(mapped(bits));
        EXPECT_EQ(copy.pixel(799, 599), qRgb(255, 0, 0));
    }
    EXPECT_FALSE(mapped(bits));
}

TEST(NewPicture, PicturesThatWouldWasteHugePagesGetOrdinaryMemory) {
    // A page background fills only 55 % of its one huge page; a button far less.
    for (const QSize size : {QSize(783, 349), QSize(104, 25)}) {
        const QImage picture = NewPicture(size.width(), size.height());
        ASSERT_FALSE(picture.isNull()) << size.width();
        EXPECT_EQ(picture.size(), size);
        EXPECT_FALSE(onHugePageBoundary(picture)) << size.width();
    }
    EXPECT_TRUE(NewPicture(0, 10).isNull());
    EXPECT_TRUE(NewPicture(10, -1).isNull());
}

std::uintptr_t hugePageOf(const QImage& picture) {
    return reinterpret_cast<std::uintptr_t>(picture.constBits()) & ~(kHugePage - 1);
}

TEST(PictureArena, PicturesMadeWhileItLivesShareOneHugePageUntilTheLastGoes) {
    std::optional<QImage> cut;
    std::optional<QImage> background;
    {
        const PictureArena arena;
        cut = NewPicture(104, 25);
        background = NewPicture(783, 349);
        EXPECT_EQ(hugePageOf(*cut), hugePageOf(*background));
        // Written in place, each picture in its own bytes.
        cut->fill(Qt::red);
        background->fill(Qt::blue);
        EXPECT_EQ(cut->pixel(103, 24), qRgb(255, 0, 0));
        EXPECT_EQ(background->pixel(0, 0), qRgb(0, 0, 255));
        // A window's background still takes huge pages of its own.
        EXPECT_TRUE(onHugePageBoundary(NewPicture(800, 600)));
    }
    EXPECT_NE(hugePageOf(NewPicture(104, 25)), hugePageOf(*cut));
    const auto* page = reinterpret_cast<const void*>(hugePageOf(*cut));
    cut.reset();
    EXPECT_TRUE(mapped(page));
    background.reset();
    EXPECT_FALSE(mapped(page));
}

TEST(PictureArena, APictureThatDoesNotFitTakesOrdinaryMemory) {
    const PictureArena arena;
    const QImage first = NewPicture(783, 349);
    {
        // A second arena made meanwhile changes nothing, and its end does not end the first.
        const PictureArena nested;
    }
    const QImage cut = NewPicture(104, 25);
    const QImage second = NewPicture(783, 349);
    EXPECT_EQ(hugePageOf(cut), hugePageOf(first));
    EXPECT_NE(hugePageOf(second), hugePageOf(first));
    EXPECT_EQ(second.size(), QSize(783, 349));
}

}  // namespace
}  // namespace varneqz

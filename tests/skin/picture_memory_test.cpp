// Memory for decoded pictures: a window-sized background in huge pages, the rest ordinary.
#include "skin/picture_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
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

}  // namespace
}  // namespace varneqz

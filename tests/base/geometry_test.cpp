// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace varneqz {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Files give rectangles by their edges, whatever they hold; every set must come back as it was.
TEST(Rect, AnyEdgesComeBack) {
    const std::array<int, 4> cases[] = {
        {4, 5, 198, 23},        {10, 10, 10, 10},         {30, 40, 20, 10},
        {kMax, kMin, kMin, -1}, {kMin, kMax, kMax, kMin}, {-7, -9, -3, -1},
    };
    for (const auto& edges : cases) {
        const Rect rect = Rect::fromEdges(edges);
        EXPECT_EQ(rect.edges(), edges) << edges[0] << " " << edges[1];
    }
}

TEST(Rect, CornerAndSizeGiveTheEdgesJustOutside) {
    const Rect rect{4, 5, 194, 18};
    EXPECT_EQ(rect, Rect::fromEdges(4, 5, 198, 23));
    EXPECT_EQ(rect.right(), 198);
    EXPECT_EQ(rect.bottom(), 23);
    EXPECT_EQ(rect.translated(-4, 10), (Rect{0, 15, 194, 18}));
    EXPECT_FALSE(rect.empty());
    EXPECT_TRUE((Rect{4, 5, 0, 18}).empty());
    EXPECT_TRUE(Rect::fromEdges(30, 40, 20, 10).empty());
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace varneqz {

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// A rectangle by its top-left corner and size; right and bottom lie just outside it.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // From its edges, the way skin cuts and macro files give a rectangle. Edges read from a
    // file may be anything: the arithmetic wraps like the 32-bit fields it comes from, so
    // fromEdges(l, t, r, b).right() is r again for every value.
    static constexpr Rect fromEdges(int left, int top, int right, int bottom) {
        return {left, top, wrap(std::int64_t{right} - left), wrap(std::int64_t{bottom} - top)};
    }

    static constexpr Rect fromEdges(const std::array<int, 4>& edges) {
        return fromEdges(edges[0], edges[1], edges[2], edges[3]);
    }
    // Left, top, right, bottom.
    constexpr std::array<int, 4> edges() const { return {x, y, right(), bottom()}; }
    constexpr int right() const { return wrap(std::int64_t{x} + width); }
    constexpr int bottom() const { return wrap(std::int64_t{y} + height); }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(int px, int py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    constexpr Rect translated(int dx, int dy) const {
        return {wrap(std::int64_t{x} + dx), wrap(std::int64_t{y} + dy), width, height};
    }

    bool operator==(const Rect&) const = default;

private:
    static constexpr int wrap(std::int64_t value) { return static_cast<int>(value); }
};

}  // namespace varneqz

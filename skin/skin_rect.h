#pragma once

namespace varneqz {

// A rectangle as the skin files and controls give it: right and bottom lie just outside.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    SkinRect translated(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    bool operator==(const SkinRect&) const = default;
};

struct SkinPoint {
    int x = 0;
    int y = 0;

    bool operator==(const SkinPoint&) const = default;
};

struct SkinSize {
    int width = 0;
    int height = 0;

    bool operator==(const SkinSize&) const = default;
};

}  // namespace varneqz

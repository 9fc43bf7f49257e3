// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

#include "base/geometry.h"

namespace varneqz {

// The skins' own kind of bitmap, an uncompressed 24-bit BMP, decoded in one pass into an RGB32
// image with the pixels Qt's reader gives, several times faster (the start of the programs
// waits on their large window pictures). Its rows lie in the file as one run after the header,
// so a control's cut reads and decodes only its own rows, not the window's picture.
class PlainBmp {
public:
    // What read() needs of the file's start.
    static constexpr std::size_t kHeaderBytes = 54;

    // The layout from the file's first bytes (at least kHeaderBytes) and the file's size;
    // nothing for any other kind of file, or one too short for the rows it claims.
    static std::optional<PlainBmp> read(QByteArrayView head, std::uint64_t fileSize);

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether `region` lies wholly inside the picture (and is not empty).
    bool holds(const Rect& region) const;
    // The file bytes that hold picture rows [first, first + count), as one run.
    std::uint64_t runOffset(int first, int count) const;
    std::size_t runLength(int count) const { return stride_ * static_cast<std::size_t>(count); }
    // How many whole rows fit in `bytes`; at least one.
    int rowsIn(std::size_t bytes) const;

    // The pixels of `region` (which holds() accepts), from `run`, the runLength(region.height)
    // file bytes at runOffset(region.y, region.height), into `target` from row `targetY` on.
    void decode(std::span<const std::uint8_t> run, const Rect& region, QImage& target,
                int targetY) const;

private:
    std::uint32_t pixelOffset_ = 0;
    std::size_t stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    // A positive height in the header stores the bottom row first.
    bool bottomUp_ = false;
};

}  // namespace varneqz

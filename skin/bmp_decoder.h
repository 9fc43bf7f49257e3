#pragma once

#include <QByteArrayView>
#include <QImage>
#include <optional>

#include "base/geometry.h"

namespace varneqz {

// The skins' own kind of bitmap, decoded in one pass: an uncompressed 24-bit BMP becomes an
// RGB32 image, the pixels Qt's reader gives, several times faster (the start of the programs
// waits on their large window pictures). Any other file gives nothing, for a general reader
// to take; a file too short for the size it claims gives nothing too.
std::optional<QImage> decodePlainBmp(QByteArrayView file);

// Only `region` of such a bitmap, touching only its rows: a control's cut from a window
// picture costs its own size, not the window's. Nothing when the region does not lie wholly
// inside the picture.
std::optional<QImage> decodePlainBmp(QByteArrayView file, const Rect& region);

}  // namespace varneqz

#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace varneqz {

// The skins' own kind of bitmap, decoded in one pass: an uncompressed 24-bit BMP becomes an
// RGB32 image, the pixels Qt's reader gives, several times faster (the start of the programs
// waits on their large window pictures). Any other file gives nothing, for a general reader
// to take; a file too short for the size it claims gives nothing too.
std::optional<QImage> decodePlainBmp(const QByteArray& file);

}  // namespace varneqz

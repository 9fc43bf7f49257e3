#pragma once

#include <QImage>

namespace varneqz {

// An RGB32 picture of `width` x `height` whose pixels the caller fills; null when there is no
// memory for it. A picture that nearly fills whole 2 MB pages gets huge pages where the
// system has them: faulting a window's background in 4 KB pages is most of what decoding it
// costs on hosts where a page fault is slow (virtual machines).
QImage NewPicture(int width, int height);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

namespace varneqz {

// An RGB32 picture of `width` x `height` whose pixels the caller fills; null when there is no
// memory for it. A picture that nearly fills whole 2 MB pages gets huge pages where the
// system has them: faulting a window's background in 4 KB pages is most of what decoding it
// costs on hosts where a page fault is slow (virtual machines).
QImage NewPicture(int width, int height);

// While one lives, the pictures NewPicture makes that are not large enough for huge pages of
// their own (controls' cuts, a page's background) share one huge page, side by side, as long
// as there is room, and ordinary memory after that. For the pictures a program makes before
// its first window shows, which stay as long as their windows: a hundred cuts and a page
// background fault in one page instead of some six hundred. The page goes back to the
// system once the arena has ended and its last picture has gone. One arena at a time, on
// the thread that makes and drops the pictures; a second one made meanwhile changes nothing.
class PictureArena {
public:
    PictureArena();
    ~PictureArena();
    PictureArena(const PictureArena&) = delete;
    PictureArena& operator=(const PictureArena&) = delete;

private:
    bool owner_;
};

}  // namespace varneqz

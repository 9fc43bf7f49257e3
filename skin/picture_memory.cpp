// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/picture_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace varneqz {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The huge pages a picture takes must hold at least this share of picture (in eighths), so
// that they waste little memory.
constexpr std::size_t kLeastFillEighths = 7;

struct Mapping {
    void* start;
    std::size_t length;
};

void unmap(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

// `length` bytes (a multiple of kHugePage) on a huge-page boundary, offered huge pages;
// null when the system gives no such memory.
void* mapHugeAligned(std::size_t length) {
    const std::size_t reserved = length + kHugePage;
    void* const raw =
        ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (first + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    if (aligned > first) {
        ::munmap(raw, aligned - first);
    }
    const std::uintptr_t end = first + reserved;
    if (end > aligned + length) {
        ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    }
    void* const start = reinterpret_cast<void*>(aligned);
    // Without huge pages the memory is still good, in ordinary pages.
    ::madvise(start, length, MADV_HUGEPAGE);
    return start;
}

// The huge page that pictures share while a PictureArena lives.
struct SharedPage {
    void* start;
    std::size_t used = 0;
    std::atomic<std::size_t> pictures = 0;
};

// Pictures start on cache-line boundaries.
constexpr std::size_t kPictureAlignment = 64;

SharedPage* arenaPage = nullptr;
bool arenaLives = false;

void unmapShared(SharedPage* page) {
    ::munmap(page->start, kHugePage);
    delete page;
}

void releaseShared(void* info) {
    auto* page = static_cast<SharedPage*>(info);
    // The arena's own page stays for the pictures to come.
    if (--page->pictures == 0 && page != arenaPage) {
        unmapShared(page);
    }
}

// `bytes` in the arena's huge page, mapping it on first use; null when no arena lives, the
// system gives no huge-page memory or the picture does not fit in what is left.
void* takeShared(std::size_t bytes) {
    if (!arenaLives) {
        return nullptr;
    }
    if (arenaPage == nullptr) {
        void* const start = mapHugeAligned(kHugePage);
        if (start == nullptr) {
            return nullptr;
        }
        arenaPage = new SharedPage{start};
    }
    const std::size_t at = (arenaPage->used + kPictureAlignment - 1) & ~(kPictureAlignment - 1);
    if (at > kHugePage || kHugePage - at < bytes) {
        return nullptr;
    }
    arenaPage->used = at + bytes;
    ++arenaPage->pictures;
    return static_cast<char*>(arenaPage->start) + at;
}

}  // namespace

PictureArena::PictureArena() : owner_(!arenaLives) {
    arenaLives = true;
}

PictureArena::~PictureArena() {
    if (!owner_) {
        return;
    }
    arenaLives = false;
    SharedPage* const page = std::exchange(arenaPage, nullptr);
    if (page != nullptr && page->pictures == 0) {
        unmapShared(page);
    }
}

QImage NewPicture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t bytes = stride * std::size_t(height);
    const std::size_t huge = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (bytes * 8 >= huge * kLeastFillEighths) {
        if (void* const start = mapHugeAligned(huge)) {
            return QImage(static_cast<uchar*>(start), width, height, static_cast<qsizetype>(stride),
                          QImage::Format_RGB32, unmap, new Mapping{start, huge});
        }
    }
    if (void* const shared = takeShared(bytes)) {
        return QImage(static_cast<uchar*>(shared), width, height, static_cast<qsizetype>(stride),
                      QImage::Format_RGB32, releaseShared, arenaPage);
    }
    return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace varneqz

#include "skin/picture_memory.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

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

}  // namespace

QImage NewPicture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t bytes = stride * std::size_t(height);
    const std::size_t huge = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (bytes * 8 < huge * kLeastFillEighths) {
        return QImage(width, height, QImage::Format_RGB32);
    }
    void* const start = mapHugeAligned(huge);
    if (start == nullptr) {
        return QImage(width, height, QImage::Format_RGB32);
    }
    return QImage(static_cast<uchar*>(start), width, height, static_cast<qsizetype>(stride),
                  QImage::Format_RGB32, unmap, new Mapping{start, huge});
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace varneqz {

// Integers as the mouse's reports, the firmware image and the profile and macro files hold
// them: least significant byte first. Reads and writes check their bounds, so no parser of
// outside bytes can read past what it has: a read that would run past the end gives nothing,
// a write that would writes nothing and returns false.
template <class T>
concept LittleEndianInteger = std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= 4;

template <LittleEndianInteger T>
constexpr std::array<std::uint8_t, sizeof(T)> leBytes(T value) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

template <LittleEndianInteger T>
[[nodiscard]] constexpr std::optional<T> readLe(std::span<const std::uint8_t> bytes,
                                                std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits |= std::uint32_t{bytes[offset + i]} << (8 * i);
    }
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
}

// Writes the low `width` bytes of `value`, all of them unless told: the profile image also
// holds three-byte fields.
template <LittleEndianInteger T>
constexpr bool writeLe(std::span<std::uint8_t> bytes, std::size_t offset, T value,
                       std::size_t width = sizeof(T)) {
    if (width > sizeof(T) || offset > bytes.size() || bytes.size() - offset < width) {
        return false;
    }
    const auto encoded = leBytes(value);
    std::copy_n(encoded.begin(), width, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

}  // namespace varneqz

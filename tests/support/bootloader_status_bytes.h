// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

// The bootloader's status bytes (byte 1 of its replies) as the tests script and expect them.
// They are written out here rather than taken from updater/bootloader_reports.h, which the
// updater and the virtual mouse share: a wrong number there must fail a test.
namespace varneqz::status_bytes {

inline constexpr std::uint8_t kOk = 0x01;             // HC_OK
inline constexpr std::uint8_t kChecksumError = 0x02;  // HC_CS_ERROR
inline constexpr std::uint8_t kNotReady = 0x03;       // HC_NOT_READY
inline constexpr std::uint8_t kError = 0x04;          // HC_ERROR
inline constexpr std::uint8_t kReceiving = 0x06;      // HC_RCVING

}  // namespace varneqz::status_bytes

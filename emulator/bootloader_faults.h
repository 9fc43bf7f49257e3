// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "device/device_protocol.h"

namespace varneqz {

// How the virtual mouse's bootloader misbehaves; nothing by default. Block positions are
// indexes in the image (0 is the block numbered 20).
struct BootloaderFaults {
    // Every reply is read busy (HC_NOT_READY) this many times before the real one.
    std::size_t notReadyReads = 0;
    // The echo comes back with one data byte changed.
    bool echoMismatch = false;
    // The information names this product id.
    std::uint16_t infoProductId = kBootloaderProductId;
    // Block `corruptBlock` is stored with one byte changed the first `corruptWrites` times it
    // arrives, so its read-back sum differs; once more than the host resends, the stored
    // image is wrong and complete refuses it.
    std::optional<std::size_t> corruptBlock = std::nullopt;
    std::size_t corruptWrites = 1;
    // The mouse drops off the bus when block `vanishAtBlock` arrives, before it answers.
    std::optional<std::size_t> vanishAtBlock = std::nullopt;

    bool operator==(const BootloaderFaults&) const = default;
};

}  // namespace varneqz

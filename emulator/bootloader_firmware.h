// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "emulator/personality.h"
#include "device/bootloader_reports.h"

namespace varneqz {

// The mouse's bootloader: product id 0x2C40, one vendor collection, a 64-byte command report
// and a 1041-byte block report. It takes an image block by block (each with its 16-bit sum),
// reads blocks back, and at complete checks the 32-bit sum of everything it stored against
// the one announced at start: only then does it keep the image as the mouse's firmware and
// restart into normal operation, with the version from the image's data bytes 0-1.
//
// Each request replaces the reply; the reply travels in the report the host reads for that
// request (0x81 for echo and read-back, 0x80 for the rest), the other report reads status 0.
// The faults of PersonalityHost::bootloaderFaults() apply.
class BootloaderFirmware final : public Personality {
public:
    explicit BootloaderFirmware(PersonalityHost& host);

    std::uint16_t productId() const override { return kBootloaderProductId; }
    std::span<const CollectionUsage> collections() const override;
    HidError setFeature(std::size_t collection, std::span<const std::uint8_t> report) override;
    HidError getFeature(std::size_t collection, std::span<std::uint8_t> report) override;

private:
    using CommandReply = std::array<std::uint8_t, kBootloaderCommandLength>;
    using BlockReply = std::array<std::uint8_t, kBootloaderBlockLength>;

    // The transfer announced by the last start. Blocks take memory as they arrive, so a
    // start announcing many blocks costs nothing until they come.
    struct Transfer {
        std::uint32_t imageSum = 0;
        // Each block as last stored; empty until it first arrives.
        std::vector<std::vector<std::uint8_t>> blocks;
        // How often each block arrived.
        std::vector<std::size_t> writes;
    };

    void takeCommand(std::span<const std::uint8_t> request);
    void takeBlockReport(std::span<const std::uint8_t> request);
    // Clears both replies and sets the status of the one the host reads next.
    CommandReply& commandReply(BootloaderStatus status);
    BlockReply& blockReply(BootloaderStatus status);

    void echo(std::span<const std::uint8_t> request);
    void info();
    void start(std::span<const std::uint8_t> request);
    void write(std::span<const std::uint8_t> request);
    void readBack(std::uint8_t number);
    void complete();
    // The block index a block number stands for, when the transfer has that block.
    std::optional<std::size_t> blockIndex(std::uint8_t number) const;

    PersonalityHost& host_;
    CommandReply commandReply_{};
    BlockReply blockReply_{};
    // Reads still to answer busy before the reply to the last request.
    std::size_t busyReads_ = 0;
    std::optional<Transfer> transfer_;
    // The image was taken: restart once the reply to complete has been read.
    bool completed_ = false;
};

}  // namespace varneqz

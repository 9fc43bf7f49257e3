// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/clock.h"
#include "device/device_commands.h"
#include "device/hid_backend.h"
#include "updater/firmware_image.h"

namespace varneqz {

// The name a bootloader status is logged under ("HC_OK" ...); empty for kNone and any value
// without a name, which are not logged.
std::u16string_view statusName(BootloaderStatus status);

using BootloaderInfo = std::array<std::uint8_t, kInfoLength>;
using BlockReply = std::array<std::uint8_t, kBootloaderBlockLength>;

// The updater's own device layer: one current device (the mouse in normal operation or its
// bootloader), the few requests the updater sends to the mouse and the bootloader protocol.
// Every fixed wait goes through the clock. Not locked: one thread uses it at a time.
//
// The requests to the mouse in normal operation give a DeviceStatus (kSuccess or kFailure),
// like the configuration program's commands. The bootloader operations give the reply's
// status, kNone when the request could not be sent or no reply could be read.
class UpdaterDevice {
public:
    UpdaterDevice(HidBackend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

    // True when an interface with these ids on the vendor collection is open and current,
    // else false with no current device.
    bool open_device(std::uint16_t vendorId, std::uint16_t productId);
    void closeDevice() { device_.reset(); }
    bool isOpen() const { return device_ != nullptr; }

    // Reads the feature report whose id is in report[0]; a busy reply (HC_NOT_READY) is read
    // up to three more times, 50 ms apart. True when a reply was read and was not busy or
    // turned to HC_OK; `report` holds the last reply read (zeros when none was).
    bool get_feature_when_ready(std::span<std::uint8_t> report);
    // Legacy generation: polls the status report until it says ready, at most 10 times.
    bool wait_device_ready();

    DeviceStatus get_protocol_generation();
    std::uint8_t protocolGeneration() const { return protocolGeneration_; }
    DeviceStatus get_firmware_version(std::uint16_t& version);
    // Asks the mouse to restart into its bootloader, in the form of its protocol generation.
    DeviceStatus v2_Send_bl_request();

    BootloaderStatus v2_send_echo(const FirmwareBlock& block);
    BootloaderStatus v2_get_bl_info(BootloaderInfo& info);
    BootloaderStatus v2_send_bl_start(std::uint32_t imageSum, std::uint8_t blockCount);
    BootloaderStatus v2_send_block(const FirmwareBlock& block, std::uint8_t number);
    BootloaderStatus v2_read_block(std::uint8_t number, BlockReply& reply);
    // HC_OK when the stored block's sum matches, kNone when it cannot be read back; a mismatch
    // sends the block once more and gives that send's status.
    BootloaderStatus v2_makesure_block(const FirmwareBlock& block, std::uint8_t number);
    BootloaderStatus Send_bl_complete();

private:
    struct Exchange {
        bool sent = false;
        // get_feature_when_ready succeeded.
        bool ready = false;
    };

    bool send(std::span<const std::uint8_t> report);
    bool read(std::span<std::uint8_t> report);
    bool sendCommand(std::uint8_t command);
    // Sends a bootloader request, waits, and reads the reply into `reply`, whose byte 0 is
    // the reply's report id and the rest zeros. Its status byte is then the operation's
    // result: kNone when nothing was sent or read.
    Exchange exchange(std::span<const std::uint8_t> request, std::uint32_t waitMs,
                      std::span<std::uint8_t> reply);
    DeviceStatus v2BootloaderRequest();
    DeviceStatus legacyBootloaderRequest();

    HidBackend& backend_;
    Clock& clock_;
    std::unique_ptr<HidDevice> device_;
    std::uint8_t protocolGeneration_ = 0;
};

}  // namespace varneqz

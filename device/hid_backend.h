// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varneqz {

// Error codes of the transport. The numbers are the ones the retry rules are written in; a
// device may answer with any other number, which is kept as it is.
enum class HidError : std::uint32_t {
    kOk = 0,
    kAccessDenied = 5,
    kNotReady = 21,
    kCrcError = 23,
    kWriteFault = 29,
    kGeneralFailure = 31,
    kInvalidParameter = 87,
    kDeviceNotConnected = 1167,
    kFunctionFailed = 1627,
};

// One HID top-level collection of one device, as the system lists it.
struct HidInterfaceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;

    bool operator==(const HidInterfaceInfo&) const = default;
};

// An open collection. Byte 0 of every report is its report id. Closing is destruction.
class HidDevice {
public:
    virtual ~HidDevice() = default;
    // kOk when the mouse accepted the whole report, otherwise the error code.
    virtual HidError setFeature(std::span<const std::uint8_t> report) = 0;
    // Reads the feature report whose id is in report[0] into `report` (its full length).
    virtual HidError getFeature(std::span<std::uint8_t> report) = 0;
};

// An opened interface, or the error that kept it closed (`device` null).
struct HidOpenResult {
    std::unique_ptr<HidDevice> device;
    HidError error = HidError::kOk;
};

// The system's HID interfaces: listing and opening.
class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual std::vector<HidInterfaceInfo> enumerate() = 0;
    // Opens one interface for reading and writing.
    virtual HidOpenResult open(const std::string& path) = 0;
};

}  // namespace varneqz

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varneqz {

// Error codes of the transport. The numbers are the ones the retry rules are written in.
enum HidError : std::uint32_t {
    kHidOk = 0,
    kHidAccessDenied = 5,
    kHidNotReady = 21,
    kHidCrcError = 23,
    kHidWriteFault = 29,
    kHidGeneralFailure = 31,
    kHidInvalidParameter = 87,
    kHidDeviceNotConnected = 1167,
    kHidFunctionFailed = 1627,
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
    // kHidOk when the mouse accepted the whole report, otherwise the error code.
    virtual std::uint32_t SetFeature(std::span<const std::uint8_t> report) = 0;
    // Reads the feature report whose id is in report[0] into `report` (its full length).
    virtual std::uint32_t GetFeature(std::span<std::uint8_t> report) = 0;
};

// The system's HID interfaces: listing and opening.
class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
    // Opens one interface for reading and writing; null with `error` set when it cannot.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path, std::uint32_t& error) = 0;
};

}  // namespace varneqz

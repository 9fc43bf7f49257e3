// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "device/device_commands.h"
#include "device/device_link.h"

// Any replies a mouse could give: every command reads only the 64 bytes it asked for, returns
// 1 or 3, fills its out-value only on success with a value in range, and never waits longer
// than its own wait plus three busy waits.
namespace {

using namespace varneqz;

// Hands out the fuzz input one byte at a time. The main loop, the backend and the devices share
// one instance by reference, so command choices, arguments, transfer results and reply bytes come
// from a single stream in call order.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Past the end this yields 0 without moving, so a command cut short still gets full replies: a
    // result byte of 0 means kOk, followed by a report of zeros.
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr HidError kErrors[] = {HidError::kOk,
                                HidError::kAccessDenied,
                                HidError::kNotReady,
                                HidError::kCrcError,
                                HidError::kWriteFault,
                                HidError::kGeneralFailure,
                                HidError::kInvalidParameter,
                                HidError::kDeviceNotConnected,
                                HidError::kFunctionFailed};

// Takes one byte per transfer. A pick of 192 gives 192 % 9 = 3, kCrcError; 198 gives index 0, so a
// few high picks succeed as well.
HidError errorFrom(Script& script) {
    const std::uint8_t pick = script.next();
    // Mostly success, so replies get read.
    return pick < 192 ? HidError::kOk : kErrors[pick % std::size(kErrors)];
}

class ScriptedDevice final : public HidDevice {
public:
    explicit ScriptedDevice(Script& script) : script_(script) {}
    HidError setFeature(std::span<const std::uint8_t> report) override {
        if (report.size() != kCommandReportLength || report[0] != kCommandReportId) {
            std::abort();
        }
        return errorFrom(script_);
    }
    HidError getFeature(std::span<std::uint8_t> report) override {
        if (report.size() != kCommandReportLength || report[0] != kCommandReportId) {
            std::abort();
        }
        // The result is drawn before the report bytes; swapping the two would change what a saved
        // input means.
        const HidError error = errorFrom(script_);
        // The buffer is overwritten even when an error is returned, and the report ID byte with
        // it, so a command that uses a failed read or skips checking the reply meets arbitrary
        // bytes.
        for (std::uint8_t& byte : report) {
            byte = script_.next();
        }
        return error;
    }

private:
    Script& script_;
};

class ScriptedBackend final : public HidBackend {
public:
    explicit ScriptedBackend(Script& script) : script_(script) {}
    std::vector<HidInterfaceInfo> enumerate() override {
        return {{"mouse", kMouseVendorId, kMouseProductId, kVendorUsagePage, kVendorUsage}};
    }
    HidOpenResult open(const std::string&) override {
        // Each open makes a new device on the same script, so a reopened device continues the
        // stream and does not replay it.
        return {std::make_unique<ScriptedDevice>(script_)};
    }

private:
    Script& script_;
};

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    ScriptedBackend backend(script);
    VirtualClock clock;
    DeviceLink link(backend, clock);
    check(link.open_device());
    // Ends because each pass consumes at least the command byte.
    while (!script.done()) {
        const std::uint8_t command = script.next() % 7;
        const std::uint64_t before = clock.sleptMs();
        // Indexed by command, so the order must match the switch; entry 6 belongs to the default
        // case. Command 2, for example, may sleep at most 1500 + 60 = 1560 ms.
        constexpr std::uint32_t kWaits[] = {50, 10, 1500, 10, 10, 20, 200};
        DeviceStatus status = DeviceStatus::kFailure;
        switch (command) {
            case 0: {
                // A marker value: if the command fails, it must still be here afterwards. On
                // success any version is accepted.
                std::uint16_t version = 0xBEEF;
                status = get_firmware_version(link, version);
                check(status == DeviceStatus::kSuccess || version == 0xBEEF);
                break;
            }
            case 1: {
                std::uint8_t profile = 0xEE;
                status = get_active_profile(link, profile);
                // 0xEE lies outside 0 to 4, so an untouched value cannot pass for a profile
                // reported with success.
                check(status == DeviceStatus::kSuccess ? profile <= 4 : profile == 0xEE);
                break;
            }
            case 2:
                status = select_profile(link, script.next());
                break;
            case 3:
                status = start_surface_analysis(link);
                break;
            case 4: {
                std::uint8_t value = 0xEE;
                status = get_surface_quality(link, value);
                check(status == DeviceStatus::kSuccess || value == 0xEE);
                break;
            }
            case 5:
                status = test_lift_off_distance(link, script.next());
                break;
            default:
                status = save_lift_off_distance(link, script.next());
                break;
        }
        check(status == DeviceStatus::kSuccess || status == DeviceStatus::kFailure);
        // The clock's total keeps growing over the run, so the difference from before is what this
        // one command slept.
        check(clock.sleptMs() - before <= kWaits[command] + 60);
    }
    return 0;
}

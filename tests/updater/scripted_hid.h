// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/clock.h"
#include "device/hid_backend.h"

namespace varneqz {

// A HID backend for protocol tests: it lists the interfaces a test puts in `interfaces`,
// records every report sent and every read (with the clock's time), and answers reads of a
// report id from a queue of scripted replies. A read with nothing queued fails, so a script
// that runs short shows up as a failure. A device whose interface is no longer listed fails
// every call, like a mouse that restarted.
class ScriptedHid final : public HidBackend {
public:
    struct Event {
        bool set = false;
        std::string path;
        std::uint32_t atMs = 0;
        // A set: the report sent. A read: the buffer as the caller handed it in.
        std::vector<std::uint8_t> bytes;
    };

    explicit ScriptedHid(Clock& clock) : clock_(clock) {}

    std::vector<HidInterfaceInfo> interfaces;
    // Called after each accepted set with the report, and at each listing with its count (1 for
    // the first); a test changes `interfaces` here.
    std::function<void(std::span<const std::uint8_t>)> onSet;
    std::function<void(int)> onEnumerate;

    // Queues a reply to the next read of report `bytes[0]`; shorter than the read, it is
    // padded with zeros.
    void reply(std::vector<std::uint8_t> bytes);
    // The next read of report `id` fails with `error`.
    void failRead(std::uint8_t id, HidError error = HidError::kGeneralFailure);
    // The next set of report `id` fails with `error`.
    void failSet(std::uint8_t id, HidError error = HidError::kGeneralFailure);
    std::size_t pendingReplies() const;

    std::vector<Event> events;
    std::vector<Event> sets() const;
    int enumerations = 0;
    int openDevices() const { return *open_; }

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

private:
    class Device;
    struct Reply {
        HidError error = HidError::kOk;
        std::vector<std::uint8_t> bytes;
    };

    bool listed(const std::string& path) const;
    HidError set(const std::string& path, std::span<const std::uint8_t> report);
    HidError get(const std::string& path, std::span<std::uint8_t> report);

    Clock& clock_;
    std::map<std::uint8_t, std::deque<Reply>> replies_;
    std::map<std::uint8_t, std::deque<HidError>> setErrors_;
    std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

// A report of `length` bytes: id in byte 0, the given bytes at their offsets, zeros elsewhere.
std::vector<std::uint8_t> Report(std::uint8_t id, std::size_t length,
                                 std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes);

}  // namespace varneqz

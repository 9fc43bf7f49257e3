// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/clock.h"
#include "device/device_protocol.h"
#include "device/hid_backend.h"

namespace varneqz {

// How poll_reply ended. Only kDone copies a reply into the buffer.
enum class PollResult {
    kDone,
    // No handle, or the transport refused a read.
    kReadFailed,
    // The third read was still busy.
    kBusy,
    // Five reads without a finished reply.
    kUnfinished,
};

// The link to the mouse's vendor collection: the one open handle (`deviceHandle`), the
// `devicePresent` flag, and the transport every command uses. One per program; calls are
// strictly sequential (send, wait, poll).
//
// A handle can outlive its mouse unnoticed: unplugged and plugged in again, or its virtual
// mouse restarted, before anyone said so. A send or a poll that finds its handle dead (the
// transport answers kDeviceNotConnected) therefore closes it and runs discovery once; when
// the mouse is found again, that send or read is repeated on the new handle and the command
// goes on, else it fails. Without a handle nothing is looked for: callers decide that.
class DeviceLink {
public:
    DeviceLink(HidBackend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

    // Closes any open handle, then opens the first interface that is the mouse's vendor
    // collection. Every other interface opened on the way is closed again. True when found
    // (`devicePresent` becomes 1), false otherwise with no handle left open.
    bool open_device();
    // The node of the mouse's vendor collection that this discovery found but was not allowed
    // to open (the system denied this user access); empty when there was none. Kept until the
    // next discovery, so a failed one can tell a mouse that is absent from one that is
    // present but out of reach.
    const std::string& refusedPath() const { return refusedPath_; }

    // Sends a feature report; a send that fails with one of the transient errors 21, 23, 29,
    // 87 or 1627 is sent once more at once and that attempt decides. kOk when the report was
    // accepted, else the deciding error (kDeviceNotConnected without a handle). A dead handle
    // gets one discovery (see above); a mouse not found again takes the handle with it.
    HidError set_feature_with_retry(std::span<const std::uint8_t> report);

    // Reads the 64-byte reply report until its status is done, then copies the reply into
    // `buffer`, which holds the request (0x60, rest 0). The first read that finds the handle
    // dead gets one discovery (see above); another ends the poll with the handle closed.
    PollResult poll_reply(std::span<std::uint8_t, kCommandReportLength> buffer);

    // Closes the handle, if any, and forgets it; `devicePresent` is left alone.
    void closeDevice();
    // The mouse was removed: no handle and `devicePresent` 0.
    void deviceRemoved();
    // What callers run before talking to the mouse: discovery whenever no handle is open (also
    // when `devicePresent` still says 1 from an earlier discovery). True when a handle is open.
    bool discoverIfAbsent();

    bool isOpen() const { return deviceHandle_ != nullptr; }
    std::uint16_t devicePresent() const { return devicePresent_; }
    // Path of the open collection; empty when none is open.
    const std::string& devicePath() const { return devicePath_; }
    Clock& clock() { return clock_; }

private:
    // One transfer on the open handle: a send with its retry, or one read.
    using Transfer = std::function<HidError(HidDevice&)>;

    // Runs `transfer` on the open handle. When the handle is dead and `mayRediscover` still
    // holds, clears it, looks for the mouse and runs `transfer` once more on the new handle.
    // A handle still dead after that is closed.
    HidError onOpenHandle(const Transfer& transfer, bool& mayRediscover);

    HidBackend& backend_;
    Clock& clock_;
    std::unique_ptr<HidDevice> deviceHandle_;
    std::string devicePath_;
    std::string refusedPath_;
    std::uint16_t devicePresent_ = 0;
};

}  // namespace varneqz

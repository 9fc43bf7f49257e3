// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The virtual VARNE QZ: a model of the mouse's side of its HID protocols, used in-process by
// tests (VirtualMouseBackend) and served over sockets by varneqz-emu.
//
// How it is put together, and where it grows:
// - VirtualMouse is the device on the bus. It owns the MouseState (what survives a restart),
//   the running Personality, the transport faults (refused sends, unplugging) and the log of
//   received reports. It lists one interface per collection of the running personality.
// - A Personality is the firmware running in it: NormalFirmware (product id 0x2C41) or
//   BootloaderFirmware (0x2C40, with its own reports). A personality switches to another
//   with PersonalityHost::restartInto(); the switch happens after the current request is
//   answered, and generation() changes, so every open handle is gone and the socket bridge
//   removes its sockets. With a clock the mouse then stays away for the restart delay
//   before it shows the new personality's interfaces. A request that must still be answered
//   after the restart is asked for (the reply read that follows an unlock request or the
//   bootloader's complete) calls restartInto() from that read instead.
// - NormalFirmware answers the 64-byte command report through a table of handlers keyed by
//   command byte (normal_firmware.cpp); a new command is one entry and one member. Other
//   report ids are dispatched in its setFeature/getFeature switch.
// - The bootloader's faults (BootloaderFaults) are set on the mouse, so they hold for a
//   bootloader the normal firmware restarts into later.
// - New model files go into the emulator library's source list in emulator/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "device/hid_backend.h"
#include "emulator/mouse_state.h"
#include "emulator/personality.h"

namespace varneqz {

class NormalFirmware;

// One report the mouse received or answered, for tests to read back.
struct LoggedReport {
    std::uint32_t atMs = 0;
    bool set = false;  // true: setFeature from the host; false: a reply read by the host
    std::size_t collection = 0;
    HidError error = HidError::kOk;
    std::vector<std::uint8_t> bytes;
};

// Makes the personality a mouse starts with, given the mouse it runs in.
using PersonalityFactory = std::function<std::unique_ptr<Personality>(PersonalityHost& host)>;

class VirtualMouse final : private PersonalityHost {
public:
    // How long a restarting mouse stays away by default: short, but long enough that a host
    // looking for it at once does not find it yet.
    static constexpr std::uint32_t kDefaultRestartDelayMs = 300;

    // Starts in normal operation. `clock` stamps the report log and times the restart delay;
    // without one the log is stamped 0 and a restart is immediate.
    explicit VirtualMouse(MouseState state = {}, Clock* clock = nullptr);
    // Starts with another personality, e.g. a mouse found in its bootloader.
    VirtualMouse(MouseState state, Clock* clock, const PersonalityFactory& first);
    ~VirtualMouse() override;

    // The interfaces the mouse shows now, one per collection, each path its interface name
    // ("3E5A-2C41-FF01-0002"); none while unplugged or restarting.
    std::vector<HidInterfaceInfo> interfaces() const;
    // Changes whenever the interfaces go away or change; a handle opened under another
    // generation only gets kDeviceNotConnected.
    std::uint64_t generation() const { return generation_; }

    HidError setFeature(std::uint64_t generation, std::size_t collection,
                        std::span<const std::uint8_t> report);
    HidError getFeature(std::uint64_t generation, std::size_t collection,
                        std::span<std::uint8_t> report);

    const MouseState& state() const { return state_; }
    // Called after every request that changed the state.
    void setStateObserver(std::function<void(const MouseState&)> observer);

    // The normal firmware while it runs, else null: for its reply faults.
    NormalFirmware* normalFirmware();
    const Personality& personality() const { return *personality_; }

    void setBootloaderFaults(const BootloaderFaults& faults) { bootloaderFaults_ = faults; }
    void setRestartDelayMs(std::uint32_t ms) { restartDelayMs_ = ms; }
    // While the mouse is away restarting: the milliseconds until it shows its interfaces
    // again; else nothing.
    std::optional<std::uint32_t> msUntilBack() const;

    // The mouse's own profile button: the next slot becomes the active profile (after the
    // last slot, the first), as the state observer hears.
    void pressProfileButton();

    // Transport faults. The next `count` sends to any collection fail with `error`.
    void refuseSends(HidError error, std::size_t count);
    // The mouse vanishes (at once, or after answering `requests` more requests) and stays
    // away until plugIn().
    void unplug();
    void unplugAfter(std::size_t requests);
    void plugIn();
    bool plugged() const { return plugged_; }

    // Reports received and answered, oldest first; kept only while recording.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<LoggedReport>& log() const { return log_; }
    void clearLog() { log_.clear(); }

private:
    MouseState& mouseState() override { return state_; }
    void stateChanged() override { stateChanged_ = true; }
    void restartInto(std::unique_ptr<Personality> next) override;
    void vanish() override { unplugAfter(1); }
    const BootloaderFaults& bootloaderFaults() const override { return bootloaderFaults_; }

    bool restarting() const { return msUntilBack().has_value(); }
    bool reachable(std::uint64_t generation, std::size_t collection) const;
    // Restart, unplugging and state notification that wait for the request to be answered.
    void afterRequest();
    void record(bool set, std::size_t collection, HidError error,
                std::span<const std::uint8_t> bytes);

    MouseState state_;
    Clock* clock_;
    std::unique_ptr<Personality> personality_;
    std::unique_ptr<Personality> nextPersonality_;
    std::uint64_t generation_ = 1;
    bool plugged_ = true;
    std::uint32_t restartDelayMs_ = kDefaultRestartDelayMs;
    // When the last restart began, while it lasts; cleared once seen over, so the tick
    // count wrapping never brings it back.
    mutable std::optional<std::uint32_t> restartedAtMs_;
    BootloaderFaults bootloaderFaults_;
    bool stateChanged_ = false;
    std::function<void(const MouseState&)> stateObserver_;
    HidError refusedSendError_ = HidError::kOk;
    std::size_t refusedSends_ = 0;
    std::size_t requestsUntilUnplug_ = 0;
    bool unplugPending_ = false;
    bool recording_ = false;
    std::vector<LoggedReport> log_;
};

}  // namespace varneqz

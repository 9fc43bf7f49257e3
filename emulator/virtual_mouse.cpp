// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/virtual_mouse.h"

#include "device/device_protocol.h"
#include "device/interface_name.h"
#include "emulator/normal_firmware.h"

namespace varneqz {

// Runs one personality at a time and stands between it and the host. Each request is checked for
// reachability, passed to the personality or refused, logged, and then followed by afterRequest(),
// which carries out what the personality asked for meanwhile. The generation number ties a handle
// to one appearance of the mouse: a restart, an unplugging and a plugging in each raise it, so
// older handles stay dead.
VirtualMouse::VirtualMouse(MouseState state, Clock* clock)
    : VirtualMouse(std::move(state), clock,
                   [](PersonalityHost& host) { return std::make_unique<NormalFirmware>(host); }) {}

// The factory runs while the mouse is still being built: state_ and clock_ are ready, but the
// members declared after personality_ are not. It may keep the host reference, but must not ask
// for a restart yet.
VirtualMouse::VirtualMouse(MouseState state, Clock* clock, const PersonalityFactory& first)
    : state_(std::move(state)), clock_(clock), personality_(first(*this)) {}

VirtualMouse::~VirtualMouse() = default;

std::vector<HidInterfaceInfo> VirtualMouse::interfaces() const {
    std::vector<HidInterfaceInfo> list;
    if (!plugged_ || restarting()) {
        return list;
    }
    for (const CollectionUsage& collection : personality_->collections()) {
        HidInterfaceInfo info{"", kMouseVendorId, personality_->productId(), collection.usagePage,
                              collection.usage};
        info.path = InterfaceName(info);
        list.push_back(std::move(info));
    }
    return list;
}

HidError VirtualMouse::setFeature(std::uint64_t generation, std::size_t collection,
                                  std::span<const std::uint8_t> report) {
    HidError error = HidError::kDeviceNotConnected;
    // A request that cannot reach the mouse uses up no refusal, yet it is still logged and still
    // counts towards a pending unplug.
    if (reachable(generation, collection)) {
        if (refusedSends_ > 0) {
            --refusedSends_;
            error = refusedSendError_;
        } else {
            error = personality_->setFeature(collection, report);
        }
    }
    record(true, collection, error, report);
    afterRequest();
    return error;
}

HidError VirtualMouse::getFeature(std::uint64_t generation, std::size_t collection,
                                  std::span<std::uint8_t> report) {
    HidError error = HidError::kDeviceNotConnected;
    if (reachable(generation, collection)) {
        error = personality_->getFeature(collection, report);
    }
    record(false, collection, error, report);
    afterRequest();
    return error;
}

void VirtualMouse::setStateObserver(std::function<void(const MouseState&)> observer) {
    stateObserver_ = std::move(observer);
}

// The pointer is good only until a restart, when afterRequest() destroys the personality it points
// to.
NormalFirmware* VirtualMouse::normalFirmware() {
    return dynamic_cast<NormalFirmware*>(personality_.get());
}

void VirtualMouse::refuseSends(HidError error, std::size_t count) {
    refusedSendError_ = error;
    refusedSends_ = count;
}

void VirtualMouse::unplug() {
    if (plugged_) {
        plugged_ = false;
        ++generation_;
    }
    // Cleared even if the mouse was already away, so an old countdown cannot pull it out again
    // after plugIn().
    unplugPending_ = false;
}

void VirtualMouse::unplugAfter(std::size_t requests) {
    // Zero must not reach the countdown: afterRequest() decrements before comparing, and the
    // unsigned count would wrap.
    if (requests == 0) {
        unplug();
        return;
    }
    requestsUntilUnplug_ = requests;
    unplugPending_ = true;
}

void VirtualMouse::plugIn() {
    if (!plugged_) {
        plugged_ = true;
        ++generation_;
    }
}

std::optional<std::uint32_t> VirtualMouse::msUntilBack() const {
    if (!restartedAtMs_) {
        return std::nullopt;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 4294967040 to 44 is 300 ms,
    // so a 300 ms delay is over. restartedAtMs_ is set only when there is a clock, so clock_ is
    // not null here.
    const std::uint32_t elapsed = clock_->tickMs() - *restartedAtMs_;
    if (elapsed >= restartDelayMs_) {
        restartedAtMs_.reset();
        return std::nullopt;
    }
    return restartDelayMs_ - elapsed;
}

// Only parks the successor, because the caller is usually the running personality, which would be
// destroyed inside its own method if it were replaced here.
void VirtualMouse::restartInto(std::unique_ptr<Personality> next) {
    nextPersonality_ = std::move(next);
}

bool VirtualMouse::reachable(std::uint64_t generation, std::size_t collection) const {
    return plugged_ && !restarting() && generation == generation_ &&
           collection < personality_->collections().size();
}

// No request is involved, so afterRequest() will not run and the observer is called directly. With
// five slots, 4 becomes (4 + 1) % 5 = 0.
void VirtualMouse::pressProfileButton() {
    state_.activeProfile =
        static_cast<std::uint8_t>((state_.activeProfile + 1) % kMouseProfileCount);
    if (stateObserver_) {
        stateObserver_(state_);
    }
}

void VirtualMouse::afterRequest() {
    if (stateChanged_) {
        stateChanged_ = false;
        if (stateObserver_) {
            stateObserver_(state_);
        }
    }
    if (nextPersonality_ != nullptr) {
        // The move leaves nextPersonality_ null, so the switch happens once.
        personality_ = std::move(nextPersonality_);
        ++generation_;
        if (clock_ != nullptr && restartDelayMs_ > 0) {
            restartedAtMs_ = clock_->tickMs();
        }
    }
    // The request being handled counts as well: unplugAfter(1) called from within it, as vanish()
    // does, takes effect right here.
    if (unplugPending_ && --requestsUntilUnplug_ == 0) {
        unplug();
    }
}

void VirtualMouse::record(bool set, std::size_t collection, HidError error,
                          std::span<const std::uint8_t> bytes) {
    if (recording_) {
        log_.push_back({clock_ != nullptr ? clock_->tickMs() : 0u, set, collection, error,
                        std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/updater/scripted_hid.h"

#include <algorithm>

namespace varneqz {

// Plays the device side of a HID exchange from scripts. A Device is a thin handle that passes its
// path and buffer back to the ScriptedHid that opened it, where set and get first record the
// event, then check that the path is still listed, and last consult the queue for the report id in
// byte 0. Handles and backend share one counter of open devices.
class ScriptedHid::Device final : public HidDevice {
public:
    Device(ScriptedHid& owner, std::string path) : owner_(owner), path_(std::move(path)) {
        ++*owner_.open_;
    }
    ~Device() override { --*open_; }
    HidError setFeature(std::span<const std::uint8_t> report) override {
        return owner_.set(path_, report);
    }
    HidError getFeature(std::span<std::uint8_t> report) override {
        return owner_.get(path_, report);
    }

private:
    ScriptedHid& owner_;
    std::string path_;
    // A handle keeps its own share of the counter, so the destructor does not need the backend.
    // The initializer reads owner_, which must therefore stay declared above this member.
    std::shared_ptr<int> open_ = owner_.open_;
};

void ScriptedHid::reply(std::vector<std::uint8_t> bytes) {
    // The id is taken before the vector is moved into the queue; at(0) throws on an empty reply.
    const std::uint8_t id = bytes.at(0);
    replies_[id].push_back({HidError::kOk, std::move(bytes)});
}

void ScriptedHid::failRead(std::uint8_t id, HidError error) {
    replies_[id].push_back({error, {}});
}

void ScriptedHid::failSet(std::uint8_t id, HidError error) {
    setErrors_[id].push_back(error);
}

std::size_t ScriptedHid::pendingReplies() const {
    std::size_t count = 0;
    for (const auto& [id, queue] : replies_) {
        count += queue.size();
    }
    return count;
}

std::vector<ScriptedHid::Event> ScriptedHid::sets() const {
    std::vector<Event> result;
    std::copy_if(events.begin(), events.end(), std::back_inserter(result),
                 [](const Event& event) { return event.set; });
    return result;
}

std::vector<HidInterfaceInfo> ScriptedHid::enumerate() {
    ++enumerations;
    if (onEnumerate) {
        onEnumerate(enumerations);
    }
    return interfaces;
}

HidOpenResult ScriptedHid::open(const std::string& path) {
    if (!listed(path)) {
        return {nullptr, HidError::kDeviceNotConnected};
    }
    return {std::make_unique<Device>(*this, path)};
}

bool ScriptedHid::listed(const std::string& path) const {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](const HidInterfaceInfo& info) { return info.path == path; });
}

HidError ScriptedHid::set(const std::string& path, std::span<const std::uint8_t> report) {
    // Recorded before the checks below, so refused sets show up in events and sets() too.
    events.push_back({true, path, clock_.tickMs(), {report.begin(), report.end()}});
    if (!listed(path)) {
        return HidError::kDeviceNotConnected;
    }
    // Each queued error is used up by one set. A set that fails this way does not reach onSet, so
    // a restart scripted there does not happen.
    auto& errors = setErrors_[report[0]];
    if (!errors.empty()) {
        const HidError error = errors.front();
        errors.pop_front();
        return error;
    }
    if (onSet) {
        onSet(report);
    }
    return HidError::kOk;
}

HidError ScriptedHid::get(const std::string& path, std::span<std::uint8_t> report) {
    // This must come before the buffer is filled, so that a test can see what the caller put into
    // it.
    events.push_back({false, path, clock_.tickMs(), {report.begin(), report.end()}});
    if (!listed(path)) {
        return HidError::kDeviceNotConnected;
    }
    auto& queue = replies_[report[0]];
    if (queue.empty()) {
        return HidError::kGeneralFailure;
    }
    // Taken off the queue whether it is data or an error: a scripted failure affects one read.
    const Reply next = std::move(queue.front());
    queue.pop_front();
    // An error leaves the caller's buffer as it was.
    if (next.error != HidError::kOk) {
        return next.error;
    }
    // A 9-byte reply to a 64-byte read ends in 55 zeros; a reply longer than the buffer is cut
    // off.
    std::fill(report.begin(), report.end(), 0);
    std::copy_n(next.bytes.begin(), std::min(next.bytes.size(), report.size()), report.begin());
    return HidError::kOk;
}

std::vector<std::uint8_t> Report(
    std::uint8_t id, std::size_t length,
    std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    std::vector<std::uint8_t> report(length, 0);
    report[0] = id;
    for (const auto& [offset, value] : bytes) {
        // An offset beyond `length` throws instead of writing outside the report.
        report.at(offset) = value;
    }
    return report;
}

}  // namespace varneqz

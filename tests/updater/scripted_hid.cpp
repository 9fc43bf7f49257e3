#include "tests/updater/scripted_hid.h"

#include <algorithm>

namespace varneqz {

class ScriptedHid::Device final : public HidDevice {
public:
    Device(ScriptedHid& owner, std::string path) : owner_(owner), path_(std::move(path)) {
        ++*owner_.open_;
    }
    ~Device() override { --*open_; }
    std::uint32_t SetFeature(std::span<const std::uint8_t> report) override {
        return owner_.set(path_, report);
    }
    std::uint32_t GetFeature(std::span<std::uint8_t> report) override {
        return owner_.get(path_, report);
    }

private:
    ScriptedHid& owner_;
    std::string path_;
    std::shared_ptr<int> open_ = owner_.open_;
};

void ScriptedHid::reply(std::vector<std::uint8_t> bytes) {
    const std::uint8_t id = bytes.at(0);
    replies_[id].push_back({kHidOk, std::move(bytes)});
}

void ScriptedHid::failRead(std::uint8_t id, std::uint32_t error) {
    replies_[id].push_back({error, {}});
}

void ScriptedHid::failSet(std::uint8_t id, std::uint32_t error) {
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

std::vector<HidInterfaceInfo> ScriptedHid::Enumerate() {
    ++enumerations;
    if (onEnumerate) {
        onEnumerate(enumerations);
    }
    return interfaces;
}

std::unique_ptr<HidDevice> ScriptedHid::Open(const std::string& path, std::uint32_t& error) {
    if (!listed(path)) {
        error = kHidDeviceNotConnected;
        return nullptr;
    }
    error = kHidOk;
    return std::make_unique<Device>(*this, path);
}

bool ScriptedHid::listed(const std::string& path) const {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](const HidInterfaceInfo& info) { return info.path == path; });
}

std::uint32_t ScriptedHid::set(const std::string& path, std::span<const std::uint8_t> report) {
    events.push_back({true, path, clock_.tickMs(), {report.begin(), report.end()}});
    if (!listed(path)) {
        return kHidDeviceNotConnected;
    }
    auto& errors = setErrors_[report[0]];
    if (!errors.empty()) {
        const std::uint32_t error = errors.front();
        errors.pop_front();
        return error;
    }
    if (onSet) {
        onSet(report);
    }
    return kHidOk;
}

std::uint32_t ScriptedHid::get(const std::string& path, std::span<std::uint8_t> report) {
    events.push_back({false, path, clock_.tickMs(), {report.begin(), report.end()}});
    if (!listed(path)) {
        return kHidDeviceNotConnected;
    }
    auto& queue = replies_[report[0]];
    if (queue.empty()) {
        return kHidGeneralFailure;
    }
    const Reply next = std::move(queue.front());
    queue.pop_front();
    if (next.error != kHidOk) {
        return next.error;
    }
    std::fill(report.begin(), report.end(), 0);
    std::copy_n(next.bytes.begin(), std::min(next.bytes.size(), report.size()), report.begin());
    return kHidOk;
}

std::vector<std::uint8_t> Report(
    std::uint8_t id, std::size_t length,
    std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    std::vector<std::uint8_t> report(length, 0);
    report[0] = id;
    for (const auto& [offset, value] : bytes) {
        report.at(offset) = value;
    }
    return report;
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/device_commands.h"
#include "device/device_link.h"
#include "device/profile_upload.h"
#include "tests/device/device_fixture.h"

// A link whose handle outlived its mouse: the mouse went away and came back (or not) without
// anyone telling the link, before a command or while the command waited for its reply.
namespace varneqz {
namespace {

// The virtual mouse as the system lists it, counting discoveries. With `newPathEachTime` the
// mouse's interfaces get other paths whenever it comes back, as hidraw nodes get new numbers.
class ReplugSystem final : public HidBackend {
public:
    ReplugSystem(VirtualMouse& mouse, VirtualMouseBackend& backend, bool newPathEachTime)
        : mouse_(mouse), backend_(backend), newPathEachTime_(newPathEachTime) {}

    std::vector<HidInterfaceInfo> enumerate() override {
        ++discoveries_;
        std::vector<HidInterfaceInfo> interfaces = backend_.enumerate();
        for (HidInterfaceInfo& info : interfaces) {
            info.path = pathPrefix() + info.path;
        }
        return interfaces;
    }

    HidOpenResult open(const std::string& path) override {
        const std::string prefix = pathPrefix();
        if (!path.starts_with(prefix)) {
            return {nullptr, HidError::kDeviceNotConnected};
        }
        return backend_.open(path.substr(prefix.size()));
    }

    int discoveries() const { return discoveries_; }

private:
    std::string pathPrefix() const {
        return newPathEachTime_ ? "hidraw" + std::to_string(mouse_.generation()) + "/" : "";
    }

    VirtualMouse& mouse_;
    VirtualMouseBackend& backend_;
    bool newPathEachTime_;
    int discoveries_ = 0;
};

// Virtual time in which `atFirstWait` happens to the mouse as the first wait begins.
class FirstWaitClock final : public Clock {
public:
    FirstWaitClock(VirtualClock& time, std::function<void()> atFirstWait)
        : time_(time), atFirstWait_(std::move(atFirstWait)) {}

    std::uint32_t tickMs() override { return time_.tickMs(); }
    void sleepMs(std::uint32_t ms) override {
        if (atFirstWait_) {
            std::exchange(atFirstWait_, {})();
        }
        time_.sleepMs(ms);
    }

private:
    VirtualClock& time_;
    std::function<void()> atFirstWait_;
};

// A report the mouse took (sent or read through a live handle), timed from the command's start.
struct Taken {
    bool set;
    std::size_t collection;
    std::vector<std::uint8_t> bytes;
    std::uint32_t atMs;

    bool operator==(const Taken&) const = default;

    friend void PrintTo(const Taken& taken, std::ostream* out) {
        *out << (taken.set ? "set " : "get ") << taken.bytes.size() << " bytes ["
             << int{taken.bytes.at(0)} << " " << int{taken.bytes.at(1)} << " ...] to collection "
             << taken.collection << " at " << taken.atMs << " ms";
    }
};

std::vector<Taken> takenSince(const VirtualMouse& mouse, std::uint32_t startMs) {
    std::vector<Taken> taken;
    for (const LoggedReport& report : mouse.log()) {
        if (report.error == HidError::kOk) {
            taken.push_back({report.set, report.collection, report.bytes, report.atMs - startMs});
        }
    }
    return taken;
}

std::vector<ProfileRecord> fiveProfiles() {
    std::vector<ProfileRecord> profiles;
    for (std::uint8_t slot = 0; slot < kMouseProfileCount; ++slot) {
        ProfileRecord record = CreateDefaultProfile();
        record.slotIndex = slot;
        record.stepX1 = static_cast<std::int16_t>(800 + 100 * slot);
        profiles.push_back(record);
    }
    return profiles;
}

struct CommandRow {
    const char* name;
    std::function<DeviceStatus(DeviceLink&)> run;
};

std::vector<CommandRow> commands() {
    return {
        {"get_firmware_version",
         [](DeviceLink& l) {
             std::uint16_t version = 0;
             return get_firmware_version(l, version);
         }},
        {"get_active_profile",
         [](DeviceLink& l) {
             std::uint8_t profile = 0;
             return get_active_profile(l, profile);
         }},
        {"select_profile", [](DeviceLink& l) { return select_profile(l, 3); }},
        {"start_surface_analysis", [](DeviceLink& l) { return start_surface_analysis(l); }},
        {"get_surface_quality",
         [](DeviceLink& l) {
             std::uint8_t value = 0;
             return get_surface_quality(l, value);
         }},
        {"test_lift_off_distance", [](DeviceLink& l) { return test_lift_off_distance(l, 12); }},
        {"save_lift_off_distance", [](DeviceLink& l) { return save_lift_off_distance(l, 20); }},
        {"apply",
         [](DeviceLink& l) {
             const ApplyResult result = ApplyProfiles(l, fiveProfiles(), 2);
             const bool allWritten = std::ranges::all_of(result.uploads, [](DeviceStatus status) {
                 return status == DeviceStatus::kSuccess;
             });
             return result.mouseFound && allWritten && result.selection == DeviceStatus::kSuccess
                        ? DeviceStatus::kSuccess
                        : DeviceStatus::kFailure;
         }},
    };
}

struct Scenario {
    const char* name;
    // While the command waits for its first reply, else before it starts.
    bool duringTheWait;
    bool comesBack;
    bool newPath;
};

constexpr Scenario kScenarios[] = {
    {"BackAtTheSamePath", false, true, false},
    {"BackAtANewPath", false, true, true},
    {"BackAtTheSamePathDuringTheWait", true, true, false},
    {"BackAtANewPathDuringTheWait", true, true, true},
    {"Gone", false, false, false},
    {"GoneDuringTheWait", true, false, false},
};

class StaleHandle : public testing::TestWithParam<std::tuple<CommandRow, Scenario>> {};

TEST_P(StaleHandle, OneDiscoveryThenTheCommandGoesOnOrFails) {
    const auto& [command, scenario] = GetParam();
    DeviceFixture fresh;
    ASSERT_TRUE(fresh.open());
    ASSERT_EQ(command.run(fresh.link), DeviceStatus::kSuccess);

    DeviceFixture f;
    ReplugSystem system(f.mouse, f.backend, scenario.newPath);
    const auto replug = [&f, &scenario] {
        f.mouse.unplug();
        if (scenario.comesBack) {
            f.mouse.plugIn();
        }
    };
    FirstWaitClock clock(f.clock, scenario.duringTheWait ? replug : std::function<void()>{});
    DeviceLink link(system, clock);
    ASSERT_TRUE(link.open_device());
    const std::string oldPath = link.devicePath();
    f.mouse.clearLog();
    if (!scenario.duringTheWait) {
        replug();
    }

    const DeviceStatus status = command.run(link);

    EXPECT_EQ(system.discoveries(), 2);
    if (scenario.comesBack) {
        EXPECT_EQ(status, DeviceStatus::kSuccess);
        // The mouse took exactly what a fresh link sends it, at the same moments.
        EXPECT_EQ(takenSince(f.mouse, 0), takenSince(fresh.mouse, 0));
        EXPECT_EQ(link.devicePath() != oldPath, scenario.newPath);
        // The new handle stays: the next command needs no discovery.
        std::uint8_t profile = 0;
        EXPECT_EQ(get_active_profile(link, profile), DeviceStatus::kSuccess);
    } else {
        EXPECT_EQ(status, DeviceStatus::kFailure);
        EXPECT_FALSE(link.isOpen());
        // Without a handle the link looks for nothing: that is for its callers.
        std::uint8_t profile = 0;
        EXPECT_EQ(get_active_profile(link, profile), DeviceStatus::kFailure);
    }
    EXPECT_EQ(system.discoveries(), 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, StaleHandle,
                         testing::Combine(testing::ValuesIn(commands()),
                                          testing::ValuesIn(kScenarios)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

TEST(StaleHandle, APollRediscoversOnlyOnce) {
    DeviceFixture f;
    ReplugSystem system(f.mouse, f.backend, false);
    DeviceLink link(system, f.clock);
    ASSERT_TRUE(link.open_device());
    ASSERT_EQ(link.set_feature_with_retry(commandBytes({0x60, 0x02})), HidError::kOk);
    f.mouse.unplug();
    f.mouse.plugIn();
    // The stale read, then a busy one on the new handle, and then the mouse is gone again.
    f.firmware().queueReplyStatuses({4});
    f.mouse.unplugAfter(2);
    f.mouse.clearLog();

    CommandReport buffer{0x60};
    EXPECT_EQ(link.poll_reply(buffer), PollResult::kReadFailed);
    EXPECT_EQ(system.discoveries(), 2);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(f.reads(), 3u);
    EXPECT_EQ(buffer, CommandReport{0x60});
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/libinput_properties.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>

namespace varneqz {
namespace {

using R = HostSettingResult;

// Property names as the X server spells them. The speed is one float. The two profile properties
// are lists of flags in one order, adaptive first and flat second, so index 1 must exist before
// flat can be chosen.
constexpr char kSpeed[] = "libinput Accel Speed";
constexpr char kProfile[] = "libinput Accel Profile Enabled";
constexpr char kAvailable[] = "libinput Accel Profiles Available";

// Pointers with the properties a test gives them; remembers what was written and refuses
// writes to the devices it is told to.
class FakeXInputDevices final : public XInputDevices {
public:
    // The ids come back in ascending order, as a std::map keeps its keys sorted, and as a copy, so
    // a later write cannot disturb a loop over them.
    std::vector<int> pointers() override {
        std::vector<int> ids;
        for (const auto& [id, properties] : devices) {
            ids.push_back(id);
        }
        return ids;
    }
    // An empty result means the device lacks the property; one with an odd type or item count is
    // still returned, and the caller has to judge its shape. Looking up an unknown id adds an
    // empty device to the map.
    std::optional<DeviceProperty> property(int device, const std::string& name) override {
        const auto found = devices[device].find(name);
        if (found == devices[device].end()) {
            return std::nullopt;
        }
        return found->second;
    }
    // The refusal is checked before anything is stored, so a refused write leaves the old value in
    // place.
    bool setProperty(int device, const std::string& name, const DeviceProperty& value) override {
        if (refusing.contains(device)) {
            return false;
        }
        devices[device][name] = value;
        written.emplace_back(device, name);
        return true;
    }

    std::map<int, std::map<std::string, DeviceProperty>> devices;
    std::set<int> refusing;
    std::vector<std::pair<int, std::string>> written;
};

// A float travels as the bits of one 32-bit item: 0.5f becomes 0x3F000000. Comparing two such
// properties therefore compares floats bit for bit.
DeviceProperty floatProperty(float value) {
    return {"FLOAT", 32, {std::bit_cast<std::uint32_t>(value)}};
}

// Each flag takes an item of its own, although the property's format says 8 bits.
DeviceProperty flags(std::vector<std::uint32_t> items) {
    return {"INTEGER", 8, std::move(items)};
}

TEST(LibinputProperties, SpeedGoesToEveryPointerThatHasIt) {
    FakeXInputDevices devices;
    devices.devices[6] = {{kSpeed, floatProperty(0.0f)}};
    devices.devices[7] = {};  // a pointer without libinput, e.g. the XTEST pointer
    devices.devices[9] = {{kSpeed, floatProperty(0.5f)}};

    EXPECT_EQ(setLibinputSpeed(devices, -0.8), R::kApplied);
    EXPECT_EQ(devices.devices[6][kSpeed], floatProperty(-0.8f));
    EXPECT_EQ(devices.devices[9][kSpeed], floatProperty(-0.8f));
    EXPECT_FALSE(devices.devices[7].contains(kSpeed));
}

TEST(LibinputProperties, ResultsOverThePointers) {
    struct Case {
        const char* name;
        std::map<int, std::map<std::string, DeviceProperty>> devices;
        std::set<int> refusing;
        R speed;
    };
    // A pointer counts only if it has the property as exactly one FLOAT item. With none left the
    // result is kNotSupported, and one refusal among those that count outweighs the writes that
    // worked.
    const Case cases[] = {
        {"no pointers", {}, {}, R::kNotSupported},
        {"no pointer has the property", {{6, {}}, {7, {}}}, {}, R::kNotSupported},
        {"a property of another shape is left alone",
         {{6, {{kSpeed, {"INTEGER", 32, {0}}}}}, {7, {{kSpeed, {"FLOAT", 32, {0, 0}}}}}},
         {},
         R::kNotSupported},
        {"one of two refuses",
         {{6, {{kSpeed, floatProperty(0)}}}, {7, {{kSpeed, floatProperty(0)}}}},
         {7},
         R::kFailed},
        {"a refusing pointer without the property does not count",
         {{6, {{kSpeed, floatProperty(0)}}}, {7, {}}},
         {7},
         R::kApplied},
    };
    for (const Case& c : cases) {
        FakeXInputDevices devices;
        devices.devices = c.devices;
        devices.refusing = c.refusing;
        EXPECT_EQ(setLibinputSpeed(devices, 0.2), c.speed) << c.name;
    }
}

TEST(LibinputProperties, ProfileChoosesAdaptiveOrFlatInEveryFlag) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> enabled;
        // No value here means the pointer has no such property at all, and then the length of the
        // enabled list alone decides.
        std::optional<std::vector<std::uint32_t>> available;
        bool adaptive;
        R result;
        // For the kNotSupported rows this equals `enabled`: the flags must stay untouched.
        std::vector<std::uint32_t> after;
    };
    // The written list keeps its length and has a single 1: {0, 0, 1} turned adaptive becomes {1,
    // 0, 0}, since leaving the third flag set would enable two profiles at once.
    const Case cases[] = {
        {"off: flat", {1, 0}, std::vector<std::uint32_t>{1, 1}, false, R::kApplied, {0, 1}},
        {"on: adaptive", {0, 1}, std::vector<std::uint32_t>{1, 1}, true, R::kApplied, {1, 0}},
        {"a third profile is switched off",
         {0, 0, 1},
         std::vector<std::uint32_t>{1, 1, 1},
         true,
         R::kApplied,
         {1, 0, 0}},
        {"no list of available profiles", {1, 0}, std::nullopt, false, R::kApplied, {0, 1}},
        {"flat not offered",
         {1, 0},
         std::vector<std::uint32_t>{1, 0},
         false,
         R::kNotSupported,
         {1, 0}},
        {"too short to hold flat", {1}, std::nullopt, false, R::kNotSupported, {1}},
    };
    for (const Case& c : cases) {
        FakeXInputDevices devices;
        devices.devices[6][kProfile] = flags(c.enabled);
        if (c.available) {
            devices.devices[6][kAvailable] = flags(*c.available);
        }
        EXPECT_EQ(setLibinputProfile(devices, c.adaptive), c.result) << c.name;
        EXPECT_EQ(devices.devices[6][kProfile], flags(c.after)) << c.name;
        // Choosing a profile must not create a speed property on a pointer that had none.
        EXPECT_FALSE(devices.devices[6].contains(kSpeed)) << c.name;
    }
}

}  // namespace
}  // namespace varneqz

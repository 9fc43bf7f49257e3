// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/libinput_properties.h"

#include <bit>
#include <functional>

namespace varneqz {

namespace {

// Changes one device property on each pointer that XInputDevices lists. Both public functions give
// changeOnEveryPointer a property name and a function that works out the new value from the
// present one. It then writes that value and folds the outcomes of all pointers into one result. A
// pointer that lacks the property, or whose function returns nothing, is skipped and does not
// count as a failure.
constexpr char kAccelSpeed[] = "libinput Accel Speed";
constexpr char kProfileEnabled[] = "libinput Accel Profile Enabled";
constexpr char kProfilesAvailable[] = "libinput Accel Profiles Available";
// The profile properties list one flag per profile in this order (newer drivers add more).
constexpr std::size_t kAdaptive = 0;
constexpr std::size_t kFlat = 1;

// The new value of a pointer's property, from its present value; nothing when this pointer
// cannot take the setting.
using Change = std::function<std::optional<DeviceProperty>(int device, const DeviceProperty&)>;

HostSettingResult changeOnEveryPointer(XInputDevices& devices, const std::string& name,
                                       const Change& change) {
    bool anyApplied = false;
    bool anyFailed = false;
    for (int device : devices.pointers()) {
        const std::optional<DeviceProperty> present = devices.property(device, name);
        if (!present) {
            continue;
        }
        const std::optional<DeviceProperty> wanted = change(device, *present);
        if (!wanted) {
            continue;
        }
        if (devices.setProperty(device, name, *wanted)) {
            anyApplied = true;
        } else {
            anyFailed = true;
        }
    }
    // One refusal outweighs any success: with one pointer set and another refused, the result is
    // kFailed, and the first pointer keeps its new value.
    if (anyFailed) {
        return HostSettingResult::kFailed;
    }
    return anyApplied ? HostSettingResult::kApplied : HostSettingResult::kNotSupported;
}

}  // namespace

HostSettingResult setLibinputSpeed(XInputDevices& devices, double speed) {
    return changeOnEveryPointer(
        devices, kAccelSpeed,
        [speed](int, const DeviceProperty& present) -> std::optional<DeviceProperty> {
            if (present.type != "FLOAT" || present.format != 32 || present.items.size() != 1) {
                return std::nullopt;
            }
            // The items are 32-bit words, so the float's bits are copied, not its number: 0.5 goes
            // out as 0x3F000000, where a plain conversion would give 0.
            return DeviceProperty{
                "FLOAT", 32, {std::bit_cast<std::uint32_t>(static_cast<float>(speed))}};
        });
}

HostSettingResult setLibinputProfile(XInputDevices& devices, bool adaptive) {
    const std::size_t chosen = adaptive ? kAdaptive : kFlat;
    return changeOnEveryPointer(
        devices, kProfileEnabled,
        [&](int device, const DeviceProperty& present) -> std::optional<DeviceProperty> {
            // At least two flags must be present, so that both kAdaptive and kFlat are valid
            // indexes when one is set below.
            if (present.format != 8 || present.items.size() <= kFlat) {
                return std::nullopt;
            }
            const std::optional<DeviceProperty> available =
                devices.property(device, kProfilesAvailable);
            // A pointer without the availability list is still changed; a list that is too short
            // or holds 0 for the chosen profile rules it out.
            if (available && (available->items.size() <= chosen || available->items[chosen] == 0)) {
                return std::nullopt;
            }
            // Starting from a copy keeps the type and the number of flags: 1, 0, 0 becomes 0, 1, 0
            // for the flat profile.
            DeviceProperty wanted = present;
            std::fill(wanted.items.begin(), wanted.items.end(), 0u);
            wanted.items[chosen] = 1;
            return wanted;
        });
}

}  // namespace varneqz

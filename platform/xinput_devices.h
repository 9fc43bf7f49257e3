// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varneqz {

// A property of an X input device: the name of its type atom ("FLOAT", "INTEGER"), the size
// of one item in bits (8, 16 or 32) and the items, each widened to 32 bits (a FLOAT item
// holds the float's bits).
struct DeviceProperty {
    std::string type;
    int format = 32;
    std::vector<std::uint32_t> items;

    bool operator==(const DeviceProperty&) const = default;
};

// The X server's physical pointers and their properties (XInput 2).
class XInputDevices {
public:
    virtual ~XInputDevices() = default;

    // The ids of the physical pointers (not the server's virtual master pointer).
    virtual std::vector<int> pointers() = 0;
    // The property `name` of device `device`; nothing when the device does not have it.
    virtual std::optional<DeviceProperty> property(int device, const std::string& name) = 0;
    // Replaces the property; false when the server refused it.
    virtual bool setProperty(int device, const std::string& name, const DeviceProperty& value) = 0;
};

}  // namespace varneqz

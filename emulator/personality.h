// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "emulator/bootloader_faults.h"
#include "emulator/mouse_state.h"

namespace varneqz {

class Personality;

// A top-level collection: usage page and usage.
struct CollectionUsage {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
};

// What a personality may ask of the mouse it runs in.
class PersonalityHost {
public:
    virtual ~PersonalityHost() = default;
    virtual MouseState& mouseState() = 0;
    // Call after changing mouseState(), so the change is saved.
    virtual void stateChanged() = 0;
    // Replaces the running personality once the request being handled has been answered:
    // the mouse disappears and comes back with the new personality's ids.
    virtual void restartInto(std::unique_ptr<Personality> next) = 0;
    // The mouse drops off the bus once the request being handled has been answered, as if
    // its cable were pulled, and stays away until plugged in again.
    virtual void vanish() = 0;
    // What a bootloader running in this mouse does wrong; read anew for every request.
    virtual const BootloaderFaults& bootloaderFaults() const = 0;
};

// The firmware the mouse is running: which ids and collections it shows and how it answers
// feature reports. Requests arrive one at a time.
class Personality {
public:
    virtual ~Personality() = default;
    virtual std::uint16_t productId() const = 0;
    // A fixed list: asked for on every request, so it is never built anew.
    virtual std::span<const CollectionUsage> collections() const = 0;
    // `collection` indexes collections(). Both return kOk when the report was taken or
    // filled, else a transport error.
    virtual HidError setFeature(std::size_t collection, std::span<const std::uint8_t> report) = 0;
    virtual HidError getFeature(std::size_t collection, std::span<std::uint8_t> report) = 0;
};

}  // namespace varneqz

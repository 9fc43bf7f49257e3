// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "emulator/virtual_mouse.h"
#include "device/wire_format.h"

// Any requests a host could send, in the socket framing and as reports: the framing decodes
// only what it encodes back to the same bytes, and the virtual mouse keeps a sound state and
// always answers the reply report.
namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varneqz;
    const std::span<const std::uint8_t> input(data, size);
    if (const auto request = decodeWireRequest(input)) {
        const std::vector<std::uint8_t> again = encodeWireRequest(*request);
        check(std::equal(again.begin(), again.end(), input.begin(), input.end()));
    }
    if (const auto reply = decodeWireReply(input)) {
        const std::vector<std::uint8_t> again = encodeWireReply(*reply);
        check(std::equal(again.begin(), again.end(), input.begin(), input.end()));
    }

    // Each request: collection and direction (1 byte), length (1 byte, scaled so both report
    // sizes are reachable), the report.
    // A request that restarts the mouse into its bootloader ends the run: the bootloader has a
    // fuzz target of its own.
    VirtualMouse mouse;
    std::array<std::uint8_t, 1041> buffer;
    std::size_t at = 0;
    while (at + 2 <= size && mouse.normalFirmware() != nullptr) {
        const std::uint8_t kind = data[at];
        const std::size_t length = data[at + 1] < 128 ? data[at + 1] : buffer.size();
        at += 2;
        const std::span<std::uint8_t> report(buffer.data(), length);
        std::fill(report.begin(), report.end(), std::uint8_t{0});
        for (std::size_t i = 0; i < length && at < size; ++i) {
            report[i] = data[at++];
        }
        const std::size_t collection = kind % 4;
        if (kind & 0x80) {
            mouse.getFeature(mouse.generation(), collection, report);
        } else {
            mouse.setFeature(mouse.generation(), collection, report);
        }
        if (mouse.normalFirmware() == nullptr) {
            break;
        }
        const MouseState& state = mouse.state();
        check(state.activeProfile <= 4);
        check(!state.liftOffSaved || (*state.liftOffSaved >= 6 && *state.liftOffSaved <= 31));
        CommandReport reply{0x60};
        check(mouse.getFeature(mouse.generation(), 2, reply) == HidError::kOk && reply[0] == 0x60);
    }
    return 0;
}

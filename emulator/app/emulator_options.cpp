#include "emulator/app/emulator_options.h"

#include <charconv>

namespace varneqz {

namespace {

struct NumberOption {
    const char* name;
    long low;
    long high;
    void (*store)(EmulatorOptions& options, long value);
};

constexpr NumberOption kNumberOptions[] = {
    {"--firmware-version", 0, 65535,
     [](EmulatorOptions& o, long v) { o.state.firmwareVersion = static_cast<std::uint16_t>(v); }},
    // Profiles are numbered 1-5 for people and 0-4 in the mouse.
    {"--active-profile", 1, 5,
     [](EmulatorOptions& o, long v) { o.state.activeProfile = static_cast<std::uint8_t>(v - 1); }},
    {"--surface-quality", 0, 255,
     [](EmulatorOptions& o, long v) { o.state.surfaceQuality = static_cast<std::uint8_t>(v); }},
    {"--restart-delay", 0, 60000,
     [](EmulatorOptions& o, long v) { o.restartDelayMs = static_cast<std::uint32_t>(v); }},
    {"--busy-replies", 0, 10,
     [](EmulatorOptions& o, long v) { o.busyReplies = static_cast<std::size_t>(v); }},
    {"--refuse-sends", 1, 0xFFFFFFFF,
     [](EmulatorOptions& o, long v) { o.refusedSendError = static_cast<HidError>(v); }},
    {"--bootloader-busy", 0, 10,
     [](EmulatorOptions& o, long v) {
         o.bootloaderFaults.notReadyReads = static_cast<std::size_t>(v);
     }},
    {"--corrupt-block", 0, kMaxBlocks - 1,
     [](EmulatorOptions& o, long v) {
         o.bootloaderFaults.corruptBlock = static_cast<std::size_t>(v);
         o.bootloaderFaults.corruptWrites = SIZE_MAX;
     }},
    {"--vanish-at-block", 0, kMaxBlocks - 1,
     [](EmulatorOptions& o, long v) {
         o.bootloaderFaults.vanishAtBlock = static_cast<std::size_t>(v);
     }},
};

constexpr char kStateDirOption[] = "--state-dir";
constexpr char kProtocolOption[] = "--protocol";

std::optional<long> wholeNumber(const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

const NumberOption* numberOption(const std::string& name) {
    for (const NumberOption& option : kNumberOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

// Stores a text option's value; false with `error` set when the value is not one it takes.
bool storeText(EmulatorOptions& options, const std::string& name, const std::string& value,
               std::string& error) {
    if (name == kStateDirOption) {
        options.stateFolder = value;
        return true;
    }
    if (value == "v2" || value == "legacy") {
        options.state.protocolGeneration =
            value == "v2" ? kV2ProtocolGeneration : kLegacyProtocolGeneration;
        return true;
    }
    error = name + ": expected v2 or legacy, got '" + value + "'";
    return false;
}

}  // namespace

std::optional<EmulatorOptions> ParseEmulatorOptions(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    EmulatorOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--version") {
            options.version = true;
            continue;
        }
        if (name == "--bootloader") {
            options.bootloader = true;
            continue;
        }
        const NumberOption* number = numberOption(name);
        if (number == nullptr && name != kStateDirOption && name != kProtocolOption) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (number == nullptr) {
            if (!storeText(options, name, value, error)) {
                return std::nullopt;
            }
            continue;
        }
        const auto parsed = wholeNumber(value, number->low, number->high);
        if (!parsed) {
            error = name + ": expected a whole number " + std::to_string(number->low) + "-" +
                    std::to_string(number->high) + ", got '" + value + "'";
            return std::nullopt;
        }
        number->store(options, *parsed);
    }
    return options;
}

}  // namespace varneqz

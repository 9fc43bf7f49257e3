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
    {"--busy-replies", 0, 10,
     [](EmulatorOptions& o, long v) { o.busyReplies = static_cast<std::size_t>(v); }},
    {"--refuse-sends", 1, 0xFFFFFFFF,
     [](EmulatorOptions& o, long v) { o.refusedSendError = static_cast<std::uint32_t>(v); }},
};

constexpr char kStateDirOption[] = "--state-dir";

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
        const NumberOption* number = numberOption(name);
        if (number == nullptr && name != kStateDirOption) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (number == nullptr) {
            options.stateFolder = value;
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

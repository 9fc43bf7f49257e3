// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/app/emulator_options.h"

#include <charconv>

#include "base/program_info.h"
#include "profile/profile_values.h"

namespace varneqz {

namespace {

// Turns the emulator's command-line arguments into an options structure, or an error text. Number
// options live in a table that gives their name, inclusive range and storing function; the same
// table supplies the option list for the command-line reader, the range check and the numbers in
// the error message. Flags and the two text options are handled by name. The given options are
// stored one by one, and the first bad value ends the parse.
struct NumberOption {
    const char* name;
    long low;
    long high;
    void (*store)(EmulatorOptions& options, long value);
};

// The storing functions cast without checking, so they rely on the range in their row: 65535 is
// the most a 16-bit firmware version holds, and 255 the most a surface-quality byte holds.
// Widening a range means checking its cast.
constexpr NumberOption kNumberOptions[] = {
    {"--firmware-version", 0, 65535,
     [](EmulatorOptions& o, long v) { o.state.firmwareVersion = static_cast<std::uint16_t>(v); }},
    {"--active-profile", kProfileNumbers.minimum, kProfileNumbers.maximum,
     [](EmulatorOptions& o, long v) {
         // The command line counts profiles from the minimum number, the state from 0, so the
         // minimum is stored as 0.
         o.state.activeProfile = static_cast<std::uint8_t>(v - kProfileNumbers.minimum);
     }},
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
         // Block numbers start at 0, hence the upper limit of kMaxBlocks - 1.
         o.bootloaderFaults.corruptBlock = static_cast<std::size_t>(v);
         // The option names only a block, so the count of corrupted writes is set to the largest
         // possible.
         o.bootloaderFaults.corruptWrites = SIZE_MAX;
     }},
    {"--vanish-at-block", 0, kMaxBlocks - 1,
     [](EmulatorOptions& o, long v) {
         o.bootloaderFaults.vanishAtBlock = static_cast<std::size_t>(v);
     }},
};

constexpr char kStateDirOption[] = "--state-dir";
constexpr char kProtocolOption[] = "--protocol";
constexpr char kBootloaderOption[] = "--bootloader";

std::optional<long> wholeNumber(const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared to refuse
    // "12x". Empty text, a leading space or plus sign, and numbers too big for a long are refused
    // as well.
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
    // Null tells store that the option is not a number and belongs to storeText.
    return nullptr;
}

std::vector<OptionSpec> emulatorOptions() {
    std::vector<OptionSpec> options{{std::string(kHelpOption)},
                                    {std::string(kVersionOption)},
                                    {kBootloaderOption},
                                    {kStateDirOption, true},
                                    {kProtocolOption, true}};
    // Table rows are added here by themselves, so a new number option needs only its row.
    for (const NumberOption& option : kNumberOptions) {
        options.push_back({option.name, true});
    }
    return options;
}

// Stores a text option's value; false with `error` set when the value is not one it takes.
bool storeText(EmulatorOptions& options, const std::string& name, const std::string& value,
               std::string& error) {
    if (name == kStateDirOption) {
        options.stateFolder = value;
        return true;
    }
    // Any name but --state-dir is taken as --protocol here, so another text option needs its own
    // branch above.
    if (value == "v2" || value == "legacy") {
        options.state.protocolGeneration =
            value == "v2" ? kV2ProtocolGeneration : kLegacyProtocolGeneration;
        return true;
    }
    error = name + ": expected v2 or legacy, got '" + value + "'";
    return false;
}

// Stores one option as given; false with `error` set when its value is not one it takes.
bool store(EmulatorOptions& options, const GivenOption& given, std::string& error) {
    if (given.name == kHelpOption) {
        options.help = true;
        return true;
    }
    if (given.name == kVersionOption) {
        options.version = true;
        return true;
    }
    if (given.name == kBootloaderOption) {
        options.bootloader = true;
        return true;
    }
    const NumberOption* number = numberOption(given.name);
    if (number == nullptr) {
        return storeText(options, given.name, given.value, error);
    }
    const auto parsed = wholeNumber(given.value, number->low, number->high);
    if (!parsed) {
        // For example, 11 busy replies give "--busy-replies: expected a whole number 0-10, got
        // '11'".
        error = given.name + ": expected a whole number " + std::to_string(number->low) + "-" +
                std::to_string(number->high) + ", got '" + given.value + "'";
        return false;
    }
    number->store(options, *parsed);
    return true;
}

}  // namespace

// Every empty result comes with `error` set; on success `error` is left as it was.
std::optional<EmulatorOptions> ParseEmulatorOptions(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    const CommandLine line = ReadCommandLine(arguments, emulatorOptions());
    if (line.problem) {
        error = ProblemText(*line.problem);
        return std::nullopt;
    }
    if (!line.operands.empty()) {
        error = "unexpected argument '" + line.operands.front() + "'";
        return std::nullopt;
    }
    EmulatorOptions options;
    // Options are stored in the order given, so a later value for the same field replaces an
    // earlier one. Help and version do not end the loop: a bad value after them is still an error.
    for (const GivenOption& given : line.options) {
        if (!store(options, given, error)) {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace varneqz

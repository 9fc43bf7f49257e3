// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/kde_pointer_settings.h"

#include <string>
#include <system_error>

#include "platform/config_file_entry.h"
#include "profile/data_stream.h"

namespace varneqz {

namespace {

// Edits up to two entries in one group of a configuration file: apply picks the values and turns
// the outcome into a report, while write loads the whole text, changes it in memory and saves it
// once.
constexpr char kGroup[] = "KDE";

}  // namespace

KdePointerSettings::KdePointerSettings(std::filesystem::path kdeglobals)
    : file_(std::move(kdeglobals)) {}

HostPointerReport KdePointerSettings::apply(const HostPointerValues& values) {
    // A page per step is a marker and not a line count, so it must not reach the file as a number.
    const bool wheel = values.wheelLines && *values.wheelLines != kWheelScrollPage;
    const HostSettingResult result =
        write(values.doubleClickMs, wheel ? values.wheelLines : std::nullopt)
            ? HostSettingResult::kApplied
            : HostSettingResult::kFailed;
    HostPointerReport report;
    report.doubleClick = result;
    // Both entries go out in one save and so share one result. Fields not set here keep the
    // report's defaults.
    if (wheel) {
        report.wheelLines = result;
    }
    return report;
}

bool KdePointerSettings::write(int doubleClickMs, std::optional<std::uint32_t> wheelLines) const {
    std::error_code error;
    DataStream stream;
    // A missing file is an empty one; a file that is there but cannot be read is not
    // replaced, so nothing in it is lost.
    if (std::filesystem::exists(file_, error) && !stream.LoadFile(file_)) {
        return false;
    }
    std::string text(reinterpret_cast<const char*>(stream.data()),
                     static_cast<std::size_t>(stream.length()));
    text = withConfigEntry(text, kGroup, "DoubleClickInterval", std::to_string(doubleClickMs));
    // Without a line count, the WheelScrollLines entry already in the file stays as it is.
    if (wheelLines) {
        text = withConfigEntry(text, kGroup, "WheelScrollLines", std::to_string(*wheelLines));
    }
    stream.Assign(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return static_cast<bool>(stream.SaveFile(file_));
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/device_commands.h"

#include <QString>

#include "cli/command.h"
#include "cli/support/device_ids.h"
#include "cli/support/device_session.h"
#include "cli/support/json_writer.h"
#include "cli/support/output.h"
#include "cli/support/profile_numbers.h"
#include "device/device_protocol.h"

namespace varneqz::cli {

namespace {

// Whether the arguments ask for JSON; false with a usage error in `exitCode` when they hold
// anything else.
bool jsonRequested(const CommandArguments& arguments, int& exitCode) {
    if (!arguments.operands().isEmpty()) {
        exitCode =
            UsageError(QStringLiteral("unexpected argument '%1'").arg(arguments.operands()[0]));
        return false;
    }
    // Callers must test exitCode before they use the result, since false stands both for plain
    // text output and for a usage error.
    exitCode = 0;
    return arguments.has(QStringLiteral("--json"));
}

int listDevices(const CommandArguments& arguments) {
    int exitCode = 0;
    const bool json = jsonRequested(arguments, exitCode);
    if (exitCode != 0) {
        return exitCode;
    }
    DeviceSession session;
    // Collected before anything is opened, so the list also holds interfaces that the link does
    // not choose or cannot open.
    std::vector<HidInterfaceInfo> mouse;
    for (const HidInterfaceInfo& info : session.backend().enumerate()) {
        if (IsMouseInterface(info)) {
            mouse.push_back(info);
        }
    }
    // Ends the command for --json as well: the reason is reported and no empty JSON list is
    // printed.
    if (mouse.empty()) {
        return Fail(session.missingMouseText());
    }
    // Opened just to learn which interface the link picks, for the mark in the list. A failure
    // does not stop the listing; it leaves each entry unmarked and is explained below the table.
    const bool opened = session.link().open_device();
    if (json) {
        JsonWriter out;
        out.beginObject().key("interfaces").beginArray();
        for (const HidInterfaceInfo& info : mouse) {
            out.beginObject();
            out.key("vendorId").value(HexId(info.vendorId));
            out.key("productId").value(HexId(info.productId));
            out.key("usagePage").value(HexId(info.usagePage));
            out.key("usage").value(HexId(info.usage));
            out.key("path").value(info.path);
            // The path of the link counts only after a successful open; otherwise "opened" is
            // false for each interface.
            out.key("opened").boolean(opened && info.path == session.link().devicePath());
            out.endObject();
        }
        out.endArray().endObject();
        PrintLine(out.text());
        return 0;
    }
    PrintLine("  VID:PID    PAGE:USAGE  PATH");
    for (const HidInterfaceInfo& info : mouse) {
        const bool chosen = opened && info.path == session.link().devicePath();
        // Both markers are two characters wide, which keeps the columns under the header line,
        // itself indented by two.
        PrintLine(std::string(chosen ? "* " : "  ") + DeviceIdText(info.vendorId, info.productId) +
                  "  " + DeviceIdText(info.usagePage, info.usage) + "  " + info.path);
    }
    // The table is already printed here, and this explains its marks or why there are none. Just
    // the bootloader case sets the exit code through failMouseMissing; the other cases end with 0,
    // because the listing itself worked.
    if (opened) {
        PrintLine("* the interface the programs open");
    } else if (session.bootloaderPresent()) {
        return session.failMouseMissing();
    } else if (!session.link().refusedPath().empty()) {
        PrintLine(session.missingMouseText().toStdString());
    } else {
        PrintLine("No interface of the mouse in normal operation could be opened.");
    }
    return 0;
}

int showInfo(const CommandArguments& arguments) {
    int exitCode = 0;
    const bool json = jsonRequested(arguments, exitCode);
    if (exitCode != 0) {
        return exitCode;
    }
    DeviceSession session;
    if (!session.openMouse()) {
        return 1;
    }
    // Both values are read before anything is printed, so a mouse that answers the first question
    // and not the second leaves no half-finished output.
    std::uint16_t version = 0;
    if (get_firmware_version(session.link(), version) != DeviceStatus::kSuccess) {
        return session.fail(QStringLiteral("the mouse did not report its firmware version"));
    }
    std::uint8_t profile = 0;
    if (get_active_profile(session.link(), profile) != DeviceStatus::kSuccess) {
        return session.fail(QStringLiteral("the mouse did not report its active profile"));
    }
    if (json) {
        JsonWriter out;
        out.beginObject();
        out.key("version").value(std::int64_t{version});
        out.key("versionText").value(FormatFirmwareVersion(version));
        // The mouse counts profiles from 0 and the output from the minimum, so with a minimum of 1
        // an index of 4 is written as 5. Both output forms must add it, or they would disagree.
        out.key("activeProfile").value(std::int64_t{profile} + kProfileNumbers.minimum);
        out.endObject();
        PrintLine(out.text());
        return 0;
    }
    PrintLine("Firmware version: " + FormatFirmwareVersion(version));
    PrintLine("Active profile: " + std::to_string(profile + kProfileNumbers.minimum));
    return 0;
}

int selectProfile(const CommandArguments& arguments) {
    // The operand is looked at only when there is exactly one, since an empty list has no element
    // 0. A wrong count and a bad number both end up without a value and share the usage error.
    const std::optional<std::uint8_t> index =
        arguments.operands().size() == 1 ? ProfileIndex(arguments.operands()[0]) : std::nullopt;
    if (!index) {
        return UsageError(QStringLiteral("expects one profile number N, ") + ProfileNumbersText());
    }
    const int profile = *index + kProfileNumbers.minimum;
    DeviceSession session;
    if (!session.openMouse()) {
        return 1;
    }
    // The mouse gets the index counted from 0, the messages the number the user typed: with a
    // minimum of 1, "select 3" sends 2 and reports profile 3.
    if (select_profile(session.link(), *index) != DeviceStatus::kSuccess) {
        return session.fail(QStringLiteral("selecting profile %1 failed").arg(profile));
    }
    PrintLine("Profile " + std::to_string(profile) + " is active.");
    return 0;
}

const RegisterCommand kDevices(
    {{"devices"}, "[--json]", "list the interfaces of the mouse (real and virtual)", listDevices});
const RegisterCommand kInfo(
    {{"info"}, "[--json]", "show the mouse's firmware version and active profile", showInfo});
const RegisterCommand kSelect(
    {{"select"}, "N", "make profile N (1-5) the mouse's active profile", selectProfile});

}  // namespace

}  // namespace varneqz::cli

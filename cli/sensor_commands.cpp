// SPDX-License-Identifier: GPL-2.0-or-later
#include <unistd.h>

#include <QString>
#include <cstdio>

#include "cli/command.h"
#include "cli/support/device_session.h"
#include "cli/support/output.h"
#include "device/device_commands.h"
#include "device/sensor_values.h"

namespace varneqz::cli {

namespace {

// Tries out or stores the mouse's lift-off distance, and runs its surface analysis. Both commands
// check their arguments before a DeviceSession opens the mouse, so a usage error does not reach
// the device, and then send their requests over session.link(). The analysis is started, left
// running for the chosen time on the session's clock and read once at the end.
constexpr int kDefaultAnalysisSeconds = 10;

int liftOff(const CommandArguments& arguments) {
    const QStringList& operands = arguments.operands();
    bool ok = false;
    // Any count of operands other than two leaves ok false, so operands[1] is read only when it
    // exists.
    const int requested = operands.size() == 2 ? operands[1].toInt(&ok) : 0;
    const bool save = operands.value(0) == QLatin1String("save");
    // The order matters: operands[0] is reached only when ok is true, which means there are two
    // operands.
    if (!ok || (!save && operands[0] != QLatin1String("test"))) {
        return UsageError(
            QStringLiteral("expects test or save and a distance V (limited to 6-31)"));
    }
    // A distance outside the range is limited, not refused. A request for 40 is sent as 31, and
    // the closing message says so.
    const std::uint8_t value = LiftOffDeviceValue(requested);
    DeviceSession session;
    if (!session.openMouse()) {
        return 1;
    }
    const DeviceStatus status = save ? save_lift_off_distance(session.link(), value)
                                     : test_lift_off_distance(session.link(), value);
    if (status != DeviceStatus::kSuccess) {
        return session.fail(
            QString::fromUtf16(save ? kSaveLiftOffFailedText : kTestLiftOffFailedText));
    }
    std::string line =
        "Lift-off distance " + std::to_string(value) + (save ? " saved" : " on trial");
    if (value != requested) {
        line += " (" + std::to_string(requested) + " limited to 6-31)";
    }
    PrintLine(line + ".");
    return 0;
}

int analyseSurface(const CommandArguments& arguments) {
    const QString secondsText = arguments.value(QStringLiteral("--seconds"));
    // Starts as true because toInt, which sets it, runs only when --seconds was given.
    bool ok = true;
    const int seconds = secondsText.isNull() ? kDefaultAnalysisSeconds : secondsText.toInt(&ok);
    if (!ok || seconds < 0 || seconds > 600 || !arguments.operands().isEmpty()) {
        return UsageError(
            QStringLiteral("--seconds takes a measuring time of 0-600 seconds (default 10)"));
    }
    DeviceSession session;
    if (!session.openMouse()) {
        return 1;
    }
    // Like the sensor page: the start's status is not used, the value read at the end is.
    start_surface_analysis(session.link());
    // The countdown redraws one line with carriage returns, which only a terminal shows properly.
    // It goes to standard error, so standard output carries just the result.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    std::fprintf(stderr, "Measuring the surface: keep the mouse on it for %d s.\n", seconds);
    // With 0 seconds there is no wait, and the value is read right after the start.
    for (int left = seconds; left > 0; --left) {
        if (terminal) {
            std::fprintf(stderr, "\r%3d s left", left);
        }
        session.clock().sleepMs(1000);
    }
    if (terminal && seconds > 0) {
        std::fputs("\r           \r", stderr);
    }
    std::uint8_t value = 0;
    if (get_surface_quality(session.link(), value) != DeviceStatus::kSuccess) {
        return session.fail(QStringLiteral("the mouse did not report a surface quality"));
    }
    PrintLine("Surface quality: " + std::to_string(value) + " (level " +
              std::to_string(SurfaceQualityLevel(value)) + " of 10)");
    return 0;
}

const RegisterCommand kLiftOff({{"lift-off"},
                                "test|save V",
                                "try out or store the lift-off distance V (6-31) in the mouse",
                                liftOff});
const RegisterCommand kSurface({{"surface"},
                                "[--seconds S]",
                                "run a surface analysis and show its value and level 0-10",
                                analyseSurface});

}  // namespace

}  // namespace varneqz::cli

// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "device/device_link.h"
#include "device/profile_upload.h"
#include "platform/composite_hid_backend.h"
#include "tests/device_e2e/emulator_process.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

constexpr int kRuns = 5;
// What the protocol itself makes Apply wait: two 60 ms blocks per profile and the 1500 ms
// of the selection. The virtual mouse answers at once, so no poll waits are added.
constexpr double kMandatedMs = 5 * 2 * 60 + 1500;

// Apply of five profiles against varneqz-emu on the real clock, the way varneqz-cli apply
// does it (discovery through the system's backends included), compared with the waits the
// protocol mandates. The goal is at most 1.05.
TEST(ApplyBenchmark, WallTimeOverMandatedWaits) {
    TempFolder runtime;
    ::chmod(runtime.path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    EmulatorProcess emu(VARNEQZ_EMU, runtime.path(), {});
    ASSERT_TRUE(emu.waitUntilServing());

    std::vector<ProfileRecord> profiles;
    for (std::uint8_t slot = 0; slot < 5; ++slot) {
        ProfileRecord record = CreateDefaultProfile();
        record.slotIndex = slot;
        record.buttons[0] = {0, kFunctionMacro, 16, 0};
        record.macros[0] = ProfileMacro{u"m", 16, std::vector<CMacroEvent>(30, {1, 0x41, 1, 5})};
        profiles.push_back(record);
    }

    const auto backend = CreateSystemHidBackend();
    SteadyClock clock;
    std::vector<double> ratios;
    for (int run = 0; run < kRuns; ++run) {
        DeviceLink link(*backend, clock);
        const auto start = std::chrono::steady_clock::now();
        const ApplyResult result = ApplyProfiles(link, profiles, 0);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(result.mouseFound);
        ASSERT_EQ(result.selection, DeviceStatus::kSuccess);
        ratios.push_back(took.count() / kMandatedMs);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf(
        "apply of 5 profiles: wall time / mandated waits (%.0f ms) = %.4f median, "
        "%.4f best, %.4f worst over %d runs (goal <= 1.05)\n",
        kMandatedMs, median, ratios.front(), ratios.back(), kRuns);
    RecordProperty("apply_ratio_median", std::to_string(median));
    // Below 1 a mandated wait was skipped.
    EXPECT_GE(ratios.front(), 1.0);
    EXPECT_EQ(emu.stop(), 0);
}

}  // namespace
}  // namespace varneqz

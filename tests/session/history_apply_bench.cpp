// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "base/clock.h"
#include "device/device_link.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_backend.h"
#include "macro/macro_file.h"
#include "profile/folders.h"
#include "profile/program_profile_file.h"
#include "session/configuration_session.h"
#include "tests/session/recording_host_settings.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using Clocked = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kMacros = 20;

double millisecondsSince(Clocked::time_point start) {
    return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
}

// Apply as the window runs it, which keeps the files it replaces in the history first,
// against a yardstick measured in the same run: Apply's own steps without the history (the
// library saved, the five profiles saved, the five images and the selection sent). Both on
// the real clock against the virtual mouse, with a library of 20 macros, and something
// changed before each run so that every Apply adds an entry. The goal is at most 1.02.
TEST(HistoryApplyBenchmark, ApplyWithHistoryOverApplyWithout) {
    TempFolder config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    SteadyClock clock;
    VirtualMouse mouse({}, &clock);
    VirtualMouseBackend backend(mouse);
    DeviceLink link(backend, clock);
    RecordingHostSettings host;
    ConfigurationSession session(link, host);
    for (int id = 16; id < 16 + kMacros; ++id) {
        session.macroLibrary().SelectMacro(id,
                                           u"Macro " + std::u16string(1, char16_t(u'A' + id % 26)));
        for (int event = 0; event < 40; ++event) {
            session.macroLibrary().InsertEvent(1, 0x41, static_cast<std::uint8_t>(event % 2), 5,
                                               false);
        }
    }
    session.applyAll();

    std::vector<double> ratios;
    for (int run = 0; run < kRuns; ++run) {
        const std::u16string runName = u"Run " + std::u16string(1, char16_t(u'0' + run));
        session.profiles()[0].name = runName;
        const auto withStart = Clocked::now();
        session.applyAll();
        const double with = millisecondsSince(withStart);

        session.profiles()[1].name = runName;
        const auto withoutStart = Clocked::now();
        session.macroLibrary().SaveMacroLibrary();
        for (const ProfileRecord& record : session.profiles()) {
            SaveProgramProfile(record);
        }
        const ApplyResult result = ApplyProfiles(link, session.profiles(), 0);
        const double without = millisecondsSince(withoutStart);
        ASSERT_TRUE(result.mouseFound);
        ratios.push_back(with / without);
        std::printf("run %d: Apply with history %.1f ms, without %.1f ms\n", run, with, without);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf(
        "Apply with history / without = %.4f median, %.4f best, %.4f worst over %d runs "
        "(goal <= 1.02); history entries: %zu\n",
        median, ratios.front(), ratios.back(), kRuns, session.history().entries().size());
    RecordProperty("history_apply_ratio_median", std::to_string(median));
    EXPECT_GE(session.history().entries().size(), static_cast<std::size_t>(kRuns));
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace varneqz

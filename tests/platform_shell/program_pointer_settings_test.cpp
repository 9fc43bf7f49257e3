// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/program_pointer_settings.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>
#include <sstream>

#include "platform/host_pointer_settings.h"
#include "tests/session/recording_host_settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

using R = HostSettingResult;

// A desktop that supports nothing.
class BareDesktop final : public HostPointerSettings {
public:
    // A report with no field filled in; the notes test below expects it to read as not supported.
    HostPointerReport apply(const HostPointerValues&) override { return {}; }
};

TEST(ProgramPointerSettings, TheDesktopGetsTheValuesAndTheProgramFollows) {
    auto desktop = std::make_unique<RecordingHostSettings>();
    // Taken before the move: the pointer changes hands but the object stays where it is, so the
    // reference holds as long as `settings` lives.
    RecordingHostSettings& recorded = *desktop;
    std::ostringstream notes;
    ProgramPointerSettings settings(std::move(desktop), notes);

    // The first value is the double-click time in milliseconds and the third the wheel lines;
    // these two are also what the program's own style hints must show afterwards.
    const HostPointerReport report = settings.apply({321, 14, 7u, 2});
    EXPECT_EQ(recorded.applied, (std::vector<HostPointerValues>{{321, 14, 7u, 2}}));
    EXPECT_EQ(report.speed, R::kApplied);
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 321);
    EXPECT_EQ(QGuiApplication::styleHints()->wheelScrollLines(), 7);
    EXPECT_EQ(notes.str(), "");

    // Scrolling a page per step or leaving the wheel alone keeps the program's lines.
    settings.apply({400, 14, kWheelScrollPage, 0});
    // No wheel value at all, where the call before asked for a page. Neither is a number of lines,
    // so the 7 from the first call stays while the double-click time moves on to 500.
    settings.apply({500, 14, std::nullopt, 0});
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 500);
    EXPECT_EQ(QGuiApplication::styleHints()->wheelScrollLines(), 7);
}

// The second call fails in the same way but adds no text. The wheel is missing from the notes
// because no value was asked for it, so nothing failed to take.
TEST(ProgramPointerSettings, WhatDidNotTakeIsNotedOncePerRun) {
    std::ostringstream notes;
    ProgramPointerSettings settings(std::make_unique<BareDesktop>(), notes);
    settings.apply({600, 10, std::nullopt, 0});
    settings.apply({600, 10, std::nullopt, 0});
    EXPECT_EQ(notes.str(),
              "varneqz: host pointer setting \"double-click time\": not supported on this desktop\n"
              "varneqz: host pointer setting \"pointer speed\": not supported on this desktop\n"
              "varneqz: host pointer setting \"pointer acceleration\": not supported on this "
              "desktop\n");
}

// The environment variables of a test, restored afterwards.
class ScopedEnvironment {
public:
    void set(const char* name, const std::string& value) {
        // Only the first call for a name saves the old value; a second one would otherwise save
        // the test's own value and restore that.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // The text is copied, since the pointer from getenv may not survive the setenv below.
            // An empty optional records that the variable was not set.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is removed again, not set to "", as programs can tell the two
    // apart.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(CreateHostPointerSettings, KdeSettingsGoToKdeglobals) {
    TempFolder config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", config.path().string());
    environment.set("XDG_CURRENT_DESKTOP", "KDE");
    // The variables have to be set before this call, as the desktop is chosen from them and the
    // file lands in the test's folder instead of the user's configuration.
    const HostPointerReport report = createHostPointerSettings()->apply({450, 10, 9u, 1});
    // The whole file is compared, so an extra key, for the speed or the acceleration say, would
    // fail here too.
    EXPECT_EQ(readWholeFile(config.path() / "kdeglobals"),
              "[KDE]\nDoubleClickInterval=450\nWheelScrollLines=9\n");
    EXPECT_EQ(report.doubleClick, R::kApplied);
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 450);
}

TEST(CreateHostPointerSettings, AnUnknownDesktopOffX11SupportsNothingButTheProgramFollows) {
    TempFolder config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", config.path().string());
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    // The tests run on Qt's offscreen platform, not on X11.
    const HostPointerReport report = createHostPointerSettings()->apply({700, 10, 4u, 1});
    EXPECT_EQ(report.doubleClick, R::kNotSupported);
    EXPECT_EQ(report.speed, R::kNotSupported);
    EXPECT_EQ(report.wheelLines, R::kNotSupported);
    EXPECT_EQ(report.acceleration, R::kNotSupported);
    // An unsupported desktop must leave no file behind, yet the program's own hints still take the
    // 700 and the 4.
    EXPECT_TRUE(config.entries().empty());
    EXPECT_EQ(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 700);
    EXPECT_EQ(QGuiApplication::styleHints()->wheelScrollLines(), 4);
}

}  // namespace
}  // namespace varneqz

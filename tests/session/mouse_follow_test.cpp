// SPDX-License-Identifier: GPL-2.0-or-later
// The window's poll of the mouse's active profile and its watch of the mouse coming and
// going, as rules of the session: what is asked, followed and shown, without a window.
#include <gtest/gtest.h>

#include <functional>

#include "device/device_commands.h"
#include "session/configuration_session.h"
#include "session/mouse_presence.h"
#include "tests/session/session_fixture.h"

namespace varneqz {
namespace {

// The mouse's own profile button: the mouse makes `slot` its active profile.
void mouseSelects(SessionFixture& f, std::uint8_t slot) {
    ASSERT_TRUE(f.session().link().isOpen() || f.session().link().open_device());
    ASSERT_EQ(select_profile(f.session().link(), slot), DeviceStatus::kSuccess);
}

TEST(ActiveProfilePoll, FollowsTheMouseOnlyWhenItsReportChanges) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    mouseSelects(f, 3);
    f.mousePage.value = 8;

    EXPECT_TRUE(session.followActiveProfile(true));
    EXPECT_EQ(session.currentIndex(), 3u);
    // As if its button was clicked: the outgoing profile keeps the page's edit.
    EXPECT_EQ(session.profiles()[0].reportRate, 8);
    EXPECT_EQ(f.host.applied.size(), 1u);

    // The same report again: nothing, even after the user chose another profile.
    session.selectProfile(1);
    EXPECT_FALSE(session.followActiveProfile(true));
    EXPECT_EQ(session.currentIndex(), 1u);
    EXPECT_EQ(f.host.applied.size(), 1u);

    // A new report counts even when it names the current profile.
    mouseSelects(f, 1);
    EXPECT_TRUE(session.followActiveProfile(true));
    EXPECT_EQ(session.currentIndex(), 1u);
    EXPECT_EQ(f.host.applied.size(), 2u);
}

TEST(ActiveProfilePoll, WhichProfileFollowsTheReportedSlot) {
    struct Case {
        const char* name;
        std::function<void(ConfigurationSession&)> arrange;
        std::size_t current;
    };
    const Case cases[] = {
        {"a disabled profile too", [](ConfigurationSession& s) { s.toggleEnabled(2); }, 2},
        {"the first of two that keep the slot",
         [](ConfigurationSession& s) { s.profiles()[1].slotIndex = 2; }, 1},
        {"none keeps the slot: the current one stays",
         [](ConfigurationSession& s) { s.profiles()[2].slotIndex = 4; }, 0},
    };
    for (const Case& c : cases) {
        SessionFixture f;
        c.arrange(f.session());
        mouseSelects(f, 2);
        EXPECT_TRUE(f.session().followActiveProfile(true)) << c.name;
        EXPECT_EQ(f.session().currentIndex(), c.current) << c.name;
        // The host settings follow the report in every case.
        EXPECT_EQ(f.host.applied.size(), 1u) << c.name;
    }
}

TEST(ActiveProfilePoll, AsksNothingUnlessTheWindowIsInFrontWithTheMouseOpenAndIdle) {
    struct Case {
        const char* name;
        bool windowInFront;
        std::function<void(SessionFixture&)> arrange;
        // Whether the mouse is asked at all.
        bool asked;
    };
    const Case cases[] = {
        {"the window is hidden or behind another", false, [](SessionFixture&) {}, false},
        {"no handle open", true, [](SessionFixture& f) { f.session().link().closeDevice(); },
         false},
        {"an Apply runs", true, [](SessionFixture& f) { f.session().beginApply(); }, false},
        {"the query fails", true,
         [](SessionFixture& f) { f.device.mouse.refuseSends(HidError::kGeneralFailure, 1); }, true},
    };
    for (const Case& c : cases) {
        SessionFixture f;
        mouseSelects(f, 2);
        c.arrange(f);
        const std::size_t before = f.device.mouse.log().size();
        const std::size_t applied = f.host.applied.size();

        EXPECT_FALSE(f.session().followActiveProfile(c.windowInFront)) << c.name;

        EXPECT_EQ(f.session().currentIndex(), 0u) << c.name;
        EXPECT_EQ(f.host.applied.size(), applied) << c.name;
        EXPECT_EQ(f.device.mouse.log().size() > before, c.asked) << c.name;
    }
}

TEST(MousePresence, WhatAnArrivalShows) {
    struct Case {
        const char* name;
        std::function<void(SessionFixture&)> arrange;
        std::optional<std::u16string> shown;
        bool open;
    };
    const Case cases[] = {
        {"the mouse answers its version", [](SessionFixture&) {}, u"1.22", true},
        {"the mouse does not answer its version",
         [](SessionFixture& f) { f.device.mouse.refuseSends(HidError::kGeneralFailure, 1); },
         u"-.--", true},
        {"the mouse cannot be found", [](SessionFixture& f) { f.device.mouse.unplug(); },
         std::nullopt, false},
    };
    for (const Case& c : cases) {
        SessionFixture f;
        MousePresence presence(f.session());
        c.arrange(f);
        EXPECT_EQ(presence.arrived(), c.shown) << c.name;
        EXPECT_EQ(f.session().link().isOpen(), c.open) << c.name;
    }
}

TEST(MousePresence, RemovalClosesTheLinkAndShowsNoVersion) {
    SessionFixture f;
    MousePresence presence(f.session());
    ASSERT_TRUE(f.session().link().discoverIfAbsent());
    f.device.mouse.unplug();

    EXPECT_EQ(presence.removed(), u"-.--");
    EXPECT_FALSE(f.session().link().isOpen());
}

TEST(MousePresence, AnApplyKeepsItsLinkAndAnArrivalWaitsForItsEnd) {
    SessionFixture f;
    MousePresence presence(f.session());
    ASSERT_TRUE(f.session().link().discoverIfAbsent());
    const ApplyReport report = f.session().beginApply();

    EXPECT_EQ(presence.removed(), u"-.--");
    EXPECT_TRUE(f.session().link().isOpen());
    EXPECT_EQ(presence.arrived(), std::nullopt);

    f.session().finishApply(report);
    EXPECT_EQ(presence.applyEnded(), u"1.22");
    // Only an arrival that waited is looked at again.
    EXPECT_EQ(presence.applyEnded(), std::nullopt);
}

}  // namespace
}  // namespace varneqz

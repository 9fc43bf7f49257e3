// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_pointer_mapping.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Pins the mappings from the program's pointer settings to the host's: which desktop's settings
// apply, which libinput speed a mouse speed becomes, and which core acceleration belongs to each
// level.
TEST(HostPointerMapping, DesktopChosenByCurrentDesktopThenByX11) {
    using D = PointerSettingsDesktop;
    struct Case {
        const char* currentDesktop;
        bool onX11;
        D expected;
    };
    // Names between the colons are compared whole, so "GNOMEISH:KDEX" holds no known desktop. The
    // X11 flag matters only when no name is known: XFCE gives kX11 with it and kNone without.
    const Case cases[] = {
        {"GNOME", false, D::kGnome},
        {"ubuntu:GNOME", true, D::kGnome},
        {"Unity", false, D::kGnome},
        {"Budgie:GNOME", false, D::kGnome},
        {"Pantheon", false, D::kGnome},
        {"GNOME-Flashback:GNOME", true, D::kGnome},
        {"KDE", true, D::kKde},
        {"KDE", false, D::kKde},
        // The first desktop in the list that we know wins.
        {"KDE:GNOME", false, D::kKde},
        {"XFCE", true, D::kX11},
        {"XFCE", false, D::kNone},
        {"", true, D::kX11},
        {"", false, D::kNone},
        {"GNOMEISH:KDEX", false, D::kNone},
        {"::", true, D::kX11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointerSettingsDesktop(c.currentDesktop, c.onX11), c.expected)
            << '"' << c.currentDesktop << "\" onX11=" << c.onX11;
    }
}

TEST(HostPointerMapping, LibinputSpeedFromThePointerSpeed) {
    struct Case {
        int mouseSpeed;
        double expected;
    };
    // mouseSpeed is twice the sensor page's pointer speed 1-10.
    for (const Case& c : {Case{2, -0.8}, Case{10, 0.0}, Case{12, 0.2}, Case{20, 1.0}}) {
        // The values follow (mouseSpeed - 10) / 10: 2 gives -0.8 and 20 gives 1.0.
        EXPECT_DOUBLE_EQ(libinputSpeed(c.mouseSpeed), c.expected) << c.mouseSpeed;
    }
}

TEST(HostPointerMapping, CoreAccelerationPerLevel) {
    struct Case {
        int level;
        CorePointerAcceleration expected;
    };
    const Case cases[] = {
        {0, {1, 1, 0}},
        {1, {2, 1, 10}},
        {2, {2, 1, 6}},
        {3, {4, 1, 4}},
    };
    for (const Case& c : cases) {
        // Compares the whole struct; levels 1 and 2 differ only in its last number, 10 against 6.
        EXPECT_EQ(corePointerAcceleration(c.level), c.expected) << c.level;
    }
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/system_tray_icon.h"

namespace varneqz {
namespace {

TEST(SystemTrayIcon, CarriesTheTipAndTheTrayPicture) {
    SystemTrayIcon tray;
    // The Qt icon is reached as a child object of the tray, so it has to stay parented to it for
    // these tests to find it.
    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("VARNE QZ Optical Gaming Mouse"));
    EXPECT_FALSE(icon->icon().isNull());
}

TEST(SystemTrayIcon, ReportsDoubleClickContextAndSingleClick) {
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        int doubleClicks;
        int contexts;
        int triggers;
    };
    // Each reason raises at most one of the three signals; a middle click and an unknown reason
    // raise none.
    const Case cases[] = {
        {QSystemTrayIcon::DoubleClick, 1, 0, 0}, {QSystemTrayIcon::Context, 0, 1, 0},
        {QSystemTrayIcon::Trigger, 0, 0, 1},     {QSystemTrayIcon::MiddleClick, 0, 0, 0},
        {QSystemTrayIcon::Unknown, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new tray and new spies for each case, so the counts start at zero.
        SystemTrayIcon tray;
        QSignalSpy doubleClicked(&tray, &TrayIcon::doubleClicked);
        QSignalSpy contextRequested(&tray, &TrayIcon::contextRequested);
        QSignalSpy triggered(&tray, &TrayIcon::triggered);
        // Qt's signal is emitted by hand, which needs no real system tray; the spies have counted
        // by the next line.
        emit tray.findChild<QSystemTrayIcon*>()->activated(c.reason);
        EXPECT_EQ(doubleClicked.size(), c.doubleClicks) << c.reason;
        EXPECT_EQ(contextRequested.size(), c.contexts) << c.reason;
        EXPECT_EQ(triggered.size(), c.triggers) << c.reason;
    }
}

}  // namespace
}  // namespace varneqz

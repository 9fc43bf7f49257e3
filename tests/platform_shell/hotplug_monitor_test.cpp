// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "platform/device_change.h"
#include "platform/socket_folder_watch.h"
#include "platform/system_hotplug_monitor.h"
#include "tests/platform/served_mouse.h"

namespace varneqz {
namespace {

// The paths a spy saw that lie in `folder` (a real udev may report devices of the host too).
std::vector<std::string> pathsIn(const QSignalSpy& spy, const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    // Each recorded signal is a list of its arguments, of which the first is the path.
    for (const QList<QVariant>& call : spy) {
        const std::filesystem::path path = call.at(0).toString().toStdString();
        if (path.parent_path() == folder) {
            paths.push_back(path.string());
        }
    }
    // Sorted so that the order in which the signals came does not matter to the comparison.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Takes every entry of the folder without a filter, so it suits a folder that holds nothing but
// sockets. Sorted like pathsIn, so that the two results can be compared directly.
std::vector<std::string> socketsIn(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(SystemHotplugMonitor, ReportsTheVirtualMouseComingAndGoing) {
    ServedMouse served;
    SystemHotplugMonitor monitor;
    ASSERT_TRUE(monitor.start());
    // The spies are attached before the mouse is served; signals emitted earlier would not be
    // recorded.
    QSignalSpy arrived(&monitor, &HotplugMonitor::deviceArrived);
    QSignalSpy removed(&monitor, &HotplugMonitor::deviceRemoved);

    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    const std::vector<std::string> sockets = socketsIn(served.folder());
    ASSERT_FALSE(sockets.empty());
    // qWaitFor keeps processing events while it polls, so notices can be delivered. It ends once
    // every socket has been reported, or fails at its timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pathsIn(arrived, served.folder()) == sockets; }))
        << arrived.size() << " arrivals";
    for (const std::string& socket : sockets) {
        // Ties the two halves together: the reported paths must also pass the filter that picks
        // out the mouse.
        EXPECT_TRUE(concernsMouse(socket)) << socket;
    }
    EXPECT_TRUE(pathsIn(removed, served.folder()).empty());

    served.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pathsIn(removed, served.folder()) == sockets; }))
        << removed.size() << " removals";
}

TEST(SocketFolderWatch, CreatesTheFolderAndReportsOnlyNewSockets) {
    ScopedRuntimeFolder runtime;
    // Only the path is built here; start() has to create the folder itself.
    const std::filesystem::path folder = runtime.path() / "varneqz" / "virtual";
    SocketFolderWatch watch;
    ASSERT_TRUE(watch.start());
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    QSignalSpy arrived(&watch, &SocketFolderWatch::arrived);
    QSignalSpy removed(&watch, &SocketFolderWatch::removed);

    std::ofstream(folder / "notes.txt") << "x";
    // An empty regular file is enough to count as an arrival, so the watch goes by the name and
    // not by the file type. notes.txt must stay unreported.
    std::ofstream(folder / "3E5A-2C40-FF01-0002.sock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.isEmpty(); }));
    // Let any further change notice arrive.
    QTest::qWait(100);
    EXPECT_EQ(pathsIn(arrived, folder),
              std::vector<std::string>{(folder / "3E5A-2C40-FF01-0002.sock").string()});

    // Removed before the socket file, so that a wrong report for it has the chance to be recorded
    // by the time the waits below end.
    std::filesystem::remove(folder / "notes.txt");
    std::filesystem::remove(folder / "3E5A-2C40-FF01-0002.sock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !removed.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(pathsIn(removed, folder),
              std::vector<std::string>{(folder / "3E5A-2C40-FF01-0002.sock").string()});
    // Removals must not be signalled as arrivals too, so the count is still that of the one file
    // created above.
    EXPECT_EQ(arrived.size(), 1);
}

TEST(SocketFolderWatch, SocketsThereBeforeTheStartAreNotArrivals) {
    ScopedRuntimeFolder runtime;
    std::string error;
    const auto folder = CreateVirtualDeviceFolder(error);
    ASSERT_TRUE(folder) << error;
    // Already there when the watch starts, so it belongs to the starting state and must not be
    // reported.
    std::ofstream(*folder / "3E5A-2C41-FF01-0002.sock");
    SocketFolderWatch watch;
    ASSERT_TRUE(watch.start());
    QSignalSpy arrived(&watch, &SocketFolderWatch::arrived);
    QSignalSpy removed(&watch, &SocketFolderWatch::removed);

    std::ofstream(*folder / "3E5A-2C41-0001-0002.sock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(pathsIn(arrived, *folder),
              std::vector<std::string>{(*folder / "3E5A-2C41-0001-0002.sock").string()});
    EXPECT_TRUE(removed.isEmpty());
}

TEST(SocketFolderWatch, AFolderThatCannotBeMadeSafeIsNotWatched) {
    ScopedRuntimeFolder runtime;
    // A plain file takes the name of the parent folder, so the watched folder cannot be created
    // below it and start() has to report failure.
    std::ofstream(runtime.path() / "varneqz") << "not a folder";
    SocketFolderWatch watch;
    EXPECT_FALSE(watch.start());
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/device_change.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Tests the two decisions behind hotplug notices: whether a path belongs to the mouse, and which
// names came or went between two listings of a folder. The ids are searched as plain text, so the
// separators around them do not matter.
TEST(DeviceChange, ConcernsTheMouseOnlyWithBothIdsAfterTheFirstCharacter) {
    struct Case {
        const char* path;
        bool concerns;
    };
    // In "3E5A/2C41/3e5a" the leading 3E5A at position 0 does not count, but 2C41 at position 5
    // and 3e5a at position 10 do, so the path matches.
    const Case cases[] = {
        {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:3E5A:2C41.0007/hidraw/hidraw3",
         true},
        {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:3E5A:2C40.0008/hidraw/hidraw4",
         false},
        {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/0003:046D:C52B.0002/hidraw/hidraw0",
         false},
        {"/run/user/1000/varneqz/virtual/3E5A-2C41-FF01-0002.sock", true},
        {"/run/user/1000/varneqz/virtual/3E5A-2C40-FF01-0002.sock", false},
        // The vendor id in exactly two spellings, the product id in any case.
        {"/dev/3e5a:2c41", true},
        {"/dev/3e5a:2C41", true},
        {"/dev/3E5A:2c41", true},
        {"/dev/3e5A:2C41", false},
        {"/dev/3E5a:2C41", false},
        // Found only at the very first character.
        {"3E5A:2C41", false},
        {"2C41:3E5A", false},
        {"3E5A/2C41/3e5a", true},
        {"", false},
        {"x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(concernsMouse(c.path), c.concerns) << c.path;
    }
}

TEST(DeviceChange, FolderChangesListWhatCameAndWhatWent) {
    // The earlier listing comes first, the later one second. b.sock is in both and so in neither
    // result.
    const FolderChanges changes =
        folderChanges({"a.sock", "b.sock", "c.sock"}, {"b.sock", "d.sock", "e.sock"});
    EXPECT_EQ(changes.arrived, (std::vector<std::string>{"d.sock", "e.sock"}));
    EXPECT_EQ(changes.removed, (std::vector<std::string>{"a.sock", "c.sock"}));

    const FolderChanges none = folderChanges({"a.sock"}, {"a.sock"});
    EXPECT_TRUE(none.arrived.empty());
    EXPECT_TRUE(none.removed.empty());
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
// What the header, the tray tip and the command line say about the mouse, and where they find
// the udev rule they tell the user to install.
#include "session/mouse_availability.h"

#include <gtest/gtest.h>

#include <fstream>

#include "device/device_link.h"
#include "tests/device/device_fixture.h"
#include "tests/device/hid_system.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Pins the words shown for each state of the mouse, how a failed open is turned into one of those
// states, and which copy of the udev rule is offered for installing. The texts are compared whole
// or by their install command, a link with a refused device supplies the failures, and temporary
// folders stand for the places where the rule can lie.
TEST(MouseAvailability, SentencesAndDescriptions) {
    struct Case {
        const char* name;
        MouseAvailability state;
        std::u16string sentence;
        std::u16string description;
    };
    // Only the description of the inaccessible state ends with this text; in the other rows
    // sentence and description are equal. The rule path appears without quotes because it holds
    // nothing the shell would split.
    const std::u16string fix =
        u"\nThe udev rule 70-varneqz.rules gives the user at the seat the mouse. Install it and "
        u"make udev apply it:\nsudo install -m644 /usr/local/lib/udev/rules.d/70-varneqz.rules "
        u"/etc/udev/rules.d/ && sudo udevadm control --reload && sudo udevadm trigger";
    for (const Case& c : {
             Case{"connected", MouseAvailability::Connected(u"1.22"),
                  u"VARNE QZ connected \u00B7 firmware 1.22",
                  u"VARNE QZ connected \u00B7 firmware 1.22"},
             Case{"connected, version not told", MouseAvailability::Connected(u"-.--"),
                  u"VARNE QZ connected \u00B7 firmware -.--",
                  u"VARNE QZ connected \u00B7 firmware -.--"},
             Case{"absent", MouseAvailability::Absent(), u"No VARNE QZ found \u2014 plug it in",
                  u"No VARNE QZ found \u2014 plug it in"},
             Case{"not accessible", MouseAvailability::NotAccessible("/dev/hidraw3"),
                  u"No access to VARNE QZ at /dev/hidraw3 \u2014 install the udev rule",
                  u"No access to VARNE QZ at /dev/hidraw3 \u2014 install the udev rule" + fix},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MouseAvailabilitySentence(c.state), c.sentence);
        EXPECT_EQ(
            MouseAvailabilityDescription(c.state, "/usr/local/lib/udev/rules.d/70-varneqz.rules"),
            c.description);
    }
}

TEST(MouseAvailability, TheInstallCommandQuotesARulePathTheShellWouldSplit) {
    const std::u16string description = MouseAvailabilityDescription(
        MouseAvailability::NotAccessible("/dev/hidraw0"), "/home/ann/it's here/70-varneqz.rules");
    // The path holds a space and an apostrophe. Single quotes cover the space, but an apostrophe
    // would end them, so the quotes are closed, an escaped apostrophe is added and they are opened
    // again: it'\''s.
    EXPECT_NE(description.find(u"sudo install -m644 '/home/ann/it'\\''s here/70-varneqz.rules' "
                               u"/etc/udev/rules.d/"),
              std::u16string::npos);
}

TEST(MouseAvailability, AFailedDiscoveryIsAbsentOrNotAccessible) {
    DeviceFixture f;
    // Opening this one path is refused with an access error, while the mouse itself is still
    // plugged in.
    HidSystem denied(f.backend, {}, {}, {{"3E5A-2C41-FF01-0002", HidError::kAccessDenied}});
    DeviceLink link(denied, f.clock);

    ASSERT_FALSE(link.open_device());
    // The state comes from the link's latest failed open, so it has to be read after open_device,
    // and it carries the path that was refused.
    EXPECT_EQ(MouseAvailabilityWithoutLink(link),
              MouseAvailability::NotAccessible("3E5A-2C41-FF01-0002"));
    // With the mouse gone, the second attempt must replace the earlier refusal; a remembered path
    // would still report the mouse as not accessible.
    f.mouse.unplug();
    ASSERT_FALSE(link.open_device());
    EXPECT_EQ(MouseAvailabilityWithoutLink(link), MouseAvailability::Absent());
}

// The rule beside an installed program wins over one in a source tree around a build folder.
TEST(ShippedUdevRule, TheCopyThatCameWithTheProgram) {
    struct Case {
        const char* name;
        std::vector<std::string> rules;
        std::string found;
    };
    for (const Case& c : {
             Case{"installed under a prefix",
                  {"prefix/lib/udev/rules.d/70-varneqz.rules"},
                  "prefix/lib/udev/rules.d/70-varneqz.rules"},
             Case{"a build folder in the source tree",
                  {"data/70-varneqz.rules"},
                  "data/70-varneqz.rules"},
             Case{"both",
                  {"data/70-varneqz.rules", "prefix/lib/udev/rules.d/70-varneqz.rules"},
                  "prefix/lib/udev/rules.d/70-varneqz.rules"},
         }) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The search starts in prefix/bin, so this folder exists in every row. An installed rule
        // lies one level up, under prefix/lib, and the source tree's rule two levels up, under
        // data.
        std::filesystem::create_directories(folder.path() / "prefix/bin");
        for (const std::string& rule : c.rules) {
            std::filesystem::create_directories((folder.path() / rule).parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the search runs.
            std::ofstream(folder.path() / rule) << "SUBSYSTEM==\"hidraw\"\n";
        }
        // Paths compare by their text, so a result that still held prefix/bin/.. would not match
        // even though it led to the same file.
        EXPECT_EQ(ShippedUdevRule(folder.path() / "prefix/bin"), folder.path() / c.found);
    }
}

}  // namespace
}  // namespace varneqz

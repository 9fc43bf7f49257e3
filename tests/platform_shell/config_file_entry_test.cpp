// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/config_file_entry.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks withConfigEntry, which takes a whole INI-style text and returns it with one key of one
// group set, using a table of texts before and after. A key that is found is replaced where it
// stands. Otherwise a line is added at the end of the group's last section, and a missing group is
// appended to the text.
TEST(ConfigFileEntry, SetsOneKeyAndKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // The replaced line is written afresh, so its own spacing and line ending are not carried
    // over: "  WheelScrollLines = 3" becomes "WheelScrollLines=5", and in the CRLF case that line
    // ends in a plain LF while its neighbours keep CRLF.
    const Case cases[] = {
        {"empty file", "", "[KDE]\nWheelScrollLines=5\n"},
        {"replaced in place",
         "[General]\nfont=Sans\n\n[KDE]\nSingleClick=false\nWheelScrollLines=3\nLookAndFeel=x\n",
         "[General]\nfont=Sans\n\n[KDE]\nSingleClick=false\nWheelScrollLines=5\nLookAndFeel=x\n"},
        {"added at the end of the group, before the blank line",
         "[KDE]\nSingleClick=false\n\n[WM]\nactiveBackground=1,2,3\n",
         "[KDE]\nSingleClick=false\nWheelScrollLines=5\n\n[WM]\nactiveBackground=1,2,3\n"},
        {"new group after the others, one blank line apart", "[General]\nfont=Sans\n",
         "[General]\nfont=Sans\n\n[KDE]\nWheelScrollLines=5\n"},
        {"a last line without its line break", "[KDE]\nSingleClick=false",
         "[KDE]\nSingleClick=false\nWheelScrollLines=5\n"},
        {"spaces around the key and the group", "  [KDE]  \n  WheelScrollLines = 3\n",
         "  [KDE]  \nWheelScrollLines=5\n"},
        {"a sub-group and the same key elsewhere are other entries",
         "[KDE][Sub]\nWheelScrollLines=1\n[General]\nWheelScrollLines=2\n",
         "[KDE][Sub]\nWheelScrollLines=1\n[General]\nWheelScrollLines=2\n\n[KDE]\n"
         "WheelScrollLines=5\n"},
        {"keys with a suffix and comments are other keys",
         "[KDE]\nWheelScrollLines[$i]=2\n#WheelScrollLines=9\n",
         "[KDE]\nWheelScrollLines[$i]=2\n#WheelScrollLines=9\nWheelScrollLines=5\n"},
        {"a key whose name only starts the same", "[KDE]\nWheelScrollLinesX=4\n",
         "[KDE]\nWheelScrollLinesX=4\nWheelScrollLines=5\n"},
        {"every section of the group is set",
         "[KDE]\nWheelScrollLines=1\n[A]\n[KDE]\nWheelScrollLines=2\n",
         "[KDE]\nWheelScrollLines=5\n[A]\n[KDE]\nWheelScrollLines=5\n"},
        {"added to the last section of the group", "[KDE]\na=1\n[A]\nb=2\n[KDE]\nc=3\n[B]\n",
         "[KDE]\na=1\n[A]\nb=2\n[KDE]\nc=3\nWheelScrollLines=5\n[B]\n"},
        {"entries before any group stay there", "top=1\n", "top=1\n\n[KDE]\nWheelScrollLines=5\n"},
        {"CRLF lines kept", "[KDE]\r\nWheelScrollLines=3\r\nx=1\r\n",
         "[KDE]\r\nWheelScrollLines=5\nx=1\r\n"},
    };
    for (const Case& c : cases) {
        // Compared byte for byte, so a lost blank line or a missing final line break also fails
        // the case.
        EXPECT_EQ(withConfigEntry(c.before, "KDE", "WheelScrollLines", "5"), c.after) << c.name;
    }
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/text.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks the conversion between UTF-16 and UTF-8 in both directions, with malformed input replaced
// by U+FFFD rather than refused.
TEST(Text, Utf16AndUtf8RoundTrip) {
    for (const std::u16string text : {u"", u"Profile1", u"Snïper ✓", u"a\U0001F600b"}) {
        EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(text)), text);
    }
    EXPECT_EQ(Utf8FromUtf16(u"é"), "\xC3\xA9");
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16FromUtf8("a\xC3"), u"a\uFFFD");
    // The literal is split because b is a hex digit and would join the escape.
    EXPECT_EQ(Utf16FromUtf8("\xFF"
                            "b"),
              u"\uFFFDb");
    // The two bytes of the cut sequence give one U+FFFD together.
    EXPECT_EQ(Utf16FromUtf8("\xE2\x9C"
                            "b"),
              u"\uFFFDb");
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/private_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Feeds small INI texts to PrivateProfile and checks what GetString returns. Each table row runs
// as a test of its own: its text goes through the parser as raw bytes, then the key Name in
// section Firmware is looked up with "-" as the default. A result of "-" therefore means that the
// key was not found, while a key with nothing after the equals sign gives an empty string. Two
// separate tests cover the length limit and a file that does not exist.
PrivateProfile parse(std::string_view text) {
    return PrivateProfile::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

struct IniCase {
    const char* what;
    std::string text;
    std::u16string expected;
};

class PrivateProfileCase : public ::testing::TestWithParam<IniCase> {};

TEST_P(PrivateProfileCase, ReadsFirmwareName) {
    EXPECT_EQ(parse(GetParam().text).GetString(u"Firmware", u"Name", u"-"), GetParam().expected)
        << GetParam().what;
}

// The UTF-16 row passes its length because a plain literal would end at the first zero byte: 2
// bytes of mark plus 17 characters of 2 bytes make 36.
INSTANTIATE_TEST_SUITE_P(
    Rules, PrivateProfileCase,
    ::testing::Values(
        IniCase{"plain", "[Firmware]\nName=Fw_1.09.fub\n", u"Fw_1.09.fub"},
        IniCase{"CR LF", "[Firmware]\r\nName=Fw.fub\r\nVersion=1\r\n", u"Fw.fub"},
        IniCase{"names in any case", "[fIRMWARE]\nNAME=a.fub", u"a.fub"},
        IniCase{"blanks and tabs around", "  [ Firmware ]  \n\t Name \t=  a b.fub \t\n",
                u"a b.fub"},
        IniCase{"double quotes dropped", "[Firmware]\nName=\" a.fub \"", u" a.fub "},
        IniCase{"single quotes dropped", "[Firmware]\nName='a.fub'", u"a.fub"},
        IniCase{"unmatched quotes kept", "[Firmware]\nName=\"a.fub'", u"\"a.fub'"},
        IniCase{"a lone quote kept", "[Firmware]\nName=\"", u"\""},
        IniCase{"empty value", "[Firmware]\nName=\n", u""},
        IniCase{"first key wins", "[Firmware]\nName=a\nName=b\n", u"a"},
        IniCase{"other section", "[Other]\nName=a\n[Firmware]\nVersion=1\n", u"-"},
        IniCase{"key before any section", "Name=a\n[Firmware]\n", u"-"},
        IniCase{"comment line", "[Firmware]\n;Name=a\n", u"-"},
        IniCase{"equals in the value", "[Firmware]\nName=a=b\n", u"a=b"},
        IniCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF[Firmware]\nName=\xC3\xA9.fub",
                u"\u00e9.fub"},
        IniCase{"UTF-16 byte-order mark",
                std::string("\xFF\xFE[\0F\0i\0r\0m\0w\0a\0r\0e\0]\0\n\0N\0a\0m\0e\0=\0x\0", 36),
                u"x"},
        IniCase{"empty file", "", u"-"}));

TEST(PrivateProfile, ValuesComeBackIn260CharacterBuffers) {
    const std::string long_value(300, 'x');
    const PrivateProfile ini = parse("[Firmware]\nName=" + long_value);
    // 300 characters come back as 259, since the last place of a 260-character buffer holds the
    // terminating zero.
    EXPECT_EQ(ini.GetString(u"Firmware", u"Name"), std::u16string(259, u'x'));
}

TEST(PrivateProfile, AMissingFileGivesTheDefaults) {
    TempFolder t;
    // The folder is empty, so Load has nothing to read and the lookup falls through to the
    // default.
    EXPECT_EQ(PrivateProfile::Load(t.path() / "config.ini").GetString(u"Firmware", u"Name", u"d"),
              u"d");
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/firmware_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Checks the way from config.ini to the firmware image: reading name and version, judging whether
// the pair may be used, and turning the name into a path below the folder. A table hands pairs
// straight to the check, while the reading tests first write a config.ini byte for byte into a
// temporary folder. Names are held as UTF-16 but have to reach the file system as the bytes that
// were written, so the encoding test also looks for a real file under the resulting path.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// One name and version pair with the verdict expected for it.
struct ProblemCase {
    std::u16string name;
    std::u16string version;
    ConfigProblem problem;
};

// The version has to stand in the name behind at least one other character, and its first
// occurrence decides: x1.09.fub passes, while 1.09.fub and 1.09_1.09.fub do not. An empty version
// is refused too.
TEST(FirmwareConfig, NamesTheImageBesideConfigIniCarryingItsVersion) {
    // Two dots count only as a whole part of the path: ..Fw_1.09.fub and sub/..x pass, while any
    // part that is just .. is refused, as is an absolute path. For the length, Fw_1.09 has 7
    // characters, so 251 more make 258, which is accepted, and 252 more make 259, which is not.
    for (const ProblemCase& c : std::initializer_list<ProblemCase>{
             {u"Fw_1.09.fub", u"1.09", ConfigProblem::kNone},
             {u"1.09.fub", u"1.09", ConfigProblem::kVersionNotInName},
             {u"x1.09.fub", u"1.09", ConfigProblem::kNone},
             {u"1.09_1.09.fub", u"1.09", ConfigProblem::kVersionNotInName},
             {u"Fw_1.09.fub", u"", ConfigProblem::kVersionNotInName},
             {u"", u"", ConfigProblem::kVersionNotInName},
             {u"Fw_1.08.fub", u"1.09", ConfigProblem::kVersionNotInName},
             {u"Fw_1.0", u"1.09", ConfigProblem::kVersionNotInName},
             {u"Fw_1.09", u"1.09", ConfigProblem::kNone},
             {u"sub/Fw_1.09.fub", u"1.09", ConfigProblem::kNone},
             {u"..Fw_1.09.fub", u"1.09", ConfigProblem::kNone},
             {u"sub/..x/Fw_1.09.fub", u"1.09", ConfigProblem::kNone},
             {u"../x_1.09.fub", u"1.09", ConfigProblem::kNameLeavesFolder},
             {u"sub/../../x_1.09.fub", u"1.09", ConfigProblem::kNameLeavesFolder},
             {u"x_1.09.fub/..", u"1.09", ConfigProblem::kNameLeavesFolder},
             {u"/tmp/x_1.09.fub", u"1.09", ConfigProblem::kNameLeavesFolder},
             {u"Fw_1.09" + std::u16string(251, u'x'), u"1.09", ConfigProblem::kNone},
             {u"Fw_1.09" + std::u16string(252, u'x'), u"1.09", ConfigProblem::kNameTooLong},
         }) {
        EXPECT_EQ(CheckFirmwareConfig({c.name, c.version}), c.problem)
            << std::string(c.name.begin(), c.name.end()) << " / "
            << std::string(c.version.begin(), c.version.end());
        // The three functions must agree: a config is usable, and has no problem text, exactly
        // when the verdict is kNone.
        EXPECT_EQ(IsUsableConfig({c.name, c.version}), c.problem == ConfigProblem::kNone);
        EXPECT_EQ(ConfigProblemText(c.problem).empty(), c.problem == ConfigProblem::kNone);
    }
}

TEST(FirmwareConfig, ReadsNameAndVersionFromTheFile) {
    TempFolder t;
    // The lines end in \r\n, and neither character may stay in the values.
    writeBytes(t.path() / "config.ini", "[Firmware]\r\nVersion=1.09\r\nName=Fw_1.09.fub\r\n");
    const FirmwareConfig config = ReadFirmwareConfig(t.path() / "config.ini");
    EXPECT_EQ(config.name, u"Fw_1.09.fub");
    EXPECT_EQ(config.version, u"1.09");
}

// A name longer than the buffer comes back cut to 259 characters: cut, it would name the
// other file that happens to carry those characters.
TEST(FirmwareConfig, ACutNameIsRefusedRatherThanOpeningAnotherFile) {
    TempFolder t;
    const std::string written = "Fw_1.09" + std::string(300, 'x');
    writeBytes(t.path() / "config.ini", "[Firmware]\nVersion=1.09\nName=" + written + "\n");
    const FirmwareConfig config = ReadFirmwareConfig(t.path() / "config.ini");
    EXPECT_EQ(config.name.size(), 259u);
    // The 307 characters written come back as 259 and still carry 1.09, so only the length tells
    // that the name was cut. That is why a name of exactly 259 is refused even if it was whole.
    EXPECT_EQ(CheckFirmwareConfig(config), ConfigProblem::kNameTooLong);
}

// Names in another encoding than UTF-8 (here Latin-1 "é") reach the file system as the
// bytes config.ini holds, whatever encoding the file's other lines use.
TEST(FirmwareConfig, NamesThatAreNotUtf8KeepTheirBytes) {
    struct Case {
        const char* what;
        std::string config;
        std::string file;
    };
    // The bytes C0 AF are an overlong form of a slash and must not become one. ED B0 80 would
    // decode to the surrogate U+DC00, and E2 82 is a sequence that breaks off at the end of the
    // file.
    for (const Case& c : {
             Case{"Latin-1", "[Firmware]\nVersion=1.09\nName=Caf\xE9_1.09.fub\n",
                  "Caf\xE9_1.09.fub"},
             Case{"UTF-8 and a stray byte",
                  "\xEF\xBB\xBF[Firmware]\nVersion=1.09\nName=\xC3\xA9\xE9\xC3_1.09.fub\n",
                  "\xC3\xA9\xE9\xC3_1.09.fub"},
             Case{"overlong and surrogate",
                  "[Firmware]\nVersion=1.09\nName=\xC0\xAF\xED\xB0\x80_1.09.fub\n",
                  "\xC0\xAF\xED\xB0\x80_1.09.fub"},
             Case{"cut at the end", "[Firmware]\nVersion=1.09\nName=x_1.09.fub\xE2\x82",
                  "x_1.09.fub\xE2\x82"},
         }) {
        TempFolder t;
        writeBytes(t.path() / "config.ini", c.config);
        writeBytes(t.path() / c.file, "image");
        const FirmwareConfig config = ReadFirmwareConfig(t.path() / "config.ini");
        EXPECT_EQ(CheckFirmwareConfig(config), ConfigProblem::kNone) << c.what;
        const std::filesystem::path image = FirmwareFilePath(t.path(), config.name);
        // Compares the native strings, so each byte of the name has to come back unchanged.
        EXPECT_EQ(image.native(), t.path().native() + "/" + c.file) << c.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(image)) << c.what;
    }
}

TEST(FirmwareConfig, TheImageStaysBelowTheConfigFolder) {
    EXPECT_EQ(FirmwareFilePath("/opt/upd", u"Fw_1.09.fub"), "/opt/upd/Fw_1.09.fub");
    // The name is put behind the folder even when it begins with a slash; the / operator of
    // std::filesystem::path would drop the folder here.
    EXPECT_EQ(FirmwareFilePath("/opt/upd", u"/etc/passwd"), "/opt/upd//etc/passwd");
    EXPECT_EQ(FirmwareFilePath("", u"Fw.fub"), "./Fw.fub");
    // U+00E9 is written as UTF-8, C3 A9, while the lone surrogate DCE9 stands for the single byte
    // E9 that was not valid UTF-8.
    EXPECT_EQ(FirmwareFilePath("/opt/upd", u"\u00e9_\xDCE9.fub"), "/opt/upd/\xC3\xA9_\xE9.fub");
}

}  // namespace
}  // namespace varneqz

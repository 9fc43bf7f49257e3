// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"

namespace varneqz {
namespace {

// Runs the firmware commands on image files and config.ini files built for each case, and checks
// exit code, output and log. A test shapes an ImageFile, file() or config() writes it into folder_
// and returns its path ready for the shell, and cli() runs the program with that path. The
// program's configuration folder also lies under folder_, which is where the log is read back. The
// check command reports a bad image in JSON on standard output, while flash reports it on standard
// error. No emulator is started here, so the flash runs end in a refusal.
class FirmwareCli : public ::testing::Test {
protected:
    ProgramResult cli(const std::string& arguments) {
        return runProgram("XDG_CONFIG_HOME='" + (folder_.path() / "config").string() + "' " +
                              std::string(VARNEQZ_CLI) + " " + arguments,
                          scratch_.path());
    }
    // Returns the path in single quotes because it goes into a shell command line, where a name
    // such as "Fw 2.55.fub" would otherwise split in two. Writing a name again replaces the
    // earlier file.
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder_.path() / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before a command reads them.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return "'" + path.string() + "'";
    }
    std::string config(const std::string& text) {
        return file("config.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    TempFolder folder_;
    TempFolder scratch_;
};

TEST_F(FirmwareCli, CheckPrintsTheImageAsJson) {
    // Blocks hold 1024 bytes: 2050 is two full blocks and 2 bytes more, which makes the expected
    // blockCount 3.
    ImageFile image(PatternData(2050));
    image.version = 255;
    const ProgramResult result = cli("firmware check " + file("Fw 2.55.fub", image.bytes()));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The sum appears twice in the output, once as the header states it and once as computed from
    // the data; a valid image has both equal.
    const std::string sum = std::to_string(ByteSum(PatternData(2050)));
    EXPECT_EQ(result.out,
              "{\n"
              "  \"dataLength\": 2050,\n"
              "  \"vendorId\": \"3E5A\",\n"
              "  \"productId\": \"2C41\",\n"
              "  \"version\": 255,\n"
              "  \"versionText\": \"2.55\",\n"
              "  \"checksum\": " +
                  sum +
                  ",\n"
                  "  \"computedSum\": " +
                  sum +
                  ",\n"
                  "  \"blockCount\": 3,\n"
                  "  \"dataLengthRead\": 2050,\n"
                  "  \"valid\": true\n"
                  "}\n");
}

TEST_F(FirmwareCli, CheckNamesWhatIsWrong) {
    ImageFile longer(PatternData(100));
    longer.dataLength += 1;
    ImageFile badSum(PatternData(100));
    badSum.checksum -= 1;
    struct Case {
        const char* name;
        std::string arguments;
        std::string error;
    };
    // The files are written while this table is built, before the first command runs, so each case
    // needs a file name of its own.
    const Case cases[] = {
        {"a length one past the data", file("long.fub", longer.bytes()),
         "\"error\": \"checksunm or check fub filelength is failed\""},
        {"a checksum one short", file("sum.fub", badSum.bytes()),
         "\"error\": \"checksunm or check fub filelength is failed\""},
        {"a file shorter than a header", file("short.fub", std::vector<std::uint8_t>(39, 0)),
         "\"error\": \"read fub file header is failed\""},
        {"data past 120 blocks", file("big.fub", ImageFile(PatternData(kMaxImageData + 1)).bytes()),
         "\"error\": \"fub file is larger than 120 blocks\""},
        {"a missing file", "'" + (folder_.path() / "missing.fub").string() + "'",
         "\"error\": \"Unable to Open Firmware File\""},
        {"config.ini names no file of its version",
         "--config " + config("[Firmware]\nVersion=1.09\nName=1.09.fub\n"),
         "\"error\": \"the firmware file is incorrect: config.ini names no firmware file "
         "carrying its version\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = cli("firmware check " + c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_NE(result.out.find("\"valid\": false"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(c.error), std::string::npos) << result.out;
    }
}

// An image whose header names another device is whole but not for this mouse: check calls
// it invalid and flash refuses it before looking for a mouse, both naming the ids in hex.
TEST_F(FirmwareCli, AnImageForAnotherDeviceIsRefusedWithItsIds) {
    struct Case {
        const char* name;
        std::uint16_t vendorId;
        std::uint16_t productId;
        std::string error;
    };
    const Case cases[] = {
        {"another vendor", 0x1234, 0x2C41, "the image is for device 1234:2C41, not 3E5A:2C41"},
        {"the bootloader's product id", 0x3E5A, 0x2C40,
         "the image is for device 3E5A:2C40, not 3E5A:2C41"},
        {"another product", 0x3E5A, 0xABCD, "the image is for device 3E5A:ABCD, not 3E5A:2C41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageFile image(PatternData(100));
        image.vendorId = c.vendorId;
        image.productId = c.productId;
        // Each pass overwrites other.fub, which is fine because check and flash have both finished
        // with it by then.
        const std::string path = file("other.fub", image.bytes());
        const ProgramResult check = cli("firmware check " + path);
        EXPECT_EQ(check.exitCode, 1) << c.error;
        EXPECT_NE(check.out.find("\"valid\": false"), std::string::npos) << check.out;
        EXPECT_NE(check.out.find("\"error\": \"" + c.error + "\""), std::string::npos) << check.out;
        const ProgramResult flash = cli("flash " + path);
        EXPECT_EQ(flash.exitCode, 1) << c.error;
        EXPECT_NE(flash.err.find("varneqz-cli: " + c.error + "\n"), std::string::npos) << flash.err;
        EXPECT_EQ(flash.err.find("Can not find"), std::string::npos) << flash.err;
    }
}

TEST_F(FirmwareCli, CheckFindsTheImageBesideConfigIni) {
    // Written to the same folder as config.ini, since the Name entry below is a bare file name
    // looked up there.
    file("Fw_1.09.fub", ImageFile(PatternData(10)).bytes());
    // The entries differ in form from the other tests: lower-case section and name, upper-case
    // VERSION, a quoted value, CR LF line ends, and the name ahead of the version. The parser has
    // to accept them all.
    const ProgramResult result =
        cli("firmware check --config " + config("[firmware]\r\nname = \"Fw_1.09.fub\"\r\n"
                                                "VERSION=1.09\r\n"));
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // 10 bytes still take a whole block, so the count rounds up to 1.
    EXPECT_NE(result.out.find("\"blockCount\": 1"), std::string::npos);
}

TEST_F(FirmwareCli, UsageErrors) {
    // Too few images, too many, an image together with --config, and options without their image.
    // The expected 64 is the usual EX_USAGE code; a file that cannot be opened gives 1 instead, so
    // 64 shows that the arguments themselves were turned down.
    for (const std::string arguments :
         {"firmware check", "firmware check a b", "firmware check a --config b", "flash",
          "flash --config", "flash --allow-older", "flash a b --allow-reinstall"}) {
        EXPECT_EQ(cli(arguments).exitCode, 64) << arguments;
    }
}

// A config.ini whose name would read outside its folder, or may have been cut, is refused by
// check and flash alike, each saying why.
TEST_F(FirmwareCli, ConfigNamesOutsideTheFolderOrTooLongAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string fileName;
        std::string why;
    };
    // Each name carries 1.23 like the Version entry, so the refusal is about place or length and
    // not about the version. The long name has 6 + 260 + 4 = 270 characters, over the limit of
    // 260.
    const Case cases[] = {
        {"the parent folder", "../x_1.23.fub",
         "config.ini names a firmware file outside its own folder"},
        {"an absolute path", "/tmp/x_1.23.fub",
         "config.ini names a firmware file outside its own folder"},
        {"a name past the buffer", "x_1.23" + std::string(260, 'a') + ".fub",
         "config.ini names a firmware file too long for its 260-character buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ini = config("[Firmware]\nVersion=1.23\nName=" + c.fileName + "\n");
        const ProgramResult checked = cli("firmware check --config " + ini);
        EXPECT_EQ(checked.exitCode, 1) << c.fileName;
        EXPECT_NE(checked.out.find(c.why), std::string::npos) << checked.out;
        const ProgramResult flashed = cli("flash --config " + ini);
        EXPECT_EQ(flashed.exitCode, 1) << c.fileName;
        EXPECT_NE(flashed.err.find(c.why), std::string::npos) << flashed.err;
    }
}

TEST_F(FirmwareCli, FlashOfAnUnusableConfigWritesTheLogAndFails) {
    // The section has a Name but no Version, which makes the configuration unusable before any
    // image is read.
    const ProgramResult result = cli("flash --config " + config("[Firmware]\nName=Fw.fub\n"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Firmware incorrect"), std::string::npos) << result.err;
    const std::string log =
        readWholeFile(folder_.path() / "config/Haldor/VARNE QZ/Log/VARNEQZLog.log");
    // Matches the end of one entry, its CR LF and the opening bracket of the next, so the message
    // must be a whole entry with another one after it.
    EXPECT_NE(log.find("],the firmware file is incorrect\r\n["), std::string::npos) << log;
    EXPECT_NE(log.find("[the fub firmware file name is:]"), std::string::npos) << log;
}

}  // namespace
}  // namespace varneqz

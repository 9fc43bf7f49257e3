// varneqz-cli info --json and devices --json against the virtual mouse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/device_e2e/emulator_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Checks the JSON that the command-line program prints for a mouse played by an emulator process,
// and the error it gives when no emulator runs. Emulator and program meet in one runtime folder:
// the test hands it to the emulator, and cli() passes it on as XDG_RUNTIME_DIR, so the program
// finds the sockets there. The emulator must be serving before a command runs. GoogleTest builds a
// new fixture for each test, so the sockets of one test do not reach the other.
class DeviceJson : public ::testing::Test {
protected:
    // The XDG base directory rules want the runtime folder open to its owner alone, hence 0700.
    DeviceJson() { ::chmod(runtime_.path().c_str(), 0700); }

    ProgramResult cli(const std::string& arguments) {
        return runProgram("XDG_RUNTIME_DIR='" + runtime_.path().string() + "' " +
                              std::string(VARNEQZ_CLI) + " " + arguments,
                          scratch_.path());
    }

    TempFolder runtime_;
    TempFolder scratch_;
};

TEST_F(DeviceJson, InfoAndDevicesPrintOneJsonObject) {
    EmulatorProcess emu(VARNEQZ_EMU, runtime_.path(),
                        {"--firmware-version", "131", "--active-profile", "4"});
    ASSERT_TRUE(emu.waitUntilServing()) << readWholeFile(runtime_.path() / "emu.log");

    ProgramResult result = cli("info --json");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\n"
              "  \"version\": 131,\n"
              "  \"versionText\": \"1.31\",\n"
              "  \"activeProfile\": 4\n"
              "}\n");

    const std::string sockets = runtime_.path().string() + "/varneqz/virtual/";
    result = cli("devices --json");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Searched for rather than compared whole, because the list holds further interfaces, such as
    // the 0001/0006 one below.
    EXPECT_NE(result.out.find("    {\n"
                              "      \"vendorId\": \"3E5A\",\n"
                              "      \"productId\": \"2C41\",\n"
                              "      \"usagePage\": \"FF01\",\n"
                              "      \"usage\": \"0002\",\n"
                              "      \"path\": \"" +
                              sockets +
                              "3E5A-2C41-FF01-0002.sock\",\n"
                              "      \"opened\": true\n"
                              "    }"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("      \"usagePage\": \"0001\",\n"
                              "      \"usage\": \"0006\",\n"),
              std::string::npos)
        << result.out;
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(result.out.rfind("{\n  \"interfaces\": [\n", 0), 0u) << result.out;
    EXPECT_EQ(emu.stop(), 0);
}

TEST_F(DeviceJson, WithoutAMouseBothFail) {
    for (const char* command : {"info --json", "devices --json"}) {
        const ProgramResult result = cli(command);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_EQ(result.err, "varneqz-cli: VARNE QZ mouse not found\n") << command;
    }
}

}  // namespace
}  // namespace varneqz

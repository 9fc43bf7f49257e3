// The command-line conventions every program keeps: --version and --help without a display,
// help and usage errors of varneqz-cli, errors that name their cause, "-" for standard input.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"

namespace varneqz {
namespace {

class Conventions : public ::testing::Test {
protected:
    ProgramResult run(const std::string& commandLine) {
        return runProgram(commandLine, scratch_.path());
    }
    ProgramResult cli(const std::string& arguments, const std::string& environment = "") {
        return run(environment + "XDG_CONFIG_HOME='" + (folder_.path() / "config").string() + "' " +
                   std::string(VARNEQZ_CLI) + " " + arguments);
    }
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    std::string write(const std::string& name, const std::string& content) {
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }

    TempFolder folder_;
    TempFolder scratch_;
};

TEST_F(Conventions, EveryProgramAnswersVersionAndHelpWithoutADisplay) {
    struct Program {
        const char* path;
        const char* name;
    };
    for (const Program& program :
         {Program{VARNEQZ_PROGRAM, "varneqz"}, Program{VARNEQZ_UPDATER, "varne40-updater"},
          Program{VARNEQZ_CLI, "varneqz-cli"}, Program{VARNEQZ_EMU, "varneqz-emu"}}) {
        // xcb without a display would end a program that made its application object first.
        const std::string noDisplay =
            "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + std::string(program.path);
        ProgramResult result = run(noDisplay + " --version");
        EXPECT_EQ(result.exitCode, 0) << program.name << result.err;
        EXPECT_EQ(result.out, std::string(program.name) + " (VARNE QZ) 1.22\n");
        for (const char* help : {"--help", "-h"}) {
            result = run(noDisplay + " " + help);
            EXPECT_EQ(result.exitCode, 0) << program.name << " " << help << result.err;
            EXPECT_EQ(result.out.rfind("usage: " + std::string(program.name) + " ", 0), 0u)
                << result.out;
            EXPECT_NE(result.out.find("--version"), std::string::npos) << result.out;
            EXPECT_EQ(result.err, "");
        }
    }
}

TEST_F(Conventions, HelpGoesToStandardOutputWithExitZero) {
    const ProgramResult list = cli("help");
    EXPECT_EQ(list.exitCode, 0);
    for (const char* usage : {"varneqz-cli info [--json]", "varneqz-cli devices [--json]",
                              "varneqz-cli macro add FILE.macro [--library FOLDER] [--force]",
                              "varneqz-cli help [COMMAND]", "varneqz-cli --version"}) {
        EXPECT_NE(list.out.find(usage), std::string::npos) << usage << "\n" << list.out;
    }
    EXPECT_EQ(cli("--help").out, list.out);

    // A group's word lists the group's commands, and only those.
    const ProgramResult macros = cli("help macro");
    EXPECT_EQ(macros.exitCode, 0);
    EXPECT_EQ(macros.out.rfind("usage: varneqz-cli macro COMMAND [ARGUMENTS]\n", 0), 0u)
        << macros.out;
    for (const char* usage :
         {"varneqz-cli macro add FILE.macro [--library FOLDER] [--force]",
          "varneqz-cli macro list [FOLDER]", "varneqz-cli macro show FILE.macro"}) {
        EXPECT_NE(macros.out.find(usage), std::string::npos) << usage << "\n" << macros.out;
    }
    for (const char* other : {"varneqz-cli info", "varneqz-cli profile", "varneqz-cli help"}) {
        EXPECT_EQ(macros.out.find(other), std::string::npos) << other << "\n" << macros.out;
    }

    const std::string macroAdd =
        "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n\n"
        "put a macro into the library under a free name and a new id\n";
    for (const char* arguments :
         {"help macro add", "macro add --help", "macro add x.macro -h", "--help macro add"}) {
        const ProgramResult result = cli(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments;
        EXPECT_EQ(result.out, macroAdd) << arguments;
        EXPECT_EQ(result.err, "") << arguments;
    }
}

TEST_F(Conventions, AUsageErrorNamesTheProblemAndShowsOnlyThatCommandsUsage) {
    struct Case {
        const char* arguments;
        const char* err;
    };
    for (const Case& c : {
             Case{"macro show",
                  "varneqz-cli: expects one FILE.macro\n"
                  "usage: varneqz-cli macro show FILE.macro\n"},
             // A misspelt option is named, not taken for no option at all.
             Case{"info --jsn",
                  "varneqz-cli: unknown option '--jsn'; did you mean '--json'?\n"
                  "usage: varneqz-cli info [--json]\n"},
             Case{"apply a.profile --forse",
                  "varneqz-cli: unknown option '--forse'; did you mean '--force'?\n"
                  "usage: varneqz-cli apply FILE1 [... FILE5] [--current N] [--force]\n"},
             Case{"profile image a.profile --slto 3",
                  "varneqz-cli: unknown option '--slto'; did you mean '--slot'?\n"
                  "usage: varneqz-cli profile image FILE --slot N [--out OUT] [--force]\n"},
             Case{"flash --config c.ini --quiet",
                  "varneqz-cli: unknown option '--quiet'; 'flash' takes --config, "
                  "--allow-older, --allow-reinstall\n"
                  "usage: varneqz-cli flash IMAGE | --config CONFIG.INI [--allow-older] "
                  "[--allow-reinstall]\n"},
             Case{"select 2 --verbose",
                  "varneqz-cli: unknown option '--verbose'; 'select' takes none\n"
                  "usage: varneqz-cli select N\n"},
             Case{"devices x",
                  "varneqz-cli: unexpected argument 'x'\n"
                  "usage: varneqz-cli devices [--json]\n"},
             Case{"select 6",
                  "varneqz-cli: expects one profile number N, 1-5\n"
                  "usage: varneqz-cli select N\n"},
             Case{"macro add",
                  "varneqz-cli: expects one FILE.macro and, with --library, a FOLDER\n"
                  "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n"},
             Case{"macro add a.macro --library",
                  "varneqz-cli: expects one FILE.macro and, with --library, a FOLDER\n"
                  "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n"},
             Case{"profil show x.profile",
                  "varneqz-cli: unknown command 'profil show x.profile'; did you mean 'profile "
                  "show'?\n"},
             Case{"macro lsit",
                  "varneqz-cli: unknown command 'macro lsit'; did you mean 'macro "
                  "list'?\n"},
             Case{"flsh x.fub",
                  "varneqz-cli: unknown command 'flsh x.fub'; did you mean 'flash'?\n"},
             Case{"help profile shwo",
                  "varneqz-cli: unknown command 'profile shwo'; did you mean "
                  "'profile show'?\n"},
             Case{"macro",
                  "varneqz-cli: unknown command 'macro'; 'macro' is followed by one of: "
                  "add list show write\n"},
             Case{"reboot",
                  "varneqz-cli: unknown command 'reboot'; 'varneqz-cli help' lists the "
                  "commands\n"},
         }) {
        const ProgramResult result = cli(c.arguments);
        EXPECT_EQ(result.exitCode, 64) << c.arguments;
        EXPECT_EQ(result.err, c.err) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
    // Without any command the whole list is the answer, as a usage error.
    const ProgramResult bare = cli("");
    EXPECT_EQ(bare.exitCode, 64);
    EXPECT_NE(bare.err.find("varneqz-cli macro list [FOLDER]"), std::string::npos) << bare.err;
}

TEST_F(Conventions, ErrorsNameTheirCause) {
    write("file", "x");
    write("m.json", R"({"name": "A"})");
    std::filesystem::create_directory(path("folder"));
    ASSERT_EQ(
        cli("macro write --json '" + path("m.json") + "' --out '" + path("m.macro") + "'").exitCode,
        0);
    struct Case {
        std::string arguments;
        std::string err;
    };
    for (const Case& c : {
             Case{"macro show '" + path("none.macro") + "'",
                  path("none.macro") + ": No such file or directory"},
             Case{"macro show '" + path("folder") + "'", path("folder") + ": Is a directory"},
             Case{"profile show '" + path("file/p.profile") + "'",
                  path("file/p.profile") + ": Not a directory"},
             Case{"macro write --json '" + path("m.json") + "' --out '" + path("folder") + "'",
                  path("folder") + ": Is a directory"},
             Case{
                 "macro write --json '" + path("m.json") + "' --out '" + path("file/m.macro") + "'",
                 path("file") + ": Not a directory"},
             Case{"profile write --json '" + path("m.json") + "' --out '" + path("file/p") + "'",
                  path("file") + ": Not a directory"},
             Case{"macro list '" + path("none") + "'",
                  path("none") + ": No such file or directory"},
             Case{"macro list '" + path("file") + "'", path("file") + ": not a folder"},
             Case{"macro add '" + path("m.macro") + "' --library '" + path("file") + "'",
                  path("file") + ": not a folder"},
             Case{"macro add '" + path("m.macro") + "' --library '" + path("file/lib") + "'",
                  path("file/lib") + ": Not a directory"},
         }) {
        const ProgramResult result = cli(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_EQ(result.err, "varneqz-cli: " + c.err + "\n") << c.arguments;
    }
}

TEST_F(Conventions, JsonDashReadsStandardInput) {
    const std::string macroJson = write("m.json", R"({"name": "A", "id": 16})");
    ProgramResult result =
        cli("macro write --json - --out '" + path("a.macro") + "' < '" + macroJson + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(cli("macro show '" + path("a.macro") + "'").out.find("\"id\": 16"),
              std::string::npos);

    const std::string profileJson = write("p.json", R"({"name": "Desk"})");
    result =
        cli("profile write --json - --out '" + path("p.profile") + "' < '" + profileJson + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(cli("profile show '" + path("p.profile") + "'").out.find("\"name\": \"Desk\""),
              std::string::npos);

    result = cli("macro write --json - --out '" + path("b.macro") + "' < /dev/null");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("varneqz-cli: -: bad JSON", 0), 0u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("b.macro")));
}

// A decimal-comma locale, made for the test when the machine has none.
class DecimalCommaLocale : public Conventions {
protected:
    static void SetUpTestSuite() {
        locales_ = new TempFolder;
        const std::string made = "localedef -i de_DE -f UTF-8 '" +
                                 (locales_->path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        built_ = std::system(made.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete locales_;
        locales_ = nullptr;
    }
    void SetUp() override {
        if (!built_) {
            GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
        }
    }
    static std::string environment() {
        return "LOCPATH='" + locales_->path().string() + "' LC_ALL=de_DE.UTF-8 ";
    }

    static inline TempFolder* locales_ = nullptr;
    static inline bool built_ = false;
};

TEST_F(DecimalCommaLocale, FirmwareCheckPrintsTheVersionWithAPoint) {
    // The locale is in force: the system's own printf writes a comma.
    ASSERT_EQ(run(environment() + "/usr/bin/printf '%.2f' 1,5").out, "1,50");

    ImageFile image(PatternData(100));
    image.version = 123;
    const std::vector<std::uint8_t> bytes = image.bytes();
    write("Fw_1.23.fub", std::string(bytes.begin(), bytes.end()));
    const ProgramResult result = cli("firmware check '" + path("Fw_1.23.fub") + "'", environment());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"versionText\": \"1.23\""), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("1,23"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace varneqz

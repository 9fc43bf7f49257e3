// SPDX-License-Identifier: GPL-2.0-or-later
// The command-line conventions every program keeps: --version (-V) and --help (-h) without a
// display, options as "--name VALUE" or "--name=VALUE" up to "--", help and usage errors of
// varneqz-cli, errors that name their cause on standard error, "-" for standard input,
// profiles numbered 1-5 wherever one is typed, colours as #rrggbb.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/updater/image_builder.h"

namespace varneqz {
namespace {

// Runs the built programs as a user would and compares exit code, standard output and standard
// error with fixed text. A test writes its input files into folder_, builds a command line from
// their paths and passes it to cli, which adds the environment and hands it to run. The command
// lines rely on shell syntax such as quotes, redirection and variable assignments. Tests that need
// a profile or macro first make it with varneqz-cli itself, so those commands have to work before
// the later checks mean anything.
class Conventions : public ::testing::Test {
protected:
    ProgramResult run(const std::string& commandLine) {
        return runProgram(commandLine, scratch_.path());
    }
    // Points XDG_CONFIG_HOME into the test's folder, so a run does not pick up the configuration
    // of the user who runs the tests. The environment text is put directly in front of that
    // assignment, so it must end with a space.
    ProgramResult cli(const std::string& arguments, const std::string& environment = "") {
        return run(environment + "XDG_CONFIG_HOME='" + (folder_.path() / "config").string() + "' " +
                   std::string(VARNEQZ_CLI) + " " + arguments);
    }
    // The path comes without quotes, because error messages are compared with it as it is; callers
    // add the quotes when they put it on a command line.
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    // Returns the path unquoted as well. The stream is a temporary, closed at the end of its
    // statement, so the content is on disk before a program reads it.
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
    // The name is what the program calls itself in its output, so it is given beside the path it
    // is started from.
    for (const Program& program :
         {Program{VARNEQZ_PROGRAM, "varneqz"}, Program{VARNEQZ_UPDATER, "varne40-updater"},
          Program{VARNEQZ_CLI, "varneqz-cli"}, Program{VARNEQZ_EMU, "varneqz-emu"}}) {
        // xcb without a display would end a program that made its application object first.
        const std::string noDisplay =
            "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + std::string(program.path);
        for (const char* version : {"--version", "-V"}) {
            const ProgramResult result = run(noDisplay + " " + version);
            EXPECT_EQ(result.exitCode, 0) << program.name << " " << version << result.err;
            EXPECT_EQ(result.out, std::string(program.name) + " (VARNE QZ) 1.22\n") << version;
        }
        for (const char* help : {"--help", "-h"}) {
            const ProgramResult result = run(noDisplay + " " + help);
            EXPECT_EQ(result.exitCode, 0) << program.name << " " << help << result.err;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // output begins with the usage line.
            EXPECT_EQ(result.out.rfind("usage: " + std::string(program.name) + " ", 0), 0u)
                << result.out;
            EXPECT_NE(result.out.find("--version"), std::string::npos) << result.out;
            EXPECT_EQ(result.err, "");
        }
    }
}

TEST_F(Conventions, HelpGoesToStandardOutputWithExitZero) {
    // This list is kept for the check that "--help" prints the very same text as "help".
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
    // The top-level commands must be missing from the group's help, or a list that simply printed
    // everything would pass the checks above.
    for (const char* other : {"varneqz-cli info", "varneqz-cli profile", "varneqz-cli help"}) {
        EXPECT_EQ(macros.out.find(other), std::string::npos) << other << "\n" << macros.out;
    }

    const std::string macroAdd =
        "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n\n"
        "put a macro into the library under a free name and a new id\n";
    // The request for help wins wherever it stands: before the command, after it, or behind an
    // argument. x.macro is never created, so the file must not be opened before the help is
    // printed.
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
    // The expected text is the whole of standard error, so a usage line of another command or an
    // extra line fails the case. None of the files named here are created by the test: the
    // arguments have to be judged before any file is opened, or the error would be about a missing
    // file. An unknown option gets a suggestion when a known one is close to it, and otherwise the
    // list of options the command takes.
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
                  "varneqz-cli: expects one FILE.macro\n"
                  "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n"},
             // An option that needs a value and has none.
             Case{"macro add a.macro --library",
                  "varneqz-cli: option '--library' needs a value\n"
                  "usage: varneqz-cli macro add FILE.macro [--library FOLDER] [--force]\n"},
             Case{"surface --seconds",
                  "varneqz-cli: option '--seconds' needs a value\n"
                  "usage: varneqz-cli surface [--seconds S]\n"},
             Case{"surface --seconds=",
                  "varneqz-cli: option '--seconds' needs a value\n"
                  "usage: varneqz-cli surface [--seconds S]\n"},
             // The next word is an option, not the value.
             Case{"profile image a.profile --slot --out b.bin",
                  "varneqz-cli: option '--slot' needs a value\n"
                  "usage: varneqz-cli profile image FILE --slot N [--out OUT] [--force]\n"},
             Case{"apply a.profile --current -- b.profile",
                  "varneqz-cli: option '--current' needs a value\n"
                  "usage: varneqz-cli apply FILE1 [... FILE5] [--current N] [--force]\n"},
             Case{"info --json=yes",
                  "varneqz-cli: option '--json' takes no value\n"
                  "usage: varneqz-cli info [--json]\n"},
             Case{"apply a.profile --forse=1",
                  "varneqz-cli: unknown option '--forse'; did you mean '--force'?\n"
                  "usage: varneqz-cli apply FILE1 [... FILE5] [--current N] [--force]\n"},
             // After "--" an option's name is a file's.
             Case{"macro show -- a.macro --json",
                  "varneqz-cli: expects one FILE.macro\n"
                  "usage: varneqz-cli macro show FILE.macro\n"},
             // Profiles count 1-5 wherever one is typed.
             Case{"select 0",
                  "varneqz-cli: expects one profile number N, 1-5\n"
                  "usage: varneqz-cli select N\n"},
             Case{"apply a.profile --current=6",
                  "varneqz-cli: expects 1 to 5 profile files and, with --current, a profile 1-5\n"
                  "usage: varneqz-cli apply FILE1 [... FILE5] [--current N] [--force]\n"},
             Case{"profile image a.profile --slot 6",
                  "varneqz-cli: expects one FILE and --slot with a profile number 1-5\n"
                  "usage: varneqz-cli profile image FILE --slot N [--out OUT] [--force]\n"},
             Case{"profile image a.profile",
                  "varneqz-cli: expects one FILE and --slot with a profile number 1-5\n"
                  "usage: varneqz-cli profile image FILE --slot N [--out OUT] [--force]\n"},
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
        // Exit code 64 marks a command line that was not understood, as opposed to 1 for a command
        // that was understood and then failed. A script can tell the two apart by it.
        EXPECT_EQ(result.exitCode, 64) << c.arguments;
        EXPECT_EQ(result.err, c.err) << c.arguments;
        // Standard output stays empty, so a usage error never ends up in a file or pipe meant for
        // the result.
        EXPECT_EQ(result.out, "") << c.arguments;
    }
    // Without any command the whole list is the answer, as a usage error.
    const ProgramResult bare = cli("");
    // The same kind of list that "help" prints with exit code 0 is an error here, so it goes to
    // standard error with 64.
    EXPECT_EQ(bare.exitCode, 64);
    EXPECT_NE(bare.err.find("varneqz-cli macro list [FOLDER]"), std::string::npos) << bare.err;
}

TEST_F(Conventions, ErrorsNameTheirCause) {
    // A plain file that the cases below use where a folder is needed: "file/p.profile" then fails
    // with "Not a directory" and not with "No such file or directory".
    write("file", "x");
    write("m.json", R"({"name": "A"})");
    std::filesystem::create_directory(path("folder"));
    // The macro add cases need a valid macro, so that the library folder is the only thing wrong
    // with them. If this command failed, they would report another cause.
    ASSERT_EQ(
        cli("macro write --json '" + path("m.json") + "' --out '" + path("m.macro") + "'").exitCode,
        0);
    struct Case {
        std::string arguments;
        std::string err;
    };
    // The path in the message is the one that is at fault, which need not be the one typed:
    // writing to "file/m.macro" names "file", the part that is not a folder. For "--library
    // file/lib" it is the library path as typed.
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
             // The JSON tells a script what failed; standard error tells a person.
             Case{"firmware check '" + path("none.fub") + "'",
                  path("none.fub") + ": Unable to Open Firmware File"},
             Case{"firmware check '" + path("file") + "'",
                  path("file") + ": read fub file header is failed"},
         }) {
        const ProgramResult result = cli(c.arguments);
        // These command lines are well formed and fail only while they run, so the code is 1 and
        // no usage text follows the message.
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_EQ(result.err, "varneqz-cli: " + c.err + "\n") << c.arguments;
    }
}

TEST_F(Conventions, AnOptionTakesItsValueAsTheNextWordOrAfterAnEqualsSign) {
    const std::string profile = "'" + path("p.profile") + "'";
    // The file does not exist yet, so "profile set" creates it here; every case below reads it.
    ASSERT_EQ(cli("profile set " + profile + " name=Desk").exitCode, 0);
    struct Case {
        std::string arguments;
        std::string sameAs;
    };
    // Each case runs both spellings and compares their output, so the test does not depend on what
    // the image contains.
    for (const Case& c : {
             Case{"profile image " + profile + " --slot=3",
                  "profile image " + profile + " --slot 3"},
             Case{"profile image --slot 3 -- " + profile, "profile image " + profile + " --slot 3"},
             // The last of an option given twice counts.
             Case{"profile image " + profile + " --slot 2 --slot=3",
                  "profile image " + profile + " --slot 3"},
             Case{"profile image " + profile + " --slot=3 --out=-",
                  "profile image " + profile + " --slot 3 --out -"},
         }) {
        const ProgramResult result = cli(c.arguments);
        const ProgramResult same = cli(c.sameAs);
        EXPECT_EQ(result.exitCode, 0) << c.arguments << "\n" << result.err;
        EXPECT_EQ(result.out, same.out) << c.arguments;
        // Two runs that both printed nothing would also compare equal, so the output must not be
        // empty.
        EXPECT_NE(result.out, "") << c.arguments;
        EXPECT_EQ(result.err, "") << c.arguments;
    }

    // After "--", words that look like options name files, here in the test's folder.
    const auto inFolder = [this](const std::string& arguments) {
        return run("cd '" + folder_.path().string() + "' && " + std::string(VARNEQZ_CLI) + " " +
                   arguments);
    };
    ProgramResult result = inFolder("profile set -- --json name=Dashes");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The file must really bear the option's name; an exit code of 0 alone would not show that.
    EXPECT_TRUE(std::filesystem::is_regular_file(path("--json")));
    result = inFolder("profile describe -- --json");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("name=Dashes\n", 0), 0u) << result.out;
    // Taken as an option, "--help" would print help and exit with 0. As a file name it is simply
    // missing, which gives exit code 1 and an error that names it.
    result = inFolder("macro show -- --help");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "varneqz-cli: --help: No such file or directory\n");
}

TEST_F(Conventions, ProfilesAreNumberedOneToFiveWhereverOneIsTyped) {
    const std::string profile = "'" + path("p.profile") + "'";
    ASSERT_EQ(cli("profile set " + profile + " name=Desk").exitCode, 0);
    // Makes the image on standard output, where its length and bytes can be checked without a
    // file. It returns the whole result, because the callers also look at standard error. A failed
    // check in here is recorded, but the test goes on.
    const auto image = [&](const std::string& slot) {
        const ProgramResult result =
            cli("profile image " + profile + " --slot " + slot + " --out -");
        EXPECT_EQ(result.exitCode, 0) << slot << result.err;
        EXPECT_EQ(result.out.size(), 2048u) << slot;
        return result;
    };
    // The expected first byte is one less than the number typed: 3 gives the byte 2. For number 1
    // it is a zero byte, so the expected string is built from a length and a character; a literal
    // would end at that zero.
    for (int number = 1; number <= 5; ++number) {
        const ProgramResult result = image(std::to_string(number));
        // Numbers 1 to 5 print no note, which keeps the note below to the old 0.
        EXPECT_EQ(result.err, "") << number;
        // The image's first byte is the mouse's index of the profile, from 0.
        EXPECT_EQ(result.out.substr(0, 1), std::string(1, static_cast<char>(number - 1))) << number;
    }
    // --slot once counted from 0: its 0 still makes profile 1's image, with a note.
    const ProgramResult old = image("0");
    // Slot 0 must give the same 2048 bytes as slot 1. The note goes to standard error, so it does
    // not get mixed into the image on standard output.
    EXPECT_EQ(old.out, image("1").out);
    EXPECT_EQ(old.err,
              "varneqz-cli: --slot counts profiles 1-5 now, as select and apply do: --slot 0 is "
              "taken as --slot 1\n");
}

TEST_F(Conventions, ColoursReadAsRedGreenBlueAndTheJsonNamesItsByteOrder) {
    const std::string profile = "'" + path("p.profile") + "'";
    struct Case {
        const char* typed;
        const char* described;
        std::uint32_t json;  // 0xBBGGRR
    };
    // Red is the first pair typed and the low byte of the number: #102030 is 0x302010, which is
    // 3153936 in decimal. That is why "code:3153936" describes as the same colour. Capital digits
    // are accepted, and the description comes back in small ones.
    for (const Case& c : {
             Case{"#102030", "#102030", 0x302010},
             Case{"#A0B0C0", "#a0b0c0", 0xC0B0A0},
             Case{"#ff0000", "#ff0000", 0x0000FF},
             Case{"code:3153936", "#102030", 0x302010},
         }) {
        // The same file is used for every case: the first command creates it and the later ones
        // change its colour.
        ASSERT_EQ(cli("profile set " + profile + " wheel-colour=" + c.typed).exitCode, 0)
            << c.typed;
        // The line breaks on both sides make this match a whole line, so a longer key that ends in
        // "wheel-colour" or a longer value does not count.
        EXPECT_NE(cli("profile describe " + profile)
                      .out.find(std::string("\nwheel-colour=") + c.described + "\n"),
                  std::string::npos)
            << c.typed;
        // JSON has no hexadecimal numbers, so the value is looked for in decimal. The comma after
        // it keeps a longer number with the same first digits from matching.
        EXPECT_NE(cli("profile show " + profile)
                      .out.find("\"wheelColour\": " + std::to_string(c.json) + ","),
                  std::string::npos)
            << c.typed;
    }
    // The JSON's number goes back into the file as the same colour.
    const std::string json = write("p.json", R"({"logoColour": 3153936})");
    ASSERT_EQ(cli("profile write --json '" + json + "' --out " + profile).exitCode, 0);
    EXPECT_NE(cli("profile describe " + profile).out.find("\nlogo-colour=#102030\n"),
              std::string::npos);
    for (const char* help : {"profile show --help", "profile write --help"}) {
        EXPECT_NE(cli(help).out.find("a colour is the number 0xBBGGRR, red in the low byte"),
                  std::string::npos)
            << help;
    }
}

TEST_F(Conventions, JsonDashReadsStandardInput) {
    const std::string macroJson = write("m.json", R"({"name": "A", "id": 16})");
    // The shell feeds the file to standard input, and "-" stands where the file's path would be.
    // The macro is then read back with "macro show", which proves that the input arrived and was
    // used.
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

    // /dev/null ends at once, and empty input is not valid JSON. The message names the input by
    // its "-", and no output file may be left behind.
    result = cli("macro write --json - --out '" + path("b.macro") + "' < /dev/null");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("varneqz-cli: -: bad JSON", 0), 0u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("b.macro")));
}

// A decimal-comma locale, made for the test when the machine has none.
class DecimalCommaLocale : public Conventions {
protected:
    // Runs once before the suite's first test, so the locale is built a single time. The compiled
    // folder is named after the locale, because that is the name looked up below LOCPATH. A status
    // other than 0, also when localedef is not installed, counts as not built.
    static void SetUpTestSuite() {
        locales_ = new TempFolder;
        const std::string made = "localedef -i de_DE -f UTF-8 '" +
                                 (locales_->path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        built_ = std::system(made.c_str()) == 0;
    }
    // Deleting the TempFolder is left to this function, as locales_ is a plain pointer that owns
    // it. The pointer is cleared so that it does not dangle afterwards.
    static void TearDownTestSuite() {
        delete locales_;
        locales_ = nullptr;
    }
    // A skip in SetUp keeps the test body from running, so a machine that cannot build the locale
    // reports a skipped test and not a failed one.
    void SetUp() override {
        if (!built_) {
            GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
        }
    }
    // LC_ALL overrides the other locale variables, so the settings of whoever runs the tests do
    // not matter. The space at the end separates this from what cli and the test put behind it.
    static std::string environment() {
        return "LOCPATH='" + locales_->path().string() + "' LC_ALL=de_DE.UTF-8 ";
    }

    // Static, because the suite's set-up and tear-down are static and the state is shared between
    // tests. A pointer is used so that the folder is made with the suite and not when the test
    // program starts.
    static inline TempFolder* locales_ = nullptr;
    static inline bool built_ = false;
};

TEST_F(DecimalCommaLocale, FirmwareCheckPrintsTheVersionWithAPoint) {
    // The locale is in force: the system's own printf writes a comma.
    ASSERT_EQ(run(environment() + "/usr/bin/printf '%.2f' 1,5").out, "1,50");

    // The version is stored as the whole number 123 and shown as 1.23. Formatting that follows the
    // locale would give "1,23" here.
    ImageFile image(PatternData(100));
    image.version = 123;
    const std::vector<std::uint8_t> bytes = image.bytes();
    // Built from the two iterators, the string keeps zero bytes in the image; building it from a
    // character pointer would stop at the first one.
    write("Fw_1.23.fub", std::string(bytes.begin(), bytes.end()));
    const ProgramResult result = cli("firmware check '" + path("Fw_1.23.fub") + "'", environment());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The key is part of the text searched for, because the file's own name also contains "1.23"
    // and could match by itself.
    EXPECT_NE(result.out.find("\"versionText\": \"1.23\""), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("1,23"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace varneqz

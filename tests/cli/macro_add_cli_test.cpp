// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz-cli macro add: a .macro file joins the library as the macro page would make it.
#include <gtest/gtest.h>

#include "macro/macro_library.h"
#include "tests/macro/macro_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// Runs `macro add` as a separate process and judges it by its exit code, its messages and the
// library folder it leaves behind. A test saves a starting library through MacroLibrary, writes
// one macro to a file, runs the command on it, and then loads the library again or looks at its
// files. The library folder is only named by the fixture, not created, so it is absent until
// saveLibrary or the command makes it. Both sides meet through files alone, which is why each
// helper has its file written and closed before the command starts.
class MacroAdd : public ::testing::Test {
protected:
    // The single quotes keep a path with a space, such as "Combo 2.macro", in one argument.
    ProgramResult add(const std::string& file) {
        return runProgram(std::string(VARNEQZ_CLI) + " macro add '" + file + "' --library '" +
                              library().string() + "'",
                          scratch_.path());
    }
    fs::path library() const { return folder_.path() / "Macros"; }
    // The file's name is chosen apart from the macro's own name, so that a nameless macro can be
    // stored under a telling file name.
    std::string macroFile(const CMacro& macro, const std::string& name) {
        const fs::path path = folder_.path() / name;
        const std::vector<std::uint8_t> bytes = macroBytes(macro);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the command reads the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // Saves a library of macros with these identifiers and names.
    void saveLibrary(const std::vector<std::pair<std::int32_t, std::u16string>>& macros) {
        MacroLibrary saved;
        saved.setFolder(library());
        for (const auto& [id, name] : macros) {
            saved.SelectMacro(id, name);
        }
        // A failed ASSERT leaves this helper but not the test that called it, which runs on with
        // the failure recorded.
        ASSERT_TRUE(saved.SaveMacroLibrary());
    }
    std::vector<CMacro> loadLibrary() {
        MacroLibrary loaded;
        loaded.setFolder(library());
        // EXPECT and not ASSERT, since ASSERT needs a function returning void.
        EXPECT_FALSE(loaded.LoadMacroLibrary().damaged());
        std::vector<CMacro> macros;
        for (const auto& macro : loaded.macros()) {
            // Copies the macro itself, because the library that holds it ends with this function.
            macros.push_back(*macro);
        }
        return macros;
    }

    TempFolder folder_;
    TempFolder scratch_;
};

// The file's own identifier is ignored. The new one is one above the highest in the library, so 16
// and 40 give 41; it is 16 when there is no library or when 32767 is already taken. A taken name
// gets the first free number: with Jump and Jump(1) present, the macro becomes Jump(2).
TEST_F(MacroAdd, TheNewMacroGetsAFreeNameAndTheNextIdentifier) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::u16string>> library;
        std::int32_t fileId;
        std::u16string fileName;
        std::int32_t id;
        std::u16string addedName;
    };
    for (const Case& c : {
             Case{"no library yet", {}, 3, u"Jump", 16, u"Jump"},
             Case{"name taken", {{16, u"Jump"}}, 16, u"Jump", 17, u"Jump(1)"},
             Case{"numbered names taken",
                  {{16, u"Jump"}, {40, u"Jump(1)"}},
                  16,
                  u"Jump",
                  41,
                  u"Jump(2)"},
             Case{"names compared with case", {{20, u"jump"}}, 7, u"Jump", 21, u"Jump"},
             Case{"highest identifier in use", {{32767, u"Last"}}, 9, u"Jump", 16, u"Jump"},
             Case{"nameless macro takes its file's name", {{16, u"x"}}, 0, u"", 17, u"Combo 2"},
         }) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so each starts by clearing it; a row with no macros leaves
        // the command to create the library.
        fs::remove_all(library());
        if (!c.library.empty()) {
            saveLibrary(c.library);
        }
        CMacro macro = sampleMacro(c.fileId, c.fileName);
        const ProgramResult result = add(macroFile(macro, "Combo 2.macro"));
        ASSERT_EQ(result.exitCode, 0) << result.err;

        const std::vector<CMacro> macros = loadLibrary();
        ASSERT_EQ(macros.size(), c.library.size() + 1);
        // The macros already there keep their place, identifier and name, and the new one comes
        // last.
        for (std::size_t i = 0; i < c.library.size(); ++i) {
            EXPECT_EQ(macros[i].id, c.library[i].first);
            EXPECT_EQ(macros[i].name, c.library[i].second);
        }
        // Only the identifier and name may differ from the file; the comparison below covers the
        // rest of the macro.
        macro.id = c.id;
        macro.name = c.addedName;
        EXPECT_EQ(macros.back(), macro);
    }
}

TEST_F(MacroAdd, ALibraryThatDidNotLoadWholeStaysAsItIs) {
    saveLibrary({{16, u"Jump"}, {17, u"Run"}});
    // The list still names Run.macro, so the library now loads with a macro missing.
    fs::remove(library() / "Run.macro");
    const auto before = fs::last_write_time(library() / "macroList.dat");

    const ProgramResult result = add(macroFile(sampleMacro(16, u"New"), "New.macro"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nothing was added"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Run.macro"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(library() / "New.macro"));
    // An unchanged time shows that the list was not written again, not even with the same content.
    EXPECT_EQ(fs::last_write_time(library() / "macroList.dat"), before);
}

TEST_F(MacroAdd, AFileThatIsNoMacroAddsNothing) {
    const std::string truncated = (folder_.path() / "short.macro").string();
    // The length is given because the text holds zero bytes: without it the string would end after
    // the first byte.
    std::ofstream(truncated, std::ios::binary) << std::string("\x05\x00\x00\x00", 4);
    struct Case {
        const char* name;
        std::string file;
        std::string err;
    };
    for (const Case& c :
         {Case{"a file cut short", truncated, truncated + ": is truncated"},
          Case{"a missing file", (folder_.path() / "none.macro").string(),
               (folder_.path() / "none.macro").string() + ": No such file or directory"}}) {
        SCOPED_TRACE(c.name);
        const ProgramResult result = add(c.file);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "varneqz-cli: " + c.err + "\n");
        // No library was saved in this test, so a folder here could only come from the command.
        EXPECT_FALSE(fs::exists(library()));
    }
}

}  // namespace
}  // namespace varneqz

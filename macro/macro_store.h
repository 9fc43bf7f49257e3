#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "macro/file_operations.h"
#include "macro/macro_model.h"

// Reading and writing a whole macro library folder: one .macro file per macro and the index
// macroList.dat, which lists them in library order.
namespace varneqz {

enum class SkipReason {
    kNoFileName,  // the entry names no file (empty, "." or "..", or a control character)
    kUnreadable,  // the file is missing or cannot be read
    kTruncated,   // the file ends before the macro does
};

struct SkippedEntry {
    std::u16string entry;
    SkipReason reason = SkipReason::kUnreadable;
};

// The reason in words ("missing or unreadable").
const char* SkipReasonText(SkipReason reason);

struct LoadedMacros {
    std::vector<CMacro> macros;
    // Entries of macroList.dat whose macro could not be loaded; they are left out.
    std::vector<SkippedEntry> skipped;
    // macroList.dat ends before its list does: nothing was loaded.
    bool listCorrupt = false;

    // Whether some of what the folder holds did not load.
    bool damaged() const { return listCorrupt || !skipped.empty(); }
};

// What did not load, a line each, for the user; empty when everything loaded.
std::string LoadProblemsText(const LoadedMacros& loaded, const std::filesystem::path& folder);

// The library in `folder`. Each entry of macroList.dat is looked up by its file name inside
// `folder` only. No macroList.dat gives an empty library. A macro whose identifier is not
// one a button can refer to (16 to 32767), or that an earlier macro already has, gets a new
// one: a button that referred to it then finds no macro and falls back.
LoadedMacros ReadMacroFolder(const std::filesystem::path& folder, FileOperations& files);

// Writes the library into `folder`. A macro whose file name is already taken by an earlier
// macro of this library (for example "jump" after "Jump" where the file system ignores case)
// gets "1" appended to its name until its file name is free; `renamed` then says so.
//
// The folder holds one complete library, the old or the new one, at every moment: files of
// the old library keep their content until the new macroList.dat is in place (a changed
// macro whose file the old library lists is first written under a passing name), and only
// then are the .macro files the new list does not name removed. Other files stay untouched.
// After a load that left something out, `kept` holds the file names of the entries that did
// not load: then every .macro file the new list does not name stays (except passing files
// this save made), and no macro takes the name of a file that the old list does not name or
// that `kept` holds. True once the new macroList.dat is in place.
bool WriteMacroFolder(const std::filesystem::path& folder, const std::vector<CMacro*>& macros,
                      FileOperations& files, bool& renamed,
                      const std::optional<std::vector<std::string>>& kept = std::nullopt);

}  // namespace varneqz

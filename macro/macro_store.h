// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "macro/file_operations.h"
#include "macro/macro_model.h"

// Reading and writing a whole macro library folder: one .macro file per macro and the index
// macroList.dat, which lists them in library order.
namespace varneqz {

// The files of a library's folder that the library may replace or remove: those whose
// content it read, and those it wrote. Anything else in the folder is someone else's, or
// could not be read, and stays as it is.
struct LibraryFiles {
    // Names of .macro files.
    std::vector<std::string> macros;
    // Whether macroList.dat may be replaced: it was read, was not there, or the library wrote it.
    bool list = true;
};

struct LoadedMacros {
    std::vector<CMacro> macros;
    LibraryFiles files;
    // Files that are there but could not be read or made sense of: macroList.dat, or the
    // .macro file of a listed or adopted macro. Nothing of them was loaded.
    std::vector<UnreadFile> unread;
    // Entries of macroList.dat that name no file, or a file that is not there.
    std::vector<std::u16string> missing;
    // macroList.dat was not there or could not be read, while the folder held .macro files:
    // the macros were taken from those files, in the order of their names.
    bool adopted = false;

    // Whether some of what the folder holds did not load as listed.
    bool damaged() const { return !unread.empty() || !missing.empty() || adopted; }
};

// What did not load, a line each, for the user; empty when everything loaded as listed.
std::string LoadProblemsText(const LoadedMacros& loaded, const std::filesystem::path& folder);

// The library in `folder`. Each entry of macroList.dat is looked up by its file name inside
// `folder` only. Without a readable macroList.dat the folder's .macro files are the library,
// in the order of their names (none on a first start). A macro whose identifier is not one a
// button can refer to (16 to 32767), or that an earlier macro already has, gets a new one: a
// button that referred to it then finds no macro and falls back.
LoadedMacros ReadMacroFolder(const std::filesystem::path& folder, FileOperations& files);

// Writes the library into `folder`. A macro whose file name is taken, by an earlier macro of
// this library (for example "jump" after "Jump" where the file system ignores case) or by a
// file that is not among `own`, gets "1" appended to its name until its file name is free;
// `renamed` then says so.
//
// The folder holds one complete library, the old or the new one, at every moment: files of
// the old library keep their content until the new macroList.dat is in place (a changed
// macro whose file the old library lists is first written under a passing name), and only
// then are the .macro files among `own` that the new list does not name removed. Nothing
// that is not among `own` is ever replaced or removed; a save that fails removes the files
// it made. `own` then holds what the library may replace from now on. True once the new
// macroList.dat is in place; otherwise `why` says what failed and why, in the system's words
// where it refused ("Jump.macro: No space left on device").
bool WriteMacroFolder(const std::filesystem::path& folder, const std::vector<CMacro*>& macros,
                      FileOperations& files, bool& renamed, LibraryFiles& own,
                      std::string* why = nullptr);

}  // namespace varneqz

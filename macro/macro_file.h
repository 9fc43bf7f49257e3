// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_model.h"
#include "profile/data_stream.h"

namespace varneqz {

// <data folder>/Macros: the folder of the macro library in a program data folder.
std::filesystem::path MacroFolderIn(const std::filesystem::path& dataFolder);
// MacroFolderIn(ProgramDataFolder())
std::filesystem::path MacroFolder();

inline constexpr std::string_view kMacroListFileName = "macroList.dat";
inline constexpr std::string_view kMacroFileExtension = ".macro";

// A .macro file (its fields: macro/macro_fields.h).
void writeMacro(const CMacro& macro, DataStream& stream);

// Reads a .macro file's content into `macro`: all or nothing. False, with `macro` untouched,
// when the data ends before the macro does. Bytes after the last event are not looked at.
bool readMacro(DataStream& stream, CMacro& macro);

// macroList.dat: the count, then the full path of each macro's file, in library order.
void writeMacroList(const std::vector<std::u16string>& files, DataStream& stream);

// The listed paths; an empty list when the count is 0; none when the data ends before the
// list does, or when the count is negative: no list is ever written so, and taking it for an
// empty one would lose every macro of the folder.
std::optional<std::vector<std::u16string>> readMacroList(DataStream& stream);

// The file name a macroList.dat entry stands for: its last component after "/" or "\" (so a
// list written on another system or for another folder still names its files). None when
// there is no usable name ("", ".", "..", or one holding a control character), so an entry
// can only ever name a file inside the macro folder.
std::optional<std::string> macroListEntryFileName(std::u16string_view entry);

// The part of a macro's file name before ".macro": the name in UTF-8 with "/", "\" and
// control characters replaced by "_", cut at a character boundary so the file name stays
// well inside the file system's limit. The name inside the file is never changed by this.
std::string macroFileStem(std::u16string_view name);

}  // namespace varneqz

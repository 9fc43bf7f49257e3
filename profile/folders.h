// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace varneqz {

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute. Not created here.
std::filesystem::path ApplicationDataFolder();
// ApplicationDataFolder()/Haldor/VARNE QZ
std::filesystem::path ProgramDataFolder();
// The file of profile k (1-5) in a program data folder: <data folder>/Profiles/Default<k>.profile
std::filesystem::path ProfilePathIn(const std::filesystem::path& dataFolder, int k);
// ProfilePathIn(ProgramDataFolder(), k)
std::filesystem::path ProfilePath(int k);
// The folder of the running executable.
std::filesystem::path ProgramFolder();

// Creates every missing folder of a path. When the path does not exist and its last
// component holds a dot, that component is taken as a file name and not created.
bool EnsureFolderPath(const std::filesystem::path& path);

// The name an export is written to: the chosen name as it is when its extension is
// exactly "profile", otherwise the chosen name with ".profile" appended.
std::filesystem::path ExportFileName(const std::filesystem::path& chosen);

// Where export proposes a file and import opens: ProgramFolder()/Profiles when that folder
// exists, else the folder of the profile files (an installed program's folder has none).
std::filesystem::path ProfileExchangeFolder();
// What the export dialog proposes for profile `number` (1-5): ProfileExchangeFolder()/
// <name>.profile, or "Profile <number>.profile" when the name would give a hidden file (it is
// empty or begins with a dot), which the import dialog would not list.
std::filesystem::path ExportProposal(const std::u16string& profileName, std::size_t number);

}  // namespace varneqz

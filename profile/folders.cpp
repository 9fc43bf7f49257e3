// SPDX-License-Identifier: GPL-2.0-or-later
#include "profile/folders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "base/atomic_file.h"
#include "profile/text.h"

namespace varneqz {

std::filesystem::path ApplicationDataFolder() {
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME")) {
        std::filesystem::path folder(configHome);
        // A relative value is ignored, as it would change meaning with the working directory.
        if (folder.is_absolute()) {
            return folder;
        }
    }
    const char* home = std::getenv("HOME");
    // With HOME unset as well, the result is the relative path ".config".
    return std::filesystem::path(home != nullptr ? home : "") / ".config";
}

std::filesystem::path ProgramDataFolder() {
    return ApplicationDataFolder() / "Haldor" / "VARNE QZ";
}

std::filesystem::path ProfilePathIn(const std::filesystem::path& dataFolder, int k) {
    return dataFolder / "Profiles" / ("Default" + std::to_string(k) + ".profile");
}

std::filesystem::path ProfilePath(int k) {
    return ProfilePathIn(ProgramDataFolder(), k);
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // On Linux this link names the running executable wherever it was started from. If it cannot
    // be read, the working directory stands in; the error code overloads keep both calls from
    // throwing on a file system error.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return executable.parent_path();
}

// An existing path of any kind counts as success, even a plain file. For a missing "/a/x.profile"
// only "/a" is created; for a missing "/a/b" both are.
bool EnsureFolderPath(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        return true;
    }
    std::filesystem::path folder = path;
    if (folder.has_filename() && folder.filename().string().find('.') != std::string::npos) {
        folder = folder.parent_path();
    }
    // A bare file name has an empty parent and needs no folder. makeFolders returns an error code,
    // so its negation means success.
    return folder.empty() || !makeFolders(folder);
}

// The comparison is case-sensitive, and the extension is appended, not replaced: "v1.2" becomes
// "v1.2.profile" and "a.PROFILE" becomes "a.PROFILE.profile".
std::filesystem::path ExportFileName(const std::filesystem::path& chosen) {
    const std::string name = chosen.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.compare(dot + 1, std::string::npos, "profile") == 0) {
        return chosen;
    }
    std::filesystem::path withExtension = chosen;
    withExtension += ".profile";
    return withExtension;
}

std::filesystem::path ExportProposal(const std::u16string& profileName, std::size_t number) {
    // A name read from an imported file must not steer the proposal into another folder.
    std::string fileName = Utf8FromUtf16(profileName);
    // A slash would start another path component and a null character would end the name early in
    // system calls; "a/b" becomes "a_b".
    for (char& c : fileName) {
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    // The leading dot test also catches "..", so that name falls back to the numbered one.
    if (fileName.empty() || fileName.front() == '.') {
        fileName = "Profile " + std::to_string(number);
    }
    return ProfileExchangeFolder() / (fileName + ".profile");
}

std::filesystem::path ProfileExchangeFolder() {
    std::filesystem::path beside = ProgramFolder() / "Profiles";
    std::error_code error;
    // The error code overload turns a missing or unreadable folder into false instead of an
    // exception.
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    // Any number would do here, since the profile files share one folder.
    return ProfilePath(1).parent_path();
}

}  // namespace varneqz

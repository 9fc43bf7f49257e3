// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/save_result.h"
#include "device/profile_upload.h"

namespace varneqz {

// A file a save could not write, and why ("" when nothing more is known).
struct UnsavedFile {
    std::filesystem::path file;
    std::string why;
};

// The file a failed save was writing, and the system's reason.
UnsavedFile UnsavedFileOf(const SaveResult& failed);

// What one Apply did, gathered so that the user is told once it has ended.
struct ApplyReport {
    // Profile files that could not be written, in the order tried.
    std::vector<UnsavedFile> unsavedProfiles;
    // The macro library's list, when the library could not be written.
    std::optional<UnsavedFile> unsavedMacroLibrary;
    // What reached the mouse; nothing when it was not found.
    ApplyResult device;
    // Why the saves and the writes to the mouse stopped before their end, if they did.
    std::string stoppedBy;
};

inline constexpr char16_t kMouseNotFound[] = u"VARNE QZ mouse not found";

// "Could not save <file>: <why>." (or without the reason when there is none).
std::u16string unsavedText(const UnsavedFile& unsaved);

// The message boxes an Apply ends with, in the order they are shown: the files not saved
// (one box, a line each: profiles, then the macro library), then either what stopped Apply
// before its end, or "VARNE QZ mouse not found" alone, or the profiles that did not reach the
// mouse (one box, a line each) and "VARNE QZ mouse not found" when the mouse refused the
// selection.
std::vector<std::u16string> applyMessages(const ApplyReport& report);

}  // namespace varneqz

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/profile_upload.h"

namespace varneqz {

// What one Apply did, gathered so that the user is told once it has ended.
struct ApplyReport {
    // Profile files that could not be written, in the order tried.
    std::vector<std::filesystem::path> unsavedProfiles;
    // The macro library's list, when the library could not be written.
    std::optional<std::filesystem::path> unsavedMacroLibrary;
    // What reached the mouse; nothing when it was not found.
    ApplyResult device;
};

inline constexpr char16_t kMouseNotFound[] = u"VARNE QZ mouse not found";

// The message boxes an Apply ends with, in the order they are shown: the files not saved
// (one box, a line each: profiles, then the macro library), then either "VARNE QZ mouse not found"
// alone, or the profiles that did not reach the mouse (one box, a line each) and "VARNE QZ mouse
// not found" when the mouse refused the selection.
std::vector<std::u16string> applyMessages(const ApplyReport& report);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/apply_messages.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks the texts shown after an Apply. Each case builds an ApplyReport by hand, with no mouse or
// disk involved, and compares the list that applyMessages makes of it, one entry for each box.
// Unsaved files come first, then refused uploads, then a mouse that was not found; problems of one
// kind share a box, a line each.
ApplyResult found(std::vector<DeviceStatus> uploads, DeviceStatus selection) {
    return {true, std::move(uploads), selection};
}

// One status for each of the five profiles, in profile order.
const std::vector<DeviceStatus> kAllWritten(5, DeviceStatus::kSuccess);

// An empty stoppedBy stands for an Apply that ran to its end.
ApplyReport report(std::vector<UnsavedFile> profiles, std::optional<UnsavedFile> library,
                   ApplyResult device, std::string stoppedBy = {}) {
    ApplyReport made;
    made.unsavedProfiles = std::move(profiles);
    made.unsavedMacroLibrary = std::move(library);
    made.device = std::move(device);
    made.stoppedBy = std::move(stoppedBy);
    return made;
}

TEST(ApplyMessages, TellWhatDidNotHappenInOrder) {
    struct Case {
        const char* name;
        ApplyReport report;
        std::vector<std::u16string> expected;
    };
    // A folder whose name is not UTF-8 is shown, not refused.
    const std::filesystem::path notUtf8 = std::string("/c/\xFF/Default2.profile");
    // Uploads are indexed from 0 but named from 1, so the failures at indexes 1 and 3 speak of
    // profiles 2 and 4. A file's reason follows a colon, and an empty reason leaves the colon out.
    // A default ApplyResult means no mouse and gives the same text as a refused selection. When
    // Apply was stopped, only the stop is told, even though the device result is a default one
    // there too.
    const Case cases[] = {
        {"everything done", report({}, {}, found(kAllWritten, DeviceStatus::kSuccess)), {}},
        {"no mouse", report({}, {}, {}), {u"VARNE QZ mouse not found"}},
        {"selection refused",
         report({}, {}, found(kAllWritten, DeviceStatus::kFailure)),
         {u"VARNE QZ mouse not found"}},
        {"uploads refused, one box",
         report({}, {},
                found({DeviceStatus::kSuccess, DeviceStatus::kTooManyEvents, DeviceStatus::kSuccess,
                       DeviceStatus::kFailure, DeviceStatus::kSuccess},
                      DeviceStatus::kSuccess)),
         {u"Profile 2 was not written to the mouse: its macros hold more than 164 events.\n"
          u"Profile 4 could not be written to the mouse."}},
        {"files first, then the mouse",
         report({{"/c/Default1.profile", ""}},
                UnsavedFile{"/c/Macros/macroList.dat", "macroList.dat cannot be written"},
                found({DeviceStatus::kFailure, DeviceStatus::kSuccess, DeviceStatus::kSuccess,
                       DeviceStatus::kSuccess, DeviceStatus::kSuccess},
                      DeviceStatus::kFailure)),
         {u"Could not save /c/Default1.profile.\nCould not save /c/Macros/macroList.dat: "
          u"macroList.dat cannot be written.",
          u"Profile 1 could not be written to the mouse.", u"VARNE QZ mouse not found"}},
        {"files and no mouse",
         report({{"/c/Default5.profile", ""}}, {}, {}),
         {u"Could not save /c/Default5.profile.", u"VARNE QZ mouse not found"}},
        {"a folder that is not UTF-8",
         report({{notUtf8, ""}}, {}, found(kAllWritten, DeviceStatus::kSuccess)),
         {u"Could not save /c/\uFFFD/Default2.profile."}},
        {"stopped on the way",
         report({}, {}, {}, "std::bad_alloc"),
         {u"Apply stopped before its end: std::bad_alloc."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applyMessages(c.report), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace varneqz

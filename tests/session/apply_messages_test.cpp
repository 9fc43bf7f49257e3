#include "session/apply_messages.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

ApplyResult found(std::vector<DeviceStatus> uploads, DeviceStatus selection) {
    return {true, std::move(uploads), selection};
}

const std::vector<DeviceStatus> kAllWritten(5, DeviceStatus::kSuccess);

TEST(ApplyMessages, TellWhatDidNotHappenInOrder) {
    struct Case {
        const char* name;
        ApplyReport report;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"everything done", {{}, {}, found(kAllWritten, DeviceStatus::kSuccess)}, {}},
        {"no mouse", {{}, {}, {}}, {u"VARNE QZ mouse not found"}},
        {"selection refused",
         {{}, {}, found(kAllWritten, DeviceStatus::kFailure)},
         {u"VARNE QZ mouse not found"}},
        {"uploads refused, one box",
         {{},
          {},
          found({DeviceStatus::kSuccess, DeviceStatus::kTooManyEvents, DeviceStatus::kSuccess,
                 DeviceStatus::kFailure, DeviceStatus::kSuccess},
                DeviceStatus::kSuccess)},
         {u"Profile 2 was not written to the mouse: its macros hold more than 164 events.\n"
          u"Profile 4 could not be written to the mouse."}},
        {"files first, then the mouse",
         {{"/c/Default1.profile"},
          "/c/Macros/macroList.dat",
          found({DeviceStatus::kFailure, DeviceStatus::kSuccess, DeviceStatus::kSuccess,
                 DeviceStatus::kSuccess, DeviceStatus::kSuccess},
                DeviceStatus::kFailure)},
         {u"Could not save /c/Default1.profile.\nCould not save /c/Macros/macroList.dat.",
          u"Profile 1 could not be written to the mouse.", u"VARNE QZ mouse not found"}},
        {"files and no mouse",
         {{"/c/Default5.profile"}, {}, {}},
         {u"Could not save /c/Default5.profile.", u"VARNE QZ mouse not found"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applyMessages(c.report), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace varneqz

#include "session/apply_messages.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

ApplyResult found(std::vector<DeviceStatus> uploads, DeviceStatus selection) {
    return {true, std::move(uploads), selection};
}

const std::vector<DeviceStatus> kAllWritten(5, kDeviceSuccess);

TEST(ApplyMessages, TellWhatDidNotHappenInOrder) {
    struct Case {
        const char* name;
        ApplyReport report;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"everything done", {{}, {}, found(kAllWritten, kDeviceSuccess)}, {}},
        {"no mouse", {{}, {}, {}}, {u"VARNE QZ mouse not found"}},
        {"selection refused",
         {{}, {}, found(kAllWritten, kDeviceFailure)},
         {u"VARNE QZ mouse not found"}},
        {"uploads refused, one box",
         {{},
          {},
          found({kDeviceSuccess, kDeviceTooManyEvents, kDeviceSuccess, kDeviceFailure,
                 kDeviceSuccess},
                kDeviceSuccess)},
         {u"Profile 2 was not written to the mouse: its macros hold more than 164 events.\n"
          u"Profile 4 could not be written to the mouse."}},
        {"files first, then the mouse",
         {{"/c/Default1.profile"},
          "/c/Macros/macroList.dat",
          found({kDeviceFailure, kDeviceSuccess, kDeviceSuccess, kDeviceSuccess, kDeviceSuccess},
                kDeviceFailure)},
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

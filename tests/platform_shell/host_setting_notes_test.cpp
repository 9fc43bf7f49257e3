// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/host_setting_notes.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

using R = HostSettingResult;
using Lines = std::vector<std::string>;

// HostSettingNotes turns the results of applying pointer settings into message lines and remembers
// which setting failed in which way, so the same object has to be kept between calls for repeats
// to stay silent.
TEST(HostSettingNotes, EachSettingThatDidNotTakeIsToldOncePerWay) {
    HostSettingNotes notes;
    const HostPointerValues values{600, 10, 3u, 1};
    EXPECT_EQ(notes.take(values, {R::kApplied, R::kNotSupported, R::kFailed, R::kApplied}),
              (Lines{"host pointer setting \"pointer speed\": not supported on this desktop",
                     "host pointer setting \"wheel scroll lines\": could not be set"}));
    EXPECT_EQ(notes.take(values, {R::kApplied, R::kNotSupported, R::kFailed, R::kApplied}),
              Lines{});
    // The same setting failing another way is news.
    EXPECT_EQ(notes.take(values, {R::kApplied, R::kFailed, R::kFailed, R::kApplied}),
              (Lines{"host pointer setting \"pointer speed\": could not be set"}));
}

TEST(HostSettingNotes, WheelLinesLeftAloneAreNotTold) {
    HostSettingNotes notes;
    // No value means there was no wheel setting to apply, so its result is not worth a line. A
    // page per step is a real request and is told. The silent first call must not count as told
    // either, or the second would return nothing.
    EXPECT_EQ(notes.take({600, 10, std::nullopt, 0},
                         {R::kApplied, R::kApplied, R::kNotSupported, R::kApplied}),
              Lines{});
    EXPECT_EQ(
        notes.take({600, 10, kWheelScrollPage, 0},
                   {R::kApplied, R::kApplied, R::kNotSupported, R::kApplied}),
        (Lines{"host pointer setting \"wheel scroll lines\": not supported on this desktop"}));
}

}  // namespace
}  // namespace varneqz

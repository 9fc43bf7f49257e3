// SPDX-License-Identifier: GPL-2.0-or-later
#include <QString>
#include <vector>

#include "cli/command.h"
#include "cli/support/device_session.h"
#include "cli/support/native_argument.h"
#include "cli/support/output.h"
#include "cli/support/profile_loading.h"
#include "cli/support/profile_numbers.h"
#include "device/profile_image.h"
#include "device/profile_upload.h"

namespace varneqz::cli {

namespace {

// Writes profile files to the mouse and makes one of them active. Each file is loaded before the
// device session is made, so a file with a problem ends the command before anything is sent. The
// records then go to ApplyProfiles in the order of the command line, and its callback prints a
// line for each status it reports, worded by uploadResult. A missing mouse or a failed selection
// decides the exit code after that.
QString uploadResult(DeviceStatus status, const ProfileRecord& record) {
    switch (status) {
        case DeviceStatus::kSuccess:
            return QStringLiteral("written");
        case DeviceStatus::kTooManyEvents:
            // The status carries no count, so the image is built again here just to tell how many
            // events the macros hold.
            return QStringLiteral("not sent: its macros hold %1 events, at most %2 fit")
                .arg(BuildProfileImage(record).macroEventTotal)
                .arg(kMaxEventsPerImage);
        case DeviceStatus::kFailure:
            break;
    }
    return QStringLiteral("transfer failed");
}

int apply(const CommandArguments& arguments) {
    const QStringList& files = arguments.operands();
    const QString currentText = arguments.value(QStringLiteral("--current"));
    // Without --current the first profile, index 0, is chosen. Text that ProfileIndex does not
    // accept leaves no value, which the check below turns into a usage error.
    const std::optional<std::uint8_t> currentIndex =
        currentText.isNull() ? std::uint8_t{0} : ProfileIndex(currentText);
    if (files.isEmpty() || files.size() > static_cast<qsizetype>(kProfileCount) || !currentIndex) {
        return UsageError(QStringLiteral("expects 1 to %1 profile files and, with --current, a "
                                         "profile %2")
                              .arg(kProfileCount)
                              .arg(ProfileNumbersText()));
    }
    // Indexes count from 0 and the numbers shown from the minimum: with a minimum of 1, index 2 is
    // shown as profile 3.
    const int current = *currentIndex + kProfileNumbers.minimum;
    std::vector<ProfileRecord> profiles;
    for (qsizetype i = 0; i < files.size(); ++i) {
        ProfileRecord record = CreateDefaultProfile();
        const QString problem =
            loadProfileForMouse(files[i], arguments.has(QStringLiteral("--force")), record);
        if (!problem.isEmpty()) {
            return Fail(problem);
        }
        // Set after loading, so that the position on the command line decides the slot whatever
        // the record held before: the second file gets index 1. The cast loses nothing because the
        // number of files was checked above.
        record.slotIndex = static_cast<std::uint8_t>(i);
        profiles.push_back(std::move(record));
    }

    DeviceSession session;
    const ApplyResult result = ApplyProfiles(
        session.link(), profiles, *currentIndex, [&](std::size_t i, DeviceStatus status) {
            // The index serves both files and profiles, which run in parallel because the loop
            // adds one record per file or returns. File name and result go in through a single
            // arg() call, so a "%3" within a file name is not taken for the place of the result.
            PrintLine(
                QStringLiteral("Profile %1 (%2): %3")
                    .arg(i + kProfileNumbers.minimum)
                    .arg(ShownText(files[static_cast<qsizetype>(i)]),
                         uploadResult(status, profiles[i]) +
                             (status == DeviceStatus::kFailure ? session.refusalText() : QString()))
                    .toStdString());
        });
    // Tested before the selection, so that an absent mouse is reported as such and not as a
    // selection that failed.
    if (!result.mouseFound) {
        return session.failMouseMissing();
    }
    if (result.selection != DeviceStatus::kSuccess) {
        return session.fail(QStringLiteral("selecting profile %1 failed").arg(current));
    }
    PrintLine(QStringLiteral("Profile %1 is active.").arg(current).toStdString());
    return 0;
}

// The argument text also defines the options: --current takes a value because a capital N follows
// it, --force takes none. Rewording it changes what the command accepts.
const RegisterCommand kApply({{"apply"},
                              "FILE1 [... FILE5] [--current N] [--force]",
                              "write the profiles to the mouse as profiles 1, 2, ... and make "
                              "profile N active (--force: also values no control offers)",
                              apply});

}  // namespace

}  // namespace varneqz::cli

// SPDX-License-Identifier: GPL-2.0-or-later
#include <QString>
#include <cstdio>

#include "cli/command.h"
#include "cli/support/output.h"
#include "cli/support/output_file.h"
#include "cli/support/profile_loading.h"
#include "cli/support/profile_numbers.h"
#include "device/profile_image.h"

namespace varneqz::cli {

namespace {

// Builds the image a mouse receives for a profile and prints it as a hex dump or writes it to a
// file. The --slot number becomes an index counted from 0, which is stored in the loaded record
// before BuildProfileImage runs. Too many macro events end the command with an exit code of their
// own, so a script can tell that case from other failures.
constexpr int kExitTooManyEvents = 2;
constexpr std::size_t kDumpWidth = 16;

void printHexDump(const ProfileImage& image) {
    for (std::size_t row = 0; row < image.size(); row += kDumpWidth) {
        // Room for one row: four digits and a colon, three characters for each byte and the
        // closing null, 5 + 3 * 16 + 1 = 54 of the 56 bytes.
        char line[8 + 3 * kDumpWidth];
        int at = std::snprintf(line, sizeof line, "%04zX:", row);
        // Each row is read in full, so the image's size must be a multiple of 16. The 2048 bytes
        // make 128 rows, the last one labelled 07F0.
        for (std::size_t i = row; i < row + kDumpWidth; ++i) {
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), " %02X",
                                image[i]);
        }
        PrintLine(line);
    }
}

// The mouse's index of the profile --slot numbers. --slot once counted from 0 where every
// other place counts from 1: 0 can only be that count's first profile, and is taken as such
// with a note; 1-4 count as everywhere else.
std::optional<std::uint8_t> slotIndex(const QString& slot) {
    if (slot == QLatin1String("0")) {
        Note(QStringLiteral("--slot counts profiles %1 now, as select and apply do: --slot 0 is "
                            "taken as --slot %2")
                 .arg(ProfileNumbersText())
                 .arg(kProfileNumbers.minimum));
        return std::uint8_t{0};
    }
    return ProfileIndex(slot);
}

int profileImage(const CommandArguments& arguments) {
    const QStringList& files = arguments.operands();
    const QString slot = arguments.value(QStringLiteral("--slot"));
    const QString out = arguments.value(QStringLiteral("--out"));
    // A missing --slot and a number that ProfileIndex refuses both end up as nullopt, so the one
    // test below covers them.
    const std::optional<std::uint8_t> index = slot.isNull() ? std::nullopt : slotIndex(slot);
    if (files.size() != 1 || !index) {
        return UsageError(QStringLiteral("expects one FILE and --slot with a profile number %1")
                              .arg(ProfileNumbersText()));
    }
    ProfileRecord record = CreateDefaultProfile();
    const QString problem =
        loadProfileForMouse(files[0], arguments.has(QStringLiteral("--force")), record);
    if (!problem.isEmpty()) {
        return Fail(problem);
    }
    // Set after loading, so the number from the command line replaces whatever index the record
    // held.
    record.slotIndex = *index;
    const ProfileImageResult result = BuildProfileImage(record);
    if (!result.built) {
        return Fail(QStringLiteral("%1: too many macro events: %2 (at most %3)")
                        .arg(files[0])
                        .arg(result.macroEventTotal)
                        .arg(kMaxEventsPerImage),
                    kExitTooManyEvents);
    }
    if (out.isNull()) {
        printHexDump(result.image);
        return 0;
    }
    const QString writeProblem = WriteOutput(out, result.image);
    return writeProblem.isEmpty() ? 0 : Fail(writeProblem);
}

const RegisterCommand kImage({{"profile", "image"},
                              "FILE --slot N [--out OUT] [--force]",
                              "the 2048-byte image the mouse receives for the profile as its "
                              "profile N (hex dump, or binary to OUT)",
                              profileImage});

}  // namespace

}  // namespace varneqz::cli

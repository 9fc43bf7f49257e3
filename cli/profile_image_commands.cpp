#include <QString>
#include <cstdio>

#include "cli/command.h"
#include "cli/support/output.h"
#include "cli/support/output_file.h"
#include "cli/support/profile_loading.h"
#include "device/profile_image.h"

namespace varneqz::cli {

namespace {

constexpr int kExitTooManyEvents = 2;
constexpr std::size_t kDumpWidth = 16;

void printHexDump(const ProfileImage& image) {
    for (std::size_t row = 0; row < image.size(); row += kDumpWidth) {
        char line[8 + 3 * kDumpWidth];
        int at = std::snprintf(line, sizeof line, "%04zX:", row);
        for (std::size_t i = row; i < row + kDumpWidth; ++i) {
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), " %02X",
                                image[i]);
        }
        PrintLine(line);
    }
}

int profileImage(const QStringList& arguments) {
    const QString slotOption = QStringLiteral("--slot");
    const QString outOption = QStringLiteral("--out");
    const QStringList files = Positionals(arguments, {slotOption, outOption});
    bool ok = false;
    const int slot = OptionValue(arguments, slotOption).toInt(&ok);
    const QString out = OptionValue(arguments, outOption);
    if (files.size() != 1 || !ok || slot < 0 || slot >= static_cast<int>(kProfileCount) ||
        (arguments.contains(outOption) && out.isEmpty())) {
        return UsageError(QStringLiteral(
            "expects one FILE, --slot with a slot 0-4 and, with --out, a file name"));
    }
    ProfileRecord record = CreateDefaultProfile();
    const QString problem =
        loadProfileForMouse(files[0], arguments.contains(QStringLiteral("--force")), record);
    if (!problem.isEmpty()) {
        return Fail(problem);
    }
    record.slotIndex = static_cast<std::uint8_t>(slot);
    const ProfileImageResult result = BuildProfileImage(record);
    if (!result.built) {
        return Fail(QStringLiteral("%1: too many macro events: %2 (at most %3)")
                        .arg(files[0])
                        .arg(result.macroEventTotal)
                        .arg(kMaxEventsPerImage),
                    kExitTooManyEvents);
    }
    if (out.isEmpty()) {
        printHexDump(result.image);
        return 0;
    }
    const QString writeProblem = WriteOutput(out, result.image);
    return writeProblem.isEmpty() ? 0 : Fail(writeProblem);
}

const RegisterCommand kImage({{"profile", "image"},
                              "FILE --slot N [--out OUT] [--force]",
                              "the 2048-byte image the mouse receives for the profile (hex "
                              "dump, or binary to OUT)",
                              profileImage});

}  // namespace

}  // namespace varneqz::cli

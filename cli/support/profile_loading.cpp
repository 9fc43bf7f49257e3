// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/profile_loading.h"

#include "cli/support/file_problem.h"
#include "cli/support/native_argument.h"
#include "cli/support/profile_ranges.h"

namespace varneqz::cli {

QString loadProfileFile(const QString& path, ProfileRecord& record) {
    // There is no default case: a result added to LoadResult without a case here would reach the
    // empty return and count as loaded.
    switch (LoadProfile(record, NativePath(path))) {
        case LoadResult::kLoaded:
            break;
        case LoadResult::kMissing:
        case LoadResult::kUnreadable:
            return ReadProblem(NativePath(path));
        case LoadResult::kForeign:
            return path + QStringLiteral(": is not a profile file (wrong signature)");
        case LoadResult::kTruncated:
            return path + QStringLiteral(": is truncated");
    }
    return {};
}

QString loadProfileForMouse(const QString& path, bool force, ProfileRecord& record) {
    if (QString problem = loadProfileFile(path, record); !problem.isEmpty()) {
        return problem;
    }
    // Skips only the checks of values and name; a file that did not load has already been refused.
    if (force) {
        return {};
    }
    const QStringList outOfRange = ValuesOutOfRange(record);
    // One problem is reported at a time, numbers first: the name is looked at only when no number
    // is out of range.
    const QString problem = outOfRange.isEmpty() ? NameProblem(record.name) : outOfRange.first();
    return problem.isEmpty() ? problem : path + QStringLiteral(": ") + problem + forceHint();
}

QString forceHint() {
    return QStringLiteral(" (--force writes it anyway)");
}

}  // namespace varneqz::cli

#include "cli/support/profile_loading.h"

#include "cli/support/file_problem.h"
#include "cli/support/profile_ranges.h"

namespace varneqz::cli {

LoadResult loadProfileFile(const QString& path, ProfileRecord& record) {
    return LoadProfile(record, path.toStdString());
}

QString loadFailureMessage(const QString& path, LoadResult result) {
    switch (result) {
        case LoadResult::kLoaded:
            break;
        case LoadResult::kUnreadable:
            return ReadProblem(path);
        case LoadResult::kForeign:
            return path + QStringLiteral(": is not a profile file (wrong signature)");
        case LoadResult::kTruncated:
            return path + QStringLiteral(": is truncated");
    }
    return {};
}

QString loadProfileForMouse(const QString& path, bool force, ProfileRecord& record) {
    const LoadResult loaded = loadProfileFile(path, record);
    if (loaded != LoadResult::kLoaded) {
        return loadFailureMessage(path, loaded);
    }
    if (force) {
        return {};
    }
    const QStringList outOfRange = ValuesOutOfRange(record);
    const QString problem = outOfRange.isEmpty() ? NameProblem(record.name) : outOfRange.first();
    return problem.isEmpty() ? problem : path + QStringLiteral(": ") + problem + forceHint();
}

QString forceHint() {
    return QStringLiteral(" (--force writes it anyway)");
}

}  // namespace varneqz::cli

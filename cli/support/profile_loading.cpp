#include "cli/support/profile_loading.h"

namespace varneqz::cli {

LoadResult loadProfileFile(const QString& path, ProfileRecord& record) {
    return LoadProfile(record, path.toStdString());
}

QString loadFailureMessage(const QString& path, LoadResult result) {
    switch (result) {
        case LoadResult::kLoaded:
            break;
        case LoadResult::kUnreadable:
            return path + QStringLiteral(": cannot be read");
        case LoadResult::kForeign:
            return path + QStringLiteral(": is not a profile file (wrong signature)");
        case LoadResult::kTruncated:
            return path + QStringLiteral(": is truncated");
    }
    return {};
}

}  // namespace varneqz::cli

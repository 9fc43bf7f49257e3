#include "cli/support/profile_loading.h"

#include "profile/profile_file.h"

namespace varneqz::cli {

bool LoadProfileFile(const QString& path, ProfileRecord& record, QString& error) {
    switch (LoadProfile(record, path.toStdString())) {
        case LoadResult::kLoaded:
            return true;
        case LoadResult::kUnreadable:
            error = path + QStringLiteral(": cannot be read");
            break;
        case LoadResult::kForeign:
            error = path + QStringLiteral(": is not a profile file (wrong signature)");
            break;
        case LoadResult::kTruncated:
            error = path + QStringLiteral(": is truncated");
            break;
    }
    return false;
}

}  // namespace varneqz::cli

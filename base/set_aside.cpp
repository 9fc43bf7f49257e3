#include "base/set_aside.h"

#include <ctime>
#include <system_error>

namespace varneqz {

namespace {

// The file's path below `dataFolder`, or its name alone when it lies elsewhere.
std::filesystem::path placeBelow(const std::filesystem::path& file,
                                 const std::filesystem::path& dataFolder) {
    const std::filesystem::path relative = file.lexically_relative(dataFolder);
    if (relative.empty() || *relative.begin() == "..") {
        return file.filename();
    }
    return relative;
}

// `wanted`, or the first of "name (2).ext", "name (3).ext" ... that nothing is called yet.
std::filesystem::path freeName(const std::filesystem::path& wanted) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(wanted, error))) {
        return wanted;
    }
    for (int n = 2;; ++n) {
        std::filesystem::path candidate = wanted.parent_path() / wanted.stem();
        candidate += " (" + std::to_string(n) + ")";
        candidate += wanted.extension();
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

}  // namespace

std::string FolderTimeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

SetAsideFolder::SetAsideFolder(std::filesystem::path dataFolder,
                               std::chrono::system_clock::time_point now)
    : dataFolder_(std::move(dataFolder)),
      folder_(dataFolder_ / "Set aside" / FolderTimeStamp(now)) {}

std::optional<std::filesystem::path> SetAsideFolder::move(const std::filesystem::path& file,
                                                          std::string* why) const {
    const std::filesystem::path wanted = folder_ / placeBelow(file, dataFolder_);
    std::error_code error;
    std::filesystem::create_directories(wanted.parent_path(), error);
    if (!error) {
        const std::filesystem::path target = freeName(wanted);
        // rename() moves the entry itself: a link stays a link, a FIFO a FIFO.
        std::filesystem::rename(file, target, error);
        if (!error) {
            return target;
        }
    }
    if (why != nullptr) {
        *why = error.message();
    }
    return std::nullopt;
}

SetAsideFile SetAsideFolder::setAside(const UnreadFile& file) const {
    SetAsideFile result{file, std::nullopt, {}};
    result.movedTo = move(file.file, &result.whyKept);
    return result;
}

}  // namespace varneqz

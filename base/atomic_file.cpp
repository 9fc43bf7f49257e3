// SPDX-License-Identifier: GPL-2.0-or-later
#include "base/atomic_file.h"

#include <charconv>
#include <optional>
#include <random>
#include <string>

namespace varneqz {

namespace {

// Saves a file by writing the bytes to a temporary file beside it, syncing that and renaming it
// over the target, so a save that fails before the rename leaves the old content in place. The
// temporary's name carries the writer's process id, by which a later save recognises and removes
// what ended processes left behind. The file operations of a save go through the FileLayer, and
// the first step that fails is reported in the SaveResult.
constexpr std::string_view kTemporaryMark = ".tmp";
// Process ids are positive and fit 32 bits; anything else is no temporary file of ours.
constexpr std::int64_t kLargestProcessId = 0x7FFFFFFF;

// For "a.ini", process 1234 and random number 567 this gives "a.ini.tmp1234-567", the form
// temporaryOwner() reads back. It stays in the target's folder, since a rename cannot cross file
// systems.
std::filesystem::path temporaryFor(const std::filesystem::path& file, std::int64_t process) {
    std::random_device random;
    std::filesystem::path temporary = file;
    temporary +=
        std::string(kTemporaryMark) + std::to_string(process) + "-" + std::to_string(random());
    return temporary;
}

// Accepts a text only when all of it is a number: "", "12x", "-5" and a value beyond 64 bits give
// none.
std::optional<std::uint64_t> wholeNumber(std::string_view digits) {
    std::uint64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The process that wrote temporary file `name`, when `name` is one of `file` (of any file
// when `file` is empty).
std::optional<std::int64_t> temporaryOwner(std::string_view name, std::string_view file) {
    std::size_t mark = std::string_view::npos;
    if (file.empty()) {
        // The last mark counts, as the file's own name may contain ".tmp" too: "a.tmp.tmp12-3"
        // belongs to process 12. A name that begins with its only mark has no target name and is
        // refused.
        mark = name.rfind(kTemporaryMark);
        if (mark == 0) {
            return std::nullopt;
        }
    } else if (name.substr(0, file.size()) == file &&
               name.substr(file.size(), kTemporaryMark.size()) == kTemporaryMark) {
        mark = file.size();
    }
    if (mark == std::string_view::npos) {
        return std::nullopt;
    }
    // For "a.ini.tmp1234-567" the rest is "1234-567": the owner is 1234, and the part after the
    // dash only has to be a number.
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> process = wholeNumber(rest.substr(0, dash));
    if (!process || *process == 0 || *process > kLargestProcessId ||
        !wholeNumber(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*process);
}

}  // namespace

void removeAbandonedTemporaries(const std::filesystem::path& folder, std::string_view file,
                                FileLayer& layer) {
    for (const std::string& name : layer.names(folder)) {
        const std::optional<std::int64_t> owner = temporaryOwner(name, file);
        // A running owner may still be writing its file, so only those of ended processes go.
        if (owner && !layer.processRunning(*owner)) {
            layer.remove(folder / name);
        }
    }
}

SaveResult writeFileAtomically(const std::filesystem::path& file,
                               std::span<const std::uint8_t> bytes, FileLayer& layer) {
    using Step = SaveResult::Step;
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    removeAbandonedTemporaries(folder, file.filename().native(), layer);
    const std::filesystem::path temporary = temporaryFor(file, layer.processId());
    std::error_code error;
    const int descriptor = layer.createNew(temporary, error);
    // Nothing was created, so there is nothing to close or remove.
    if (descriptor < 0) {
        return {file, Step::kCreate, error};
    }
    // The first step that fails is the reason; true while none has.
    SaveResult result;
    const auto passed = [&](Step step, std::error_code stepError) {
        if (result && stepError) {
            result = {file, step, stepError};
        }
        return static_cast<bool>(result);
    };
    // The sync comes before the rename, so that after a crash the target's name does not stand for
    // data that never reached the disk. After a failed write it is skipped.
    if (passed(Step::kWrite, layer.write(descriptor, bytes))) {
        passed(Step::kSync, layer.sync(descriptor));
    }
    // Runs after a failure too, as the descriptor is open either way.
    passed(Step::kClose, layer.close(descriptor));
    if (result && passed(Step::kRename, layer.rename(temporary, file))) {
        // The temporary's name is gone by now, hence the return before the removal below. A
        // failure here is reported although the target already has the new content.
        passed(Step::kSyncFolder, layer.syncFolder(folder));
        return result;
    }
    layer.remove(temporary);
    return result;
}

std::error_code makeFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The path may exist as something other than a folder, so success is confirmed by looking: a
    // regular file there ends in not_a_directory.
    if (error || std::filesystem::is_directory(folder, error)) {
        return error;
    }
    return error ? error : std::make_error_code(std::errc::not_a_directory);
}

}  // namespace varneqz

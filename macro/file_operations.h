// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_layer.h"
#include "base/regular_file.h"
#include "base/save_result.h"
#include "profile/data_stream.h"

namespace varneqz {

// Why a file could not be read (see readRegularFile).
struct UnreadReason {
    FileReadError error = FileReadError::kCannotOpen;
    std::error_code system;

    std::string text() const { return FileReadErrorText(error, system); }
};

// The file-system steps the macro library takes, so that tests can stop a save after any
// step (as a crash or a full disk would) or pretend the folder ignores letter case.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Creates every missing folder of `folder`; true when it exists afterwards.
    virtual bool createFolder(const std::filesystem::path& folder) = 0;
    // The whole file; false when it cannot be read, and then `why` says why.
    virtual bool readFile(const std::filesystem::path& file, DataStream& content,
                          UnreadReason* why = nullptr) = 0;
    // Replaces the file so that it holds either its old or its new content at every moment;
    // otherwise the result says why not.
    virtual SaveResult writeFileAtomically(const std::filesystem::path& file,
                                           const DataStream& content) = 0;
    virtual bool removeFile(const std::filesystem::path& file) = 0;
    // Names of the folder's entries other than folders (links whatever they lead to), or
    // none when it cannot be listed.
    virtual std::optional<std::vector<std::string>> listFolder(
        const std::filesystem::path& folder) = 0;
    // Removes what killed saves left in the folder (see removeAbandonedTemporaries).
    virtual void removeAbandonedTemporaries(const std::filesystem::path& folder) = 0;
    // Whether two names lead to the same existing file ("Jump.macro" and "jump.macro" on a
    // file system that ignores case); sameFile(a, a) tells whether a exists.
    virtual bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) = 0;
};

// The real file system, through `layer` (which must outlive this).
class DiskFileOperations : public FileOperations {
public:
    explicit DiskFileOperations(FileLayer& layer = systemFileLayer()) : layer_(layer) {}

    bool createFolder(const std::filesystem::path& folder) override;
    bool readFile(const std::filesystem::path& file, DataStream& content,
                  UnreadReason* why = nullptr) override;
    SaveResult writeFileAtomically(const std::filesystem::path& file,
                                   const DataStream& content) override;
    bool removeFile(const std::filesystem::path& file) override;
    std::optional<std::vector<std::string>> listFolder(
        const std::filesystem::path& folder) override;
    void removeAbandonedTemporaries(const std::filesystem::path& folder) override;
    bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) override;

private:
    FileLayer& layer_;
};

}  // namespace varneqz

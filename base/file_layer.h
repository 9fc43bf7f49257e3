// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace varneqz {

// The operating-system calls a save makes, one virtual function each, so that a test can fail
// one of them part-way, stop every call after a chosen one (as a kill would) or record their
// order. The system layer makes the real calls and reports errors through its results only:
// each call that changes something returns the system's error (errno) when it failed, and no
// error once it worked.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates `file` for writing; fails when the name exists. A descriptor, or -1 and `error`.
    virtual int createNew(const std::filesystem::path& file, std::error_code& error) = 0;
    // Writes every byte.
    virtual std::error_code write(int descriptor, std::span<const std::uint8_t> bytes) = 0;
    // Flushes the file's content to the disk.
    virtual std::error_code sync(int descriptor) = 0;
    virtual std::error_code close(int descriptor) = 0;
    // Replaces `to` with `from` in one step.
    virtual std::error_code rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    // Flushes the folder's names to the disk, so that a rename in it survives a power cut.
    virtual std::error_code syncFolder(const std::filesystem::path& folder) = 0;
    // Removes a file (never a folder).
    virtual std::error_code remove(const std::filesystem::path& file) = 0;
    // Names of the folder's entries; none when it cannot be listed.
    virtual std::vector<std::string> names(const std::filesystem::path& folder) = 0;
    // This process, as other processes see it.
    virtual std::int64_t processId() = 0;
    // Whether process `id` still runs (also when it belongs to another user).
    virtual bool processRunning(std::int64_t id) = 0;
};

class SystemFileLayer : public FileLayer {
public:
    int createNew(const std::filesystem::path& file, std::error_code& error) override;
    std::error_code write(int descriptor, std::span<const std::uint8_t> bytes) override;
    std::error_code sync(int descriptor) override;
    std::error_code close(int descriptor) override;
    std::error_code rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code syncFolder(const std::filesystem::path& folder) override;
    std::error_code remove(const std::filesystem::path& file) override;
    std::vector<std::string> names(const std::filesystem::path& folder) override;
    std::int64_t processId() override;
    bool processRunning(std::int64_t id) override;
};

// The layer every save uses unless it is given another.
FileLayer& systemFileLayer();

}  // namespace varneqz

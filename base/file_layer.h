#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace varneqz {

// The operating-system calls a save makes, one virtual function each, so that a test can fail
// one of them part-way, stop every call after a chosen one (as a kill would) or record their
// order. The system layer makes the real calls and reports errors through its results only.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates `file` for writing; fails when the name exists. A descriptor, or -1.
    virtual int createNew(const std::filesystem::path& file) = 0;
    // True once every byte is written.
    virtual bool write(int descriptor, std::span<const std::uint8_t> bytes) = 0;
    // Flushes the file's content to the disk.
    virtual bool sync(int descriptor) = 0;
    virtual bool close(int descriptor) = 0;
    // Replaces `to` with `from` in one step.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Flushes the folder's names to the disk, so that a rename in it survives a power cut.
    virtual bool syncFolder(const std::filesystem::path& folder) = 0;
    // Removes a file (never a folder).
    virtual bool remove(const std::filesystem::path& file) = 0;
    // Names of the folder's entries; none when it cannot be listed.
    virtual std::vector<std::string> names(const std::filesystem::path& folder) = 0;
    // This process, as other processes see it.
    virtual std::int64_t processId() = 0;
    // Whether process `id` still runs (also when it belongs to another user).
    virtual bool processRunning(std::int64_t id) = 0;
};

class SystemFileLayer : public FileLayer {
public:
    int createNew(const std::filesystem::path& file) override;
    bool write(int descriptor, std::span<const std::uint8_t> bytes) override;
    bool sync(int descriptor) override;
    bool close(int descriptor) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool syncFolder(const std::filesystem::path& folder) override;
    bool remove(const std::filesystem::path& file) override;
    std::vector<std::string> names(const std::filesystem::path& folder) override;
    std::int64_t processId() override;
    bool processRunning(std::int64_t id) override;
};

// The layer every save uses unless it is given another.
FileLayer& systemFileLayer();

}  // namespace varneqz

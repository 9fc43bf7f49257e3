// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "base/file_layer.h"

namespace varneqz {

// The id of a process that has ended, as a killed save leaves it in its temporary file's name.
inline std::int64_t finishedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// The real file system, until call `failAt` (1 = the first) of those that change something:
// that call fails with system error `error`, a write after writing half its bytes. `mode` says
// what comes after.
class FaultyLayer : public SystemFileLayer {
public:
    enum class Mode {
        kFailsOnce,  // a full disk or a lost device: later calls work again
        kKilled,     // the process is killed there: later calls change nothing either
    };

    FaultyLayer(int failAt, Mode mode, int error = ENOSPC)
        : failAt_(failAt), mode_(mode), error_(error, std::generic_category()) {}

    // Counts a step that changes something; false when it must not happen.
    bool step() {
        ++steps_;
        return steps_ < failAt_ || (steps_ > failAt_ && mode_ == Mode::kFailsOnce);
    }
    bool stopped() const { return steps_ >= failAt_; }

    int createNew(const std::filesystem::path& file, std::error_code& error) override {
        if (step()) {
            return SystemFileLayer::createNew(file, error);
        }
        error = error_;
        return -1;
    }
    std::error_code write(int descriptor, std::span<const std::uint8_t> bytes) override {
        if (step()) {
            return SystemFileLayer::write(descriptor, bytes);
        }
        SystemFileLayer::write(descriptor, bytes.first(bytes.size() / 2));
        return error_;
    }
    std::error_code sync(int descriptor) override {
        return step() ? SystemFileLayer::sync(descriptor) : error_;
    }
    std::error_code close(int descriptor) override {
        // A killed process's descriptors close all the same.
        const std::error_code closed = SystemFileLayer::close(descriptor);
        return step() ? closed : error_;
    }
    std::error_code rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return step() ? SystemFileLayer::rename(from, to) : error_;
    }
    std::error_code syncFolder(const std::filesystem::path& folder) override {
        return step() ? SystemFileLayer::syncFolder(folder) : error_;
    }
    std::error_code remove(const std::filesystem::path& file) override {
        return step() ? SystemFileLayer::remove(file) : error_;
    }
    // The writer is another process, so that once it is "killed" its files are abandoned.
    std::int64_t processId() override { return writer_; }

private:
    int failAt_;
    Mode mode_;
    std::error_code error_;
    int steps_ = 0;
    std::int64_t writer_ = finishedProcessId();
};

// The real file system, noting each call that lists or changes something: "close
// data.bin.tmp*" (a temporary file's own part of the name is left out).
class RecordingLayer : public SystemFileLayer {
public:
    std::vector<std::string> calls;

    int createNew(const std::filesystem::path& file, std::error_code& error) override {
        const int descriptor = SystemFileLayer::createNew(file, error);
        opened_[descriptor] = shown(file);
        note("createNew " + shown(file));
        return descriptor;
    }
    std::error_code write(int descriptor, std::span<const std::uint8_t> bytes) override {
        note("write " + opened_[descriptor]);
        return SystemFileLayer::write(descriptor, bytes);
    }
    std::error_code sync(int descriptor) override {
        note("sync " + opened_[descriptor]);
        return SystemFileLayer::sync(descriptor);
    }
    std::error_code close(int descriptor) override {
        note("close " + opened_[descriptor]);
        return SystemFileLayer::close(descriptor);
    }
    std::error_code rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        note("rename " + shown(from) + " " + shown(to));
        return SystemFileLayer::rename(from, to);
    }
    std::error_code syncFolder(const std::filesystem::path& folder) override {
        note("syncFolder " + shown(folder));
        return SystemFileLayer::syncFolder(folder);
    }
    std::error_code remove(const std::filesystem::path& file) override {
        note("remove " + shown(file));
        return SystemFileLayer::remove(file);
    }
    std::vector<std::string> names(const std::filesystem::path& folder) override {
        note("names " + shown(folder));
        return SystemFileLayer::names(folder);
    }

private:
    static std::string shown(const std::filesystem::path& path) {
        const std::string name = path.filename().string();
        const std::size_t mark = name.find(".tmp");
        return mark == std::string::npos ? name : name.substr(0, mark) + ".tmp*";
    }
    void note(std::string call) { calls.push_back(std::move(call)); }

    std::map<int, std::string> opened_;
};

}  // namespace varneqz

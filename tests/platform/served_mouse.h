// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "emulator/app/socket_bridge.h"
#include "emulator/virtual_mouse.h"
#include "platform/runtime_folder.h"
#include "tests/support/temp_folder.h"

namespace varneqz {

// XDG_RUNTIME_DIR pointed at a private temporary folder for as long as this lives.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() {
        ::chmod(folder_.path().c_str(), 0700);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            previous_ = old;
        }
        ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    }
    ~ScopedRuntimeFolder() {
        if (previous_) {
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::optional<std::string> previous_;
};

// A virtual mouse served over sockets by a bridge on its own thread. Touch `mouse` only
// before serve() and after stop().
class ServedMouse {
public:
    explicit ServedMouse(MouseState state = {}) : mouse(std::move(state)) { makeBridge(); }
    explicit ServedMouse(const PersonalityFactory& first) : mouse(MouseState{}, nullptr, first) {
        makeBridge();
    }
    ~ServedMouse() { stop(); }

    bool serve(std::string& error) {
        if (!bridge_->start(error) || ::pipe(stopPipe_) != 0) {
            return false;
        }
        thread_ = std::thread([this] {
            std::string ignored;
            // A byte on the stop pipe ends the bridge.
            bridge_->run(
                stopPipe_[0], [] { return false; }, ignored);
        });
        return true;
    }

    void stop() {
        if (thread_.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const auto written = ::write(stopPipe_[1], &byte, 1);
            thread_.join();
            ::close(stopPipe_[0]);
            ::close(stopPipe_[1]);
        }
        bridge_.reset();
    }

    const std::filesystem::path& folder() const { return folder_; }

    ScopedRuntimeFolder runtime;
    VirtualMouse mouse;

private:
    void makeBridge() {
        std::string error;
        folder_ = CreateVirtualDeviceFolder(error).value_or("");
        bridge_.emplace(mouse, folder_);
    }

    std::filesystem::path folder_;
    std::optional<SocketBridge> bridge_;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/spawned_process.h"

namespace varneqz {

// An X server of a test's own (Xvfb, 1024 x 768), on the first free display number, kept
// as it is when its last client leaves (no reset, so the next one can connect at once); it ends
// with the object. Its output goes to `logFolder`/xvfb.log.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& logFolder) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        server_ = std::make_unique<SpawnedProcess>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                     "1024x768x24", "-nolisten", "tcp", "-noreset"},
            std::map<std::string, std::string>{}, logFolder / "xvfb.log", pipe[1]);
        ::close(pipe[1]);
        std::string number;
        char c = 0;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipe[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }

    bool started() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<SpawnedProcess> server_;
    std::string name_;
};

}  // namespace varneqz

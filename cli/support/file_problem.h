// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <filesystem>

#include "base/save_result.h"

namespace varneqz::cli {

// "PATH: <why>" for a file that could not be read, in the system's words where the system
// refuses it ("No such file or directory", "Permission denied", "Is a directory").
QString ReadProblem(const std::filesystem::path& path);

// The same for a file that could not be written: the folder it goes into, or the path itself.
QString WriteProblem(const std::filesystem::path& path);

// "PATH: <why the save failed>", in the system's words where the system refused it ("No space
// left on device").
QString SaveProblem(const SaveResult& saved);

// "PATH: <what the system calls `error`>" ("Broken pipe").
QString SystemProblem(const std::filesystem::path& path, int error);

}  // namespace varneqz::cli

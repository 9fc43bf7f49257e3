#pragma once

#include <QString>

namespace varneqz::cli {

// "PATH: <why>" for a file that could not be read, in the system's words where the system
// refuses it ("No such file or directory", "Permission denied", "Is a directory").
QString ReadProblem(const QString& path);

// The same for a file that could not be written: the folder it goes into, or the path itself.
QString WriteProblem(const QString& path);

}  // namespace varneqz::cli

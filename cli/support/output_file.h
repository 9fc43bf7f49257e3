// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <span>

#include "profile/data_stream.h"

namespace varneqz::cli {

// Writes a command's output to `file` by what is there: nothing or a regular file is saved
// atomically (writeFileAtomically, missing folders made first); a link is followed and its
// final target taken by these same rules, so a dangling link creates its target; a device
// or a FIFO is opened and written where it is, as a renamed file would replace it. A FIFO
// nobody reads, a folder and a socket are refused. Empty, or what to tell the user
// ("out.fifo: no reader on the FIFO").
QString WriteOutputFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// The content of a stream built for writing; refused when a write into it was refused.
QString WriteOutputFile(const std::filesystem::path& file, const DataStream& stream);

// WriteOutputFile for an output argument (--out): "-" is standard output.
QString WriteOutput(const QString& argument, std::span<const std::uint8_t> bytes);
QString WriteOutput(const QString& argument, const DataStream& stream);

}  // namespace varneqz::cli

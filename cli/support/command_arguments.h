// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "base/program_info.h"

namespace varneqz::cli {

// A command's operands and options, as the suite's one reader of command lines
// (base/program_info.h) found them in the words after the command's own, each decoded as
// NativePath expects.
class CommandArguments {
public:
    explicit CommandArguments(const CommandLine& line);

    const QStringList& operands() const { return operands_; }
    bool has(const QString& option) const;
    // The value of the option given last under that name; null when it was not given.
    QString value(const QString& option) const;

private:
    CommandLine line_;
    QStringList operands_;
};

}  // namespace varneqz::cli

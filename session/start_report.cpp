// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/start_report.h"

#include <algorithm>

#include "profile/text.h"

namespace varneqz {

namespace {

// The path below the data folder, the way the user finds it there.
std::u16string shown(const StartReport& report, const std::filesystem::path& file) {
    // A file for which PathBelow gives no relative path is shown with its whole path.
    return DisplayPath(PathBelow(file, report.dataFolder).value_or(file));
}

}  // namespace

// Puts the parts together in a fixed order: unreadable files, missing macros, adopted macros. Each
// line brings its own leading newline, so no part needs to know whether another came before it; an
// empty report gives an empty text.
std::u16string startMessage(const StartReport& report) {
    std::u16string text;
    // One moved file is enough to name the folder in the heading; a file that stayed behind says
    // so on its own line below.
    const bool anyMoved = std::any_of(report.setAside.begin(), report.setAside.end(),
                                      [](const SetAsideFile& file) { return file.movedTo; });
    if (!report.setAside.empty()) {
        text += u"Some of your saved files could not be read. Nothing was deleted";
        text += anyMoved ? u": they were moved to\n" + DisplayPath(report.setAsideFolder) + u"\n"
                         : u".\n";
    }
    for (const SetAsideFile& file : report.setAside) {
        text += u"\n" + shown(report, file.unread.file) + u": " + Utf16FromUtf8(file.unread.why);
        if (!file.movedTo) {
            text += u". It could not be moved (" + Utf16FromUtf8(file.whyKept) +
                    u") and stays where it is; the program will not replace it";
        }
    }
    if (!report.setAside.empty()) {
        // The next part starts with a newline too, which leaves a blank line between them.
        text += u"\n";
    }
    for (const std::u16string& entry : report.missingMacros) {
        text += u"\nThe macro list names \"" + entry + u"\", which is not there.";
    }
    if (report.macrosAdopted) {
        text +=
            u"\nThe macro list could not be used: the macros were taken from the files of "
            u"the macro folder, in the order of their names.";
    }
    // Without unreadable files the text would start with the newline of its first entry.
    while (!text.empty() && text.front() == u'\n') {
        text.erase(text.begin());
    }
    return text;
}

}  // namespace varneqz

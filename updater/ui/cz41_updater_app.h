// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// The updater program: one running copy per user, its font and failure text set, the log
// prepared, then the window from its check until the user closes it.
class CZ41UpdaterApp {
public:
    // Needs the QApplication to exist. Returns the program's exit code: 0 also when another
    // copy already runs, which then ends without a window.
    int run();
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include <QApplication>

#include "base/program_info.h"
#include "skin/guarded_application.h"
#include "skin/layouts/window_layouts.h"
#include "skin/x11_preference.h"
#include "updater/ui/cz41_updater_app.h"

namespace {

// Starts the updater process: the help and version options are answered first, then the Qt
// application is set up and CZ41UpdaterApp runs the rest. Its result becomes the exit code.
constexpr std::string_view kUsage =
    "usage: varne40-updater [--help] [--version]\n"
    "\n"
    "Updates the firmware of a VARNE QZ mouse with the image that config.ini names; both lie\n"
    "in the folder of the program. Every step is logged to\n"
    "$XDG_CONFIG_HOME/Haldor/VARNE QZ/Log/VARNEQZLog.log. Without a window, or when nothing\n"
    "can be put beside the program, use varneqz-cli flash.\n"
    "\n"
    "  -h, --help     print this text\n"
    "  -V, --version  print the version\n";

}  // namespace

int main(int argc, char** argv) {
    // Comes before the application object, so these options need no display.
    if (const auto answered = varneqz::AnswerHelpOrVersion(argc, argv, "varne40-updater", kUsage)) {
        return *answered;
    }
    // Has to precede the application object, because Qt chooses its platform plugin while that is
    // constructed.
    varneqz::preferX11ForSkinnedWindows();
    varneqz::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(varneqz::kUpdaterName));
    return varneqz::CZ41UpdaterApp().run();
}

// SPDX-License-Identifier: GPL-2.0-or-later
#include <QApplication>
#include <string>
#include <vector>

#include "app/ckelto_app.h"
#include "app/shell_services.h"
#include "base/program_info.h"
#include "skin/guarded_application.h"
#include "skin/x11_preference.h"

namespace {

// Answers a request for help or the version, or else prepares the process, makes the application
// object and hands over to CKELTOApp, whose run() gives the exit code. The order in main()
// matters: what acts on the whole process comes before the application object, and the window work
// comes after it.
constexpr std::string_view kHiddenOption = "--hidden";

constexpr std::string_view kUsage =
    "usage: varneqz [--hidden] [--help] [--version]\n"
    "\n"
    "The VARNE QZ configuration program: the mouse's five profiles, its buttons, sensor,\n"
    "lighting and macros. It stays in the notification area when OK or Cancel puts its\n"
    "window away, until Exit in the tray menu; a second start shows the running window.\n"
    "Profiles and macros are kept under $XDG_CONFIG_HOME/Haldor/VARNE QZ.\n"
    "\n"
    "      --hidden   start in the notification area without showing the window (minimised\n"
    "                 when the desktop has no notification area)\n"
    "  -h, --help     print this text\n"
    "  -V, --version  print the version\n";

// The program's own name in argv[0] is skipped, so "varneqz --hidden" is read as the single word
// "--hidden".
varneqz::WindowAtStart windowAtStart(int argc, const char* const* argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const varneqz::OptionSpec options[] = {{std::string(kHiddenOption)}};
    return varneqz::ReadCommandLine(words, options).has(kHiddenOption)
               ? varneqz::WindowAtStart::kHidden
               : varneqz::WindowAtStart::kShown;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before an application object exists, so printing help needs no display.
    if (const auto answered = varneqz::AnswerHelpOrVersion(argc, argv, "varneqz", kUsage)) {
        return *answered;
    }
    // Before Qt starts its threads, which would otherwise take a stop signal with its default
    // action.
    varneqz::StopSignals::hold();
    // Qt picks its platform when the application object is made, so a preference set after that
    // would come too late.
    varneqz::preferX11ForSkinnedWindows();
    varneqz::GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VARNE QZ"));
    QApplication::setDesktopFileName(QStringLiteral("com.haldor.VarneQZ"));
    // Message boxes shown while the window is hidden must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The CKELTOApp is a temporary: it is destroyed when run() has returned and before
    // `application`, which widgets need for as long as they live.
    return varneqz::CKELTOApp().run(windowAtStart(argc, argv));
}

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/guarded_application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "skin/skin_accessibility.h"

namespace varneqz {

namespace {

// A message the toolkit gave while the display was being connected, kept until it is known
// whether it is shown.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct ConnectionWatchState {
    std::string program;
    QtMessageHandler previous = nullptr;
    // The toolkit's own threads, which the connection starts, may give messages too.
    std::mutex heldLock;
    std::vector<HeldMessage> held;
};

ConnectionWatchState& watchState() {
    static ConnectionWatchState state;
    return state;
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// What the user is told: how to give the program a display, or which one refused it.
std::string noDisplayLine(const std::string& program) {
    std::string refused;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const std::string value = environmentValue(variable); !value.empty()) {
            refused += (refused.empty() ? "" : " or ") + std::string(variable) + "=" + value;
        }
    }
    if (refused.empty()) {
        return program +
               ": no display: set DISPLAY or WAYLAND_DISPLAY to a running desktop session";
    }
    return program + ": no display: the desktop session at " + refused +
           " refused the connection or is not running";
}

// The toolkit gives up on the display with a fatal message, after which it would abort.
void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    ConnectionWatchState& state = watchState();
    if (type == QtFatalMsg) {
        const std::string line = noDisplayLine(state.program) + '\n';
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Nothing of the program has started: no file is open and nothing is unsaved.
        std::_Exit(1);
    }
    const std::lock_guard lock(state.heldLock);
    state.held.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayConnectionWatch::DisplayConnectionWatch(const char* program) {
    ConnectionWatchState& state = watchState();
    state.program = std::filesystem::path(program == nullptr ? "" : program).filename().string();
    state.previous = qInstallMessageHandler(holdOrEnd);
}

void DisplayConnectionWatch::connected() {
    ConnectionWatchState& state = watchState();
    qInstallMessageHandler(state.previous);
    const std::lock_guard lock(state.heldLock);
    for (const HeldMessage& message : state.held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : DisplayConnectionWatch(argc > 0 ? argv[0] : nullptr), QApplication(argc, argv) {
    connected();
    // Both programs' skinned controls tell screen readers what they are.
    InstallSkinAccessibility();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        std::cerr << applicationName().toStdString() << ": " << error.what() << '\n';
    } catch (...) {
        std::cerr << applicationName().toStdString() << ": an unknown error\n";
    }
    return false;
}

}  // namespace varneqz

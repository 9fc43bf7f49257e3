// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>

namespace varneqz {

// Watches the toolkit connect to the display while the application object is made. Qt ends a
// program it cannot give a display with an abort and a page of plugin messages; this says one
// line on standard error instead ("varneqz: no display: ...") and exits with code 1. When the
// connection works, the messages held back meanwhile go on as they would have.
class DisplayConnectionWatch {
protected:
    explicit DisplayConnectionWatch(const char* program);
    // Ends the watch; call once the application object is made.
    void connected();
};

// The application object of both programs. Whatever a handler throws ends at the event that
// threw it, named on standard error, and the program goes on: an exception that reached the
// event loop would end the program with the user's unsaved work. Without a display it ends
// the program as DisplayConnectionWatch says.
class GuardedApplication final : private DisplayConnectionWatch, public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>

namespace varneqz {

// The application object of both programs. Whatever a handler throws ends at the event that
// threw it, named on standard error, and the program goes on: an exception that reached the
// event loop would end the program with the user's unsaved work.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace varneqz

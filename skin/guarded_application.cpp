// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/guarded_application.h"

#include <exception>
#include <iostream>

namespace varneqz {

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

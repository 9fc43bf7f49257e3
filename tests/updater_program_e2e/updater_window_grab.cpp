// SPDX-License-Identifier: GPL-2.0-or-later
// Saves a picture of one window of an X display as PNG: updater_window_grab WINDOW-ID FILE.
// The end-to-end test of the updater takes its screenshots with it.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: updater_window_grab WINDOW-ID FILE.png\n", stderr);
        return 64;
    }
    bool number = false;
    const WId window = arguments[1].toULongLong(&number);
    if (!number) {
        return 64;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    return !picture.isNull() && picture.save(arguments[2], "PNG") ? 0 : 1;
}

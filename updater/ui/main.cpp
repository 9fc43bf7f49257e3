#include <QApplication>

#include "skin/x11_preference.h"
#include "updater/ui/cz41_updater_app.h"

int main(int argc, char** argv) {
    varneqz::preferX11ForSkinnedWindows();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VARNE40 Updater"));
    return varneqz::CZ41UpdaterApp().run();
}

#include <QApplication>

#include "updater/ui/cz41_updater_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VARNE40 Updater"));
    return varneqz::CZ41UpdaterApp().run();
}

#include <QApplication>

#include "app/ckelto_app.h"
#include "skin/x11_preference.h"

int main(int argc, char** argv) {
    varneqz::preferX11ForSkinnedWindows();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VARNE QZ"));
    QApplication::setDesktopFileName(QStringLiteral("com.haldor.VarneQZ"));
    // Message boxes shown while the window is hidden must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    return varneqz::CKELTOApp().run();
}

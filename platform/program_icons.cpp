// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/program_icons.h"

#include <QDirIterator>
#include <QString>

namespace varneqz {

namespace {

// The build puts the icon theme's pictures under this resource folder, in the theme's own
// layout (hicolor/<size>x<size>/<context>/<name>.png).
constexpr char kBuiltInFolder[] = ":/varneqz/icons/hicolor";

QString applicationIconName() {
    return QStringLiteral(VARNEQZ_APPLICATION_ID);
}

QString trayIconName() {
    return QStringLiteral(VARNEQZ_TRAY_ICON_NAME);
}

QIcon builtIn(const QString& name) {
    QIcon icon;
    QDirIterator pictures(QString::fromLatin1(kBuiltInFolder), {name + QStringLiteral(".png")},
                          QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        icon.addFile(pictures.next());
    }
    return icon;
}

}  // namespace

QIcon applicationIcon() {
    return QIcon::fromTheme(applicationIconName(), builtInApplicationIcon());
}

QIcon trayIconPicture() {
    return QIcon::fromTheme(trayIconName(), builtInTrayIconPicture());
}

QIcon builtInApplicationIcon() {
    return builtIn(applicationIconName());
}

QIcon builtInTrayIconPicture() {
    return builtIn(trayIconName());
}

}  // namespace varneqz

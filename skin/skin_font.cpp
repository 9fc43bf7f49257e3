// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "skin/layouts/skin_pictures.h"
#include "skin/skin_picture.h"

namespace varneqz {

// Builds the fonts the skins use and adds their font files to Qt's font database. The fonts made
// here list the wanted face first and the fallback last, so a missing face is replaced when the
// font is resolved. UpdaterVersionFont looks in the database when called, so a face from
// AddUpdaterFontFile counts only if it was added before.
QFont SkinFont(const QString& family, int pixelHeight) {
    QFont font;
    QStringList families{family};
    if (family == QLatin1String(kDefaultFace)) {
        families.append(QString::fromLatin1(kArialMetricFace));
    }
    families.append(QString::fromLatin1(kFallbackFace));
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    return font;
}

// Shrinks a copy one pixel at a time and measures again after each step. It stops at 1 pixel even
// if that is still too tall. A font sized in points reports a pixel size of -1 and comes back
// unchanged.
QFont FontWithinHeight(const QFont& font, int height) {
    QFont fitted = font;
    for (int size = font.pixelSize(); size > 1 && QFontMetrics(fitted).height() > height;) {
        fitted.setPixelSize(--size);
    }
    return fitted;
}

QFont DefaultSkinFont() {
    return SkinFont(QString::fromLatin1(kDefaultFace), 15);
}

QFont ProgramFont(int pixelHeight) {
    return SkinFont(QString::fromLatin1(kProgramFace), pixelHeight);
}

QFont UpdaterVersionFont() {
    const QString face = QString::fromLatin1(kUpdaterFace);
    if (QFontDatabase::hasFamily(face)) {
        return SkinFont(face, 11);
    }
    return SkinFont(QStringLiteral("NeoSans"), 15);
}

void AddSkinFontFile(const QString& path) {
    QFontDatabase::addApplicationFont(path);
}

bool AddFallbackFontFile(const QString& skinFolder) {
    // Must be asked before adding, since the folder's copy would itself make the face known.
    if (QFontDatabase::hasFamily(QString::fromLatin1(kFallbackFace))) {
        return false;
    }
    AddSkinFontFile(
        QDir(skinFolder).filePath(QString::fromStdU16String(std::u16string(kSkinFontFile))));
    return true;
}

void AddProgramFontFile() {
    // The program's own face is not shipped; the texts fall back to a free face without it.
    if (const std::optional<QString> folder = FindSkinFolder(QCoreApplication::applicationDirPath(),
                                                             QStringLiteral("KELTO50_Skins"))) {
        AddSkinFontFile(QDir(*folder).filePath(QStringLiteral("NeoSansStd-Regular.otf")));
    }
}

void AddUpdaterFontFile() {
    AddSkinFontFile(QDir(SkinFolder(QStringLiteral("VARNEQZUpdater_Skins")))
                        .filePath(QStringLiteral("NeoSans-Light.otf")));
}

}  // namespace varneqz

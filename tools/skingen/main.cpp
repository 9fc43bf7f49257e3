// SPDX-License-Identifier: GPL-2.0-or-later
// skingen draws every skin picture of the configuration program and the updater from the
// layout tables the windows use, so a control's picture is always where the control is.
//
//   skingen --fonts <folder with DejaVuSans.ttf> --skins <bin folder>
//   skingen --fonts <folder with DejaVuSans.ttf> --preview <folder>
//   skingen --icon application|tray:<size>:<file> ...

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include "tools/skingen/art_kit.h"
#include "tools/skingen/icon_art.h"
#include "tools/skingen/skin_writer.h"
#include "tools/skingen/window_art.h"
#include "tools/skingen/window_painter.h"

namespace {

QString AddFont(const QDir& folder, const QString& file, QStringList& problems) {
    const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        problems << QStringLiteral("cannot load the font %1").arg(folder.filePath(file));
        return {};
    }
    return families.first();
}

int Report(const QStringList& problems) {
    QTextStream err(stderr);
    for (const QString& problem : problems) {
        err << "skingen: " << problem << '\n';
    }
    return problems.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the skin pictures of VARNE QZ."));
    parser.addHelpOption();
    const QCommandLineOption fonts(QStringLiteral("fonts"),
                                   QStringLiteral("Folder holding DejaVuSans.ttf and "
                                                  "DejaVuSans-Bold.ttf."),
                                   QStringLiteral("folder"));
    const QCommandLineOption skins(QStringLiteral("skins"),
                                   QStringLiteral("Write both skin folders into this folder."),
                                   QStringLiteral("folder"));
    const QCommandLineOption preview(QStringLiteral("preview"),
                                     QStringLiteral("Write preview pictures into this folder."),
                                     QStringLiteral("folder"));
    const QCommandLineOption icon(QStringLiteral("icon"),
                                  QStringLiteral("Draw an icon: application:<size>:<file> or "
                                                 "tray:<size>:<file>; may be repeated."),
                                  QStringLiteral("request"));
    parser.addOptions({fonts, skins, preview, icon});
    parser.process(application);

    QStringList problems;
    // The icons need no font and no layout table.
    if (parser.isSet(icon)) {
        varneqz::skingen::WriteIcons(parser.values(icon), problems);
        return Report(problems);
    }
    if (!parser.isSet(fonts) || parser.isSet(skins) == parser.isSet(preview)) {
        parser.showHelp(64);
    }

    const QDir fontFolder(parser.value(fonts));
    const QString sans = AddFont(fontFolder, QStringLiteral("DejaVuSans.ttf"), problems);
    const QString bold = AddFont(fontFolder, QStringLiteral("DejaVuSans-Bold.ttf"), problems);
    if (!problems.isEmpty()) {
        return Report(problems);
    }
    for (const varneqz::skingen::WindowArt& art : varneqz::skingen::AllWindowArt()) {
        problems << varneqz::skingen::CheckWindowArt(art);
    }
    varneqz::skingen::ArtKit kit(sans, bold);
    const varneqz::skingen::SkinSet set(kit);
    problems << kit.problems();
    // Each scale draws the same texts: a text that does not fit is told once.
    problems.removeDuplicates();
    if (!problems.isEmpty()) {
        return Report(problems);
    }
    if (parser.isSet(skins)) {
        set.write(QDir(parser.value(skins)), fontFolder.filePath(QStringLiteral("DejaVuSans.ttf")),
                  problems);
    } else {
        set.writePreviews(QDir(parser.value(preview)), problems);
    }
    return Report(problems);
}

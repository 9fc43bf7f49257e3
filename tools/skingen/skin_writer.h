// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

#include "tools/skingen/art_kit.h"

namespace varneqz::skingen {

// Every picture both programs load, by file name, drawn once at each scale the programs load:
// beside each picture its partner of twice the pixels (HighResolutionFileName).
class SkinSet {
public:
    explicit SkinSet(ArtKit& kit);

    // Writes the configuration program's and the updater's skin folders under `binFolder`
    // with the font beside the pictures. Problems are appended to `problems`.
    bool write(const QDir& binFolder, const QString& fontFile, QStringList& problems) const;
    // Writes one preview per window and page, plus one of the loose pictures.
    bool writePreviews(const QDir& folder, QStringList& problems) const;

private:
    void draw(int scale);

    ArtKit& kit_;
    std::map<QString, QImage> pictures_;
};

}  // namespace varneqz::skingen

// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/skin_writer.h"

#include <QFile>
#include <QPainter>
#include <iterator>
#include <span>

#include "skin/layouts/picture_state.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_picture.h"
#include "tools/skingen/piece_art.h"
#include "tools/skingen/window_art.h"
#include "tools/skingen/window_painter.h"

namespace varneqz::skingen {

namespace {

// Draws every skin picture in memory, then saves the results as skin folders or as preview sheets.
// The SkinSet constructor fills one map, keyed by file name, with each picture at each scale.
// write() and writePreviews() only read that map, so they can run in either order. Both append to
// the caller's problem list and return whether it is empty at the end, so entries already in the
// list make them return false.
QString Name(std::u16string_view name) {
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

// Latin-1 turns each byte into one character, so this overload suits plain ASCII names only.
QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The scales every picture is drawn at: the programs load the larger where a window's device
// pixel ratio is above 1.
constexpr int kPictureScales[] = {1, kHighResolutionScale};

// The file of a picture drawn at `scale`.
QString FileName(std::u16string_view picture, int scale) {
    // Every scale other than 1 gets the same partner name, so there is room for one larger scale.
    // A third would replace the second in the map.
    return scale == 1 ? Name(picture) : HighResolutionFileName(Name(picture));
}

// Saves the listed pictures at each scale and copies the font beside them. After a missing,
// wrongly sized or unwritable picture it carries on, so one run reports them all. The result looks
// at the whole shared list: a problem from an earlier folder makes this call return false too.
bool WriteFolder(const std::map<QString, QImage>& pictures, const QDir& folder,
                 std::span<const std::span<const SkinPictureFile>> lists, const QString& fontFile,
                 QStringList& problems) {
    if (!folder.mkpath(QStringLiteral("."))) {
        problems << QStringLiteral("cannot create %1").arg(folder.path());
        return false;
    }
    for (std::span<const SkinPictureFile> list : lists) {
        for (const SkinPictureFile& file : list) {
            for (const int scale : kPictureScales) {
                const QString name = FileName(file.name, scale);
                // The lists decide what is written. A picture in the map that no list names is
                // neither saved nor reported, which lets one map serve both folders.
                const auto picture = pictures.find(name);
                if (picture == pictures.end()) {
                    problems << QStringLiteral("no art for %1").arg(name);
                    continue;
                }
                // The listed size is for scale 1. A file listed as 100 by 20 must be drawn 200 by
                // 40 at scale 2, or it is reported and not written.
                if (picture->second.size() != QSize(file.size.width, file.size.height) * scale) {
                    problems << QStringLiteral("%1 is drawn at the wrong size").arg(name);
                    continue;
                }
                // The test is case-sensitive, and any name without this exact ending is saved as
                // BMP.
                const bool png = name.endsWith(QStringLiteral(".png"));
                if (!picture->second.save(folder.filePath(name), png ? "PNG" : "BMP")) {
                    problems << QStringLiteral("cannot write %1").arg(folder.filePath(name));
                }
            }
        }
    }
    const QString font = folder.filePath(Name(kSkinFontFile));
    // QFile::copy does not overwrite, so without this a second run into the same folder would
    // fail. The result is ignored because on a first run there is nothing to remove; a font that
    // cannot be removed shows up as a failed copy.
    QFile::remove(font);
    if (!QFile::copy(fontFile, font)) {
        problems << QStringLiteral("cannot copy %1 to %2").arg(fontFile, font);
    }
    return problems.isEmpty();
}

// Adds a 22-pixel strip for the label above the picture: 100 by 50 becomes 100 by 72.
QImage Labelled(ArtKit& kit, const QImage& picture, const QString& label) {
    QImage framed(picture.width(), picture.height() + 22, QImage::Format_RGB32);
    framed.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&framed);
    painter.setFont(kit.font(12, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 0, picture.width() - 8, 22), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.drawImage(0, 22, picture);
    return framed;
}

// Measures first, then draws at a running offset. Each image is followed by 8 pixels, the last one
// too: stacking 100 by 30 and 60 by 20 vertically gives a sheet of 100 by 66, with the second
// image at y 38.
QImage Stack(const std::vector<QImage>& images, Qt::Orientation orientation) {
    int width = 0;
    int height = 0;
    for (const QImage& image : images) {
        if (orientation == Qt::Vertical) {
            width = std::max(width, image.width());
            height += image.height() + 8;
        } else {
            width += image.width() + 8;
            height = std::max(height, image.height());
        }
    }
    // An empty list would otherwise give a null image, which can be neither painted on nor saved.
    QImage sheet(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    sheet.fill(QColor(0x50, 0x50, 0x50));
    QPainter painter(&sheet);
    int offset = 0;
    for (const QImage& image : images) {
        if (orientation == Qt::Vertical) {
            painter.drawImage(0, offset, image);
            offset += image.height() + 8;
        } else {
            painter.drawImage(offset, 0, image);
            offset += image.width() + 8;
        }
    }
    return sheet;
}

// Control rectangles are in scale 1 pixels, so `picture` must be the scale 1 drawing. QImage
// detaches when painted on, so the caller's picture stays unchanged.
QImage Outlined(const QImage& picture, const WindowLayout& layout) {
    QImage outlined = picture;
    QPainter painter(&outlined);
    for (const ControlLayout& control : layout.controls) {
        painter.setPen(QPen(QColor(255, 0, 200), 1));
        // A one-pixel pen covers one pixel more than the rectangle's width and height. Taking one
        // off keeps the outline of a 100 by 20 control within its 100 by 20 pixels.
        painter.drawRect(toQRect(control.rect).adjusted(0, 0, -1, -1));
        if (!control.cutFrom.empty()) {
            painter.setPen(QPen(QColor(255, 0, 200), 1, Qt::DashLine));
            painter.drawRect(toQRect(control.cutFrom).adjusted(0, 0, -1, -1));
        }
    }
    return outlined;
}

// The mouse picture as the colour page shows it: black, the two zones lit, the picture.
QImage LitMouse(const QImage& mouse) {
    QImage lit(mouse.size(), QImage::Format_RGB32);
    lit.fill(Qt::black);
    QPainter painter(&lit);
    // The zones are filled before the mouse is drawn over them, so their colours show only where
    // the mouse picture is not opaque.
    painter.fillRect(toQRect(kWheelZone), QColor(0, 255, 255));
    painter.fillRect(toQRect(kLogoZone), QColor(255, 60, 0));
    painter.drawImage(0, 0, mouse);
    return lit;
}

constexpr PictureState kPictureStates[] = {kStateNormal, kStateOver, kStateDown, kStateDisable};
// draw() and the previews loop over this array, so a new state must be added here before the build
// passes.
static_assert(std::size(kPictureStates) == kPictureStateCount);
// Indexed by the PictureState value, so the names must keep the order of those values.
constexpr const char* kStateNames[] = {"normal", "over", "down", "disable"};

}  // namespace

// The kit is kept by reference and used again for the preview labels, so it must outlive this
// object.
SkinSet::SkinSet(ArtKit& kit) : kit_(kit) {
    for (const int scale : kPictureScales) {
        draw(scale);
    }
}

void SkinSet::draw(int scale) {
    const auto put = [&](std::u16string_view file, QImage picture) {
        // The scale is part of the key through the file name. If two windows name the same file,
        // the later drawing replaces the earlier.
        pictures_[FileName(file, scale)] = std::move(picture);
    };
    for (const WindowArt& art : AllWindowArt()) {
        const PictureGroup& group = art.layout->pictures;
        // An empty file name means the group has no such picture, here and for the states below.
        if (!group.background.empty()) {
            put(group.background, PaintBackground(kit_, art, scale));
        }
        for (const PictureState state : kPictureStates) {
            if (!group.files[state].empty()) {
                put(group.files[state], PaintState(kit_, art, state, scale));
            }
        }
    }
    put(kSliderNormalFile, SliderThumb(false, scale));
    put(kSliderDisableFile, SliderThumb(true, scale));
    // Steps count from 1, but the quality levels and analysis frames below count from 0. The
    // number comes from the place in the list, so reordering a list changes which drawing a file
    // receives.
    for (int step = 1; std::u16string_view file : kStepThumbFiles) {
        put(file, StepThumb(kit_, step++, scale));
    }
    put(kScrollNormalFile, ScrollPicture(kStateNormal, scale));
    put(kScrollOverFile, ScrollPicture(kStateOver, scale));
    put(kScrollDownFile, ScrollPicture(kStateDown, scale));
    put(kColourPanelFile, ColourPanel(scale));
    put(kMousePictureFile, MousePicture(scale));
    for (int level = 0; const SkinPictureFile& file : qualityPictures()) {
        put(file.name, QualityPicture(kit_, level++, scale));
    }
    for (int frame = 0; const SkinPictureFile& file : analysisFrames()) {
        put(file.name, AnalysisFrame(frame++, scale));
    }
}

bool SkinSet::write(const QDir& binFolder, const QString& fontFile, QStringList& problems) const {
    const std::span<const SkinPictureFile> configuration[] = {configurationSkinPictures(),
                                                              qualityPictures(), analysisFrames()};
    const std::span<const SkinPictureFile> updater[] = {updaterSkinPictures()};
    // Both folders are written before the results are combined. Joining the calls with && would
    // skip the updater's folder after a failure in the first.
    const bool first =
        WriteFolder(pictures_, QDir(binFolder.filePath(Name(kConfigurationSkinFolder))),
                    configuration, fontFile, problems);
    const bool second = WriteFolder(pictures_, QDir(binFolder.filePath(Name(kUpdaterSkinFolder))),
                                    updater, fontFile, problems);
    return first && second;
}

bool SkinSet::writePreviews(const QDir& folder, QStringList& problems) const {
    if (!folder.mkpath(QStringLiteral("."))) {
        problems << QStringLiteral("cannot create %1").arg(folder.path());
        return false;
    }
    for (const WindowArt& art : AllWindowArt()) {
        const WindowLayout& layout = *art.layout;
        std::vector<QImage> panels;
        if (!layout.pictures.background.empty()) {
            // Name() without a scale gives the scale 1 picture. at() throws for an unknown name,
            // but draw() stored one for every non-empty name of these same windows.
            panels.push_back(
                Labelled(kit_, Outlined(pictures_.at(Name(layout.pictures.background)), layout),
                         Name(layout.pictures.background) + "  (background, controls outlined)"));
        }
        for (const PictureState state : kPictureStates) {
            const QString file = Name(layout.pictures.files[state]);
            if (file.isEmpty()) {
                continue;
            }
            QImage picture = pictures_.at(file);
            QString label = file + "  (" + kStateNames[state] + ")";
            // Without a background picture, the normal state carries the control outlines instead.
            if (state == kStateNormal && layout.pictures.background.empty()) {
                picture = Outlined(picture, layout);
                label += ", controls outlined";
            }
            panels.push_back(Labelled(kit_, picture, label));
        }
        const QString path = folder.filePath(Name(layout.name) + ".png");
        if (!Stack(panels, Qt::Vertical).save(path, "PNG")) {
            problems << QStringLiteral("cannot write %1").arg(path);
        }
    }
    std::vector<QImage> pieces;
    for (std::u16string_view name : {kSliderNormalFile, kSliderDisableFile, kStepThumbFiles[0],
                                     kStepThumbFiles[1], kStepThumbFiles[2], kScrollNormalFile,
                                     kScrollDownFile, kScrollOverFile, kColourPanelFile}) {
        const QImage& piece = pictures_.at(Name(name));
        // The default scaling does not smooth, so each pixel becomes a 2 by 2 block and small
        // pieces are easier to inspect.
        pieces.push_back(piece.scaled(piece.size() * 2));
    }
    pieces.push_back(LitMouse(pictures_.at(Name(kMousePictureFile))));
    std::vector<QImage> quality;
    for (const SkinPictureFile& file : qualityPictures()) {
        quality.push_back(pictures_.at(Name(file.name)));
    }
    std::vector<QImage> frames;
    for (const SkinPictureFile& file : analysisFrames()) {
        frames.push_back(pictures_.at(Name(file.name)));
    }
    // Three rows: the loose pieces with the lit mouse, the quality levels, and the analysis
    // frames.
    const QImage sheet = Stack({Stack(pieces, Qt::Horizontal), Stack(quality, Qt::Horizontal),
                                Stack(frames, Qt::Horizontal)},
                               Qt::Vertical);
    const QString path = folder.filePath(QStringLiteral("pictures.png"));
    if (!sheet.save(path, "PNG")) {
        problems << QStringLiteral("cannot write %1").arg(path);
    }
    return problems.isEmpty();
}

}  // namespace varneqz::skingen

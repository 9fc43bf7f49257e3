// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace varneqz {

// The faces the skins are drawn with. A face that is not installed falls back to DejaVu Sans,
// so text always comes out.
inline constexpr char kDefaultFace[] = "Arial";
inline constexpr char kProgramFace[] = "NeoSansStd-Regular";
inline constexpr char kUpdaterFace[] = "NeoSans-Light";
inline constexpr char kFallbackFace[] = "DejaVu Sans";
// Drawn with the same widths as "Arial", so texts fit where the skins leave room for Arial.
inline constexpr char kArialMetricFace[] = "Liberation Sans";

// `family` at a height in pixels, normal weight.
QFont SkinFont(const QString& family, int pixelHeight);

// `font` at its own pixel height, or at the largest smaller one whose line (ascent and descent)
// is at most `height` pixels tall, so that no letter of it is cut in that height.
QFont FontWithinHeight(const QFont& font, int height);

// "Arial" 15: the default of every skinned button, check box, combo button and static.
QFont DefaultSkinFont();
// "NeoSansStd-Regular" at a height: the configuration program's statics and combo buttons.
QFont ProgramFont(int pixelHeight);
// "NeoSans-Light" 11, or "NeoSans" 15 when that face is not available: the updater's version
// fields.
QFont UpdaterVersionFont();

// Adds a font file to the program's faces; a file that cannot be added is ignored.
void AddSkinFontFile(const QString& path);
// DejaVu Sans, which every text falls back to, from the skin folder, unless the system has
// the face already; whether the folder's copy was added. Reading the copy costs a start about
// a millisecond.
bool AddFallbackFontFile(const QString& skinFolder);
// The configuration program's face, "KELTO50_Skins/NeoSansStd-Regular.otf" in its skin place.
void AddProgramFontFile();
// The updater's face, "VARNEQZUpdater_Skins/NeoSans-Light.otf".
void AddUpdaterFontFile();

}  // namespace varneqz

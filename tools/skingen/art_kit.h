// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include "base/geometry.h"
#include "skin/layouts/art_palette.h"
#include "skin/layouts/picture_state.h"

namespace varneqz::skingen {

// The one palette of both programs, as the painter takes it.
namespace palette {
inline const QColor kWindowTop{QRgb{art_palette::kWindowTop}};
inline const QColor kWindowBottom{QRgb{art_palette::kWindowBottom}};
inline const QColor kPanel{QRgb{art_palette::kPanel}};
inline const QColor kPanelBorder{QRgb{art_palette::kPanelBorder}};
inline const QColor kHeader{QRgb{art_palette::kHeader}};
inline const QColor kText{QRgb{art_palette::kText}};
inline const QColor kTextDim{QRgb{art_palette::kTextDim}};
inline const QColor kTextBright{QRgb{art_palette::kTextBright}};
inline const QColor kAccent{QRgb{art_palette::kAccent}};
inline const QColor kAccentBorder{QRgb{art_palette::kAccentBorder}};
inline const QColor kControl{QRgb{art_palette::kControl}};
inline const QColor kControlBorder{QRgb{art_palette::kControlBorder}};
inline const QColor kOver{QRgb{art_palette::kOver}};
inline const QColor kDown{QRgb{art_palette::kDown}};
inline const QColor kDownBottom{QRgb{art_palette::kDownBottom}};
inline const QColor kDisabled{QRgb{art_palette::kDisabled}};
inline const QColor kDisabledBorder{QRgb{art_palette::kDisabledBorder}};
inline const QColor kDisabledText{QRgb{art_palette::kDisabledText}};
inline const QColor kField{QRgb{art_palette::kField}};
inline const QColor kFieldBorder{QRgb{art_palette::kFieldBorder}};
}  // namespace palette

struct TextStyle {
    int pixelSize = 12;
    bool bold = false;
    QColor colour = palette::kText;
};

// Draws every piece of the artwork and remembers what did not fit, so the generator can
// refuse to write pictures with cut-off text.
class ArtKit {
public:
    ArtKit(QString sansFamily, QString boldFamily);

    // Text inside a box. Text that is too wide is condensed a little and then set smaller;
    // text that still does not fit (or needs more lines than fit) is reported.
    void text(QPainter& painter, const QRect& box, const QString& text, const TextStyle& style,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false);

    // One line from `origin` on its baseline, never condensed or set smaller, as the programs
    // write their field texts; a line that leaves `room` is reported.
    void line(QPainter& painter, QPointF origin, const QString& text, const TextStyle& style,
              const QRect& room);

    QFont font(int pixelSize, bool bold) const;
    QStringList problems() const { return problems_; }
    void setContext(const QString& context) { context_ = context; }

private:
    QString sans_;
    QString bold_;
    QString context_;
    QStringList problems_;
};

// A picture of `size` filled with `fill`, with `scale` times the pixels a side. A painter on it
// takes the same coordinates at every scale, so a larger scale is the same art drawn with
// more pixels, not an enlargement.
QImage NewCanvas(const Size& size, const QColor& fill, int scale,
                 QImage::Format format = QImage::Format_RGB32);

// Primitives shared by the pictures; `state` is the skin state (over is also hover, down
// also push or checked).
void FillWindow(QPainter& painter, const QRect& area);
void DrawPanel(QPainter& painter, const QRect& area);
void DrawField(QPainter& painter, const QRect& area, bool lit = false);
void DrawButtonFace(QPainter& painter, const QRect& area, PictureState state, int radius = 3);
QColor LabelColour(PictureState state);
void DrawTriangle(QPainter& painter, const QRectF& box, bool up, const QColor& colour);
void DrawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace varneqz::skingen

#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

namespace varneqz::skingen {

// The one palette of both programs: dark and quiet, one blue accent.
namespace palette {
inline const QColor kWindowTop{0x1c, 0x1f, 0x25};
inline const QColor kWindowBottom{0x0f, 0x11, 0x14};
inline const QColor kPanel{0x16, 0x19, 0x1e};
inline const QColor kPanelBorder{0x2b, 0x30, 0x39};
inline const QColor kHeader{0x13, 0x15, 0x19};
inline const QColor kText{0xc6, 0xcb, 0xd3};
inline const QColor kTextDim{0x86, 0x8d, 0x98};
inline const QColor kTextBright{0xf2, 0xf4, 0xf7};
inline const QColor kAccent{0x4d, 0x82, 0xc3};
inline const QColor kAccentBorder{0x25, 0x4d, 0x9d};
inline const QColor kControl{0x22, 0x26, 0x2e};
inline const QColor kControlBorder{0x3b, 0x41, 0x4c};
inline const QColor kOver{0x2d, 0x33, 0x3e};
inline const QColor kDown{0x1b, 0x33, 0x54};
inline const QColor kDownBottom{0x15, 0x28, 0x43};
inline const QColor kDisabled{0x19, 0x1b, 0x1f};
inline const QColor kDisabledBorder{0x2a, 0x2c, 0x31};
inline const QColor kDisabledText{0x5a, 0x5f, 0x68};
inline const QColor kField{0x0d, 0x0f, 0x12};
inline const QColor kFieldBorder{0x34, 0x3a, 0x44};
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

// Primitives shared by the pictures; `state` is the skin state (0 normal, 1 over or
// hover, 2 down, push or checked, 3 disabled).
void FillWindow(QPainter& painter, const QRect& area);
void DrawPanel(QPainter& painter, const QRect& area);
void DrawField(QPainter& painter, const QRect& area, bool lit = false);
void DrawButtonFace(QPainter& painter, const QRect& area, int state, int radius = 3);
QColor LabelColour(int state);
void DrawTriangle(QPainter& painter, const QRectF& box, bool up, const QColor& colour);
void DrawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace varneqz::skingen

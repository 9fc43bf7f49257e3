// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/skingen/window_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "skin/text_placement.h"
#include "tools/skingen/control_looks.h"

namespace varneqz::skingen {

namespace {

// Builds the pictures of a window from its layout and its art, and checks that the two fit
// together. A picture grows in layers on one canvas: the frame, the decorations in list order and,
// for a skin state, the controls that have art, each clipped to its own cut rectangle. The state
// picture starts from the background picture, so the two differ only inside those rectangles. The
// painting does not run the check; it leaves out a control without art, and only the check reports
// it. `art.layout` is used without a test throughout, so it must be set.
constexpr int kTitleStripHeight = 24;

// The first entry with the id wins. The pointer leads into `art.controls` and holds only while
// that list is unchanged; null means that the control has no art.
const ControlArt* FindArt(const WindowArt& art, int id) {
    for (const ControlArt& control : art.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// The title ends before the first control in the title strip (close mark, version field).
QRect TitleBox(const WindowArt& art) {
    // With no control in the strip the window's width stays the limit. For a width of 400 and a
    // control at x 360, `right` becomes 360 and the box is 340 wide: it starts at x 12 and stops 8
    // pixels before the control.
    int right = art.layout->size.width;
    for (const ControlLayout& control : art.layout->controls) {
        // Only the top edge counts: a control starting at y 23 limits the title even if most of it
        // lies below the strip, one starting at y 24 does not.
        if (control.rect.y < kTitleStripHeight) {
            right = std::min(right, control.rect.x);
        }
    }
    return QRect(12, 0, right - 12 - 8, kTitleStripHeight);
}

void PaintFrame(ArtKit& kit, QPainter& painter, const WindowArt& art) {
    const QRect all(0, 0, art.layout->size.width, art.layout->size.height);
    FillWindow(painter, all);
    if (art.frame == Frame::Page) {
        painter.setPen(palette::kPanelBorder);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one column and one row more than the rectangle's size. For a
        // 200x100 window the rectangle is 199x99, which puts the right and bottom lines on x 199
        // and y 99; at full size they would fall outside the picture.
        painter.drawRect(all.adjusted(0, 0, -1, -1));
    } else if (art.frame == Frame::Dialog) {
        painter.fillRect(QRect(0, 0, all.width(), kTitleStripHeight), palette::kHeader);
        // The accent line takes the strip's last row, y 23, so it has to follow the header fill
        // that covers the same row.
        painter.fillRect(QRect(0, kTitleStripHeight - 1, all.width(), 1), palette::kAccentBorder);
        painter.setPen(palette::kPanelBorder);
        painter.drawRect(all.adjusted(0, 0, -1, -1));
        kit.text(painter, TitleBox(art), art.title, {13, true, palette::kTextBright});
    }
}

// Where the program puts a field's text: the whole-pixel metrics and the vertical centring of
// its statics, so the words share the field text's baseline.
void PaintWords(ArtKit& kit, QPainter& painter, const Decoration& words) {
    const QFont font = kit.font(words.style.pixelSize, words.style.bold);
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    const QRect& field = words.field;
    // Only `top.y` is used, which is why the text size is passed with a width of 0; the horizontal
    // place is worked out below with fractional widths.
    const Point top = skinTextOrigin({field.x(), field.y(), field.width(), field.height()},
                                     {0, metrics.height()}, false, true);
    const double space = exact.horizontalAdvance(QLatin1Char(' '));
    // Right-aligned words end one space before the field, others start one space after the lead
    // text inside it. With the field at x 100, a space of 4, a lead of 30 and words of 50, `left`
    // is 46 or 134.
    const double left = words.align.testFlag(Qt::AlignRight)
                            ? field.left() - space - exact.horizontalAdvance(words.text)
                            : field.left() + exact.horizontalAdvance(words.lead) + space;
    kit.line(painter, QPointF(left, top.y + metrics.ascent()), words.text, words.style, words.box);
}

void PaintDecorations(ArtKit& kit, QPainter& painter, const WindowArt& art) {
    // List order is paint order, so a panel must come before the text that lies on it.
    for (const Decoration& decoration : art.decorations) {
        switch (decoration.kind) {
            case Decoration::Kind::Panel:
                DrawPanel(painter, decoration.box);
                break;
            case Decoration::Kind::Text:
                kit.text(painter, decoration.box, decoration.text, decoration.style,
                         decoration.align, decoration.wrap);
                break;
            case Decoration::Kind::Paint:
                // The callback may change pen, brush, clip or transform; saving and restoring
                // keeps that from reaching the decorations after it.
                painter.save();
                decoration.paint(painter, decoration.box);
                painter.restore();
                break;
            case Decoration::Kind::Words:
                PaintWords(kit, painter, decoration);
                break;
        }
    }
}

}  // namespace

QImage PaintBackground(ArtKit& kit, const WindowArt& art, int scale) {
    // The context is set before anything is drawn through the kit. PaintState narrows it to one
    // control at a time after this call.
    kit.setContext(QString::fromLatin1(art.layout->name.data(), art.layout->name.size()));
    QImage picture = NewCanvas(art.layout->size, Qt::black, scale);
    QPainter painter(&picture);
    PaintFrame(kit, painter, art);
    PaintDecorations(kit, painter, art);
    return picture;
}

QImage PaintState(ArtKit& kit, const WindowArt& art, PictureState state, int scale) {
    QImage picture = PaintBackground(kit, art, scale);
    QPainter painter(&picture);
    for (const ControlLayout& control : art.layout->controls) {
        if (const ControlArt* look = FindArt(art, control.id)) {
            kit.setContext(
                QStringLiteral("%1 control %2")
                    .arg(QString::fromLatin1(art.layout->name.data(), art.layout->name.size()))
                    .arg(control.id));
            painter.save();
            // The clip keeps a control's drawing off its neighbours and the background, even if
            // DrawControl paints past its rectangle. It ends with the restore, before the next
            // control sets its own.
            painter.setClipRect(toQRect(control.cutRect()));
            DrawControl(kit, painter, *look, toQRect(control.cutRect()), state);
            painter.restore();
        }
    }
    return picture;
}

QStringList CheckWindowArt(const WindowArt& art) {
    QStringList problems;
    const QString window = QString::fromLatin1(art.layout->name.data(), art.layout->name.size());
    for (const ControlLayout& control : art.layout->controls) {
        if (!FindArt(art, control.id)) {
            problems << QStringLiteral("%1: control %2 has no art").arg(window).arg(control.id);
        }
    }
    // The reverse direction: an entry whose id the layout lacks would never be painted, because
    // PaintState walks the layout's controls.
    for (const ControlArt& control : art.controls) {
        if (!art.layout->find(control.id)) {
            problems
                << QStringLiteral("%1: art for unknown control %2").arg(window).arg(control.id);
        }
    }
    const QRect all(0, 0, art.layout->size.width, art.layout->size.height);
    std::vector<QRect> taken;
    for (const ControlLayout& control : art.layout->controls) {
        taken.push_back(toQRect(control.rect));
        // Both rectangles of a control are kept, so one decoration can be reported twice for the
        // same control.
        taken.push_back(toQRect(control.cutRect()));
    }
    if (art.frame == Frame::Dialog) {
        // A decoration inside the picture cannot surround this strip with a pixel to spare, as it
        // starts at 0,0. In a dialog, whatever overlaps the strip is therefore reported.
        taken.push_back(QRect(0, 0, all.width(), kTitleStripHeight));
    }
    for (const Decoration& decoration : art.decorations) {
        if (!all.contains(decoration.box)) {
            problems << QStringLiteral("%1: decoration at %2,%3 leaves the picture")
                            .arg(window)
                            .arg(decoration.box.x())
                            .arg(decoration.box.y());
        }
        for (const QRect& control : taken) {
            // Rectangles that only lie side by side do not intersect. A panel at 10,10 of 100x50
            // shrinks to 11,11 of 98x48 for the test below, so a control inside it needs at least
            // one pixel of panel on every side.
            if (!decoration.box.intersects(control)) {
                continue;
            }
            // Panels and painted backgrounds may lie under whole controls, but their edges
            // may not cut through one; text never touches a control.
            if (decoration.kind != Decoration::Kind::Text &&
                decoration.box.adjusted(1, 1, -1, -1).contains(control)) {
                continue;
            }
            problems << QStringLiteral(
                            "%1: decoration \"%2\" at %3,%4 %5x%6 reaches into the "
                            "control at %7,%8")
                            .arg(window, decoration.text)
                            .arg(decoration.box.x())
                            .arg(decoration.box.y())
                            .arg(decoration.box.width())
                            .arg(decoration.box.height())
                            .arg(control.x())
                            .arg(control.y());
        }
    }
    return problems;
}

}  // namespace varneqz::skingen

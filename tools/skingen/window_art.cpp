#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

Decoration Panel(QRect box) {
    Decoration decoration;
    decoration.kind = Decoration::Kind::Panel;
    decoration.box = box;
    return decoration;
}

Decoration Text(QRect box, QString text, TextStyle style, Qt::Alignment align) {
    Decoration decoration;
    decoration.box = box;
    decoration.text = std::move(text);
    decoration.style = style;
    decoration.align = align;
    return decoration;
}

Decoration Caption(QRect box, QString text, Qt::Alignment align) {
    return Text(box, std::move(text), {13, true, palette::kTextBright}, align);
}

Decoration Paragraph(QRect box, QString text, TextStyle style) {
    Decoration decoration = Text(box, std::move(text), style, Qt::AlignLeft | Qt::AlignTop);
    decoration.wrap = true;
    return decoration;
}

Decoration Paint(QRect box, std::function<void(QPainter&, const QRect&)> paint) {
    Decoration decoration;
    decoration.kind = Decoration::Kind::Paint;
    decoration.box = box;
    decoration.paint = std::move(paint);
    return decoration;
}

Decoration Rule(QRect box) {
    return Paint(box, [](QPainter& painter, const QRect& area) {
        painter.fillRect(area, palette::kPanelBorder);
    });
}

QRect toQRect(const Rect& rect) {
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

std::vector<WindowArt> AllWindowArt() {
    std::vector<WindowArt> all = {MainWindowArt(),     MouseSettingsArt(), SensorArt(),
                                  ColourSettingsArt(), MacroSettingsArt(), SupportArt()};
    for (WindowArt& art : DialogArt()) {
        all.push_back(std::move(art));
    }
    for (WindowArt& art : UpdaterArt()) {
        all.push_back(std::move(art));
    }
    return all;
}

}  // namespace varneqz::skingen

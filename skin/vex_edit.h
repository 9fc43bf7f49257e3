// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QLineEdit>

#include "skin/argb.h"

namespace varneqz {

// A single-line edit drawn over a picture, or over a black box with a grey frame. Every
// change of its text sends the notification (control id, NOTIFY_EDIT_CHANGED).
class CVexEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CVexEdit(QWidget* parent = nullptr, int controlId = 0);

    int controlId() const { return controlId_; }
    // "Arial" at this height in pixels.
    void SetFontHeight(int pixelHeight);
    // Lowers the font's height, where needed, until a whole line fits inside the field's
    // one-pixel frame, so that no descender or accent is cut; for a field too low for its font.
    void FitFontToField();
    void setTextColour(Argb colour);
    Argb textColour() const { return textColour_; }
    void setBackgroundPicture(const QImage& picture);

signals:
    void notify(int id, qintptr value);

protected:
    void setEditFont(const QFont& font);
    void paintEvent(QPaintEvent* event) override;

private:
    int controlId_;
    Argb textColour_ = 0xFFFFFFFF;
    QImage background_;
};

}  // namespace varneqz

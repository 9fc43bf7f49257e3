// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "skin/argb.h"
#include "skin/skin_control.h"

namespace varneqz {

// A static control drawn from a background colour, a background picture, one picture of a
// list and one text of a list. A double-click sends the notification with value 1.
class CVexStatic : public SkinControl {
    Q_OBJECT

public:
    explicit CVexStatic(QWidget* parent = nullptr, int controlId = 0);

    void SetBackgroundPicture(const QImage& picture);
    void AddPicture(const QImage& picture);
    // Replaces the first text (or adds it to an empty list) and shows it.
    void SetText(const std::u16string& text);
    // The text at the current index; empty when the index lies outside the list.
    std::u16string CurrentText() const;
    void SetTextFont(const QFont& font);

    void setPictureIndex(int index);
    void setTextIndex(int index);
    void setBackgroundColour(Argb colour);
    void setTextColour(Argb colour);
    void setCentreHorizontally(bool centre);

    int pictureCount() const { return static_cast<int>(pictures_.size()); }
    int textCount() const { return static_cast<int>(texts_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Argb backgroundColour_ = 0;
    QImage background_;
    std::vector<QImage> pictures_;
    int pictureIndex_ = 0;
    std::vector<std::u16string> texts_;
    int textIndex_ = 0;
    Argb textColour_ = 0xFFFFFFFF;
    QFont font_;
    bool centreHorizontally_ = false;
};

}  // namespace varneqz

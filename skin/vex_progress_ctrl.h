// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include "skin/slider_scale.h"

namespace varneqz {

// A level bar: a background with the filled part of a fill picture of the control's size on
// top, from the left or, vertical, from the bottom. It reports nothing.
class CVexProgressCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CVexProgressCtrl(QWidget* parent = nullptr);

    void setBackgroundImage(const QImage& image);
    void setFillImage(const QImage& image);
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setVertical(bool vertical);
    int value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage background_;
    QImage fill_;
    ValueRange range_;
    int value_ = 0;
    bool vertical_ = false;
};

}  // namespace varneqz

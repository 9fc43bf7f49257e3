// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <array>

#include "base/geometry.h"
#include "skin/skin_track_control.h"

namespace varneqz {

// Three thumbs on one horizontal track; a press drags the first thumb under the pointer.
// Reports carry the value in bits 0-15 and the thumb number (1-3) from bit 16.
class CVexSliderCtrl3D : public SkinTrackControl {
    Q_OBJECT

public:
    explicit CVexSliderCtrl3D(QWidget* parent = nullptr, int controlId = 0);

    void SetImages(const QImage& track, const QImage& thumb1, const QImage& thumb2,
                   const QImage& thumb3);
    // Thumb k (1-3) to a value limited to the range; reported when asked and when it differs
    // from the thumb's last reported value.
    void SetThumb(int k, int value, bool withReport);
    int value(int k) const { return values_[index(k)]; }
    int activeThumb() const { return activeThumb_; }
    // The thumb the keys move: Tab and Shift+Tab go from thumb to thumb before they leave
    // the slider.
    int keyThumb() const { return keyThumb_; }

    Rect thumbRect(int k) const;

    static qintptr report(int k, int value);

protected:
    void pointerMoved(QPoint pos) override;
    int keyValue() const override { return value(keyThumb_); }
    void moveByKey(int value) override { SetThumb(keyThumb_, value, true); }
    std::optional<int> thumbValueAt(QPoint pos) const override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static std::size_t index(int k) { return static_cast<std::size_t>(k - 1); }
    void valueFromPointer(int x);

    QImage track_;
    std::array<QImage, 3> thumbs_;
    std::array<int, 3> values_{};
    std::array<int, 3> lastReported_{};
    int activeThumb_ = 0;
    int keyThumb_ = 1;
};

}  // namespace varneqz

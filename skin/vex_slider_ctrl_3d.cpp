// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_slider_ctrl_3d.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "skin/skin_picture.h"
#include "skin/skin_text.h"
#include "skin/slider_scale.h"

namespace varneqz {

namespace {

// The ring around the thumb the keys move reaches this far past the thumb.
constexpr int kRingMargin = 3;

}  // namespace

// Keeps three values on one scale, each with its own last reported value. Thumbs are numbered 1 to
// 3 and index() turns the number into an array position. Two selections are kept apart:
// activeThumb_ is the one a press caught, 0 for none, and keyThumb_ is the one the keys move. The
// pointer goes through valueFromPointer(), the keys and the program through SetThumb(), and both
// pack their reports with report().
CVexSliderCtrl3D::CVexSliderCtrl3D(QWidget* parent, int controlId)
    : SkinTrackControl(parent, controlId) {
    workByKeys();
}

void CVexSliderCtrl3D::SetImages(const QImage& track, const QImage& thumb1, const QImage& thumb2,
                                 const QImage& thumb3) {
    track_ = track;
    thumbs_ = {thumb1, thumb2, thumb3};
    update();
}

qintptr CVexSliderCtrl3D::report(int k, int value) {
    // Thumb 2 at value 50 gives 0x20032, which is 131122. The mask keeps a negative value from
    // overwriting the thumb number.
    return static_cast<qintptr>((value & 0xFFFF) | (k << 16));
}

void CVexSliderCtrl3D::SetThumb(int k, int value, bool withReport) {
    const int limited = std::clamp(value, range_.minimum, range_.maximum);
    // The comparison uses the limited value: with a range of 0 to 100 and the thumb at 100, a call
    // with 130 becomes 100 and ends here.
    if (limited == lastReported_[index(k)]) {
        return;
    }
    values_[index(k)] = limited;
    // This is noted even when no report is asked for, so a later drag to the same value sends
    // nothing.
    lastReported_[index(k)] = limited;
    update();
    if (withReport) {
        notifyParent(report(k, limited));
    }
}

Rect CVexSliderCtrl3D::thumbRect(int k) const {
    const QImage& thumb = thumbs_[index(k)];
    // Thumb 1's width sets the centre of each thumb, so thumbs with equal values share a centre
    // even when their pictures differ in width.
    const int centre = sliderThumbCentre(width(), thumbs_[0].width(), values_[index(k)], range_);
    return sliderThumbRect(centre, {thumb.width(), thumb.height()}, thumbs_[2].height(), width());
}

void CVexSliderCtrl3D::valueFromPointer(int x) {
    // The press missed the thumbs. Number 0 has no array position, so index() must not be reached
    // with it.
    if (activeThumb_ == 0) {
        return;
    }
    const std::size_t i = index(activeThumb_);
    const int r = sliderValueAt(x, width(), thumbs_[i].width(), range_, range_.step);
    values_[i] = r;
    if (r != lastReported_[i]) {
        lastReported_[i] = r;
        notifyParent(report(activeThumb_, r));
    }
}

void CVexSliderCtrl3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!track_.isNull()) {
        DrawSkinPicture(painter, rect(), track_);
    }
    // Thumb 1 is drawn last, on top.
    for (int k = 3; k >= 1; --k) {
        const Rect where = thumbRect(k);
        if (!thumbs_[index(k)].isNull()) {
            DrawSkinPicture(painter, QRectF(QPointF(where.x, where.y), thumbs_[index(k)].size()),
                            thumbs_[index(k)]);
        }
    }
    // The ring may reach past the widget when the thumb stands at an edge, so it is cut to the
    // widget's area.
    paintFocusRing(painter, toQRect(thumbRect(keyThumb_))
                                .adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin)
                                .intersected(rect()));
}

std::optional<int> CVexSliderCtrl3D::thumbValueAt(QPoint pos) const {
    // The first thumb under the point, as a press picks it.
    for (int k = 1; k <= 3; ++k) {
        if (thumbRect(k).contains(pos.x(), pos.y())) {
            return value(k);
        }
    }
    return std::nullopt;
}

bool CVexSliderCtrl3D::focusNextPrevChild(bool next) {
    // From thumb 1, Tab goes to 2 and then 3; at 3 the base class takes over and focus can leave.
    // Returning true tells Qt that the key has been dealt with.
    if (hasFocus() && (next ? keyThumb_ < 3 : keyThumb_ > 1)) {
        keyThumb_ += next ? 1 : -1;
        update();
        return true;
    }
    return SkinTrackControl::focusNextPrevChild(next);
}

void CVexSliderCtrl3D::focusInEvent(QFocusEvent* event) {
    // Tab enters at the first thumb and Shift+Tab at the last, so either way leads through all
    // three. Other reasons, such as a click, keep the previous key thumb.
    if (event->reason() == Qt::TabFocusReason) {
        keyThumb_ = 1;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        keyThumb_ = 3;
    }
    SkinTrackControl::focusInEvent(event);
}

void CVexSliderCtrl3D::pointerMoved(QPoint pos) {
    if (state() == kDragging) {
        valueFromPointer(pos.x());
        update();
    }
}

void CVexSliderCtrl3D::mousePressEvent(QMouseEvent* event) {
    SkinTrackControl::mousePressEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Cleared first, so that a press beside the thumbs cannot move one left from an earlier drag.
    activeThumb_ = 0;
    for (int k = 1; k <= 3; ++k) {
        if (thumbRect(k).contains(pos.x(), pos.y())) {
            activeThumb_ = k;
            break;
        }
    }
    setSavedState(kDragging);
    setTrackState(true, kDragging);
    valueFromPointer(pos.x());
}

void CVexSliderCtrl3D::mouseReleaseEvent(QMouseEvent* event) {
    SkinTrackControl::mouseReleaseEvent(event);
    if (!acceptsButton(event)) {
        return;
    }
    // The last value has to be taken before activeThumb_ is cleared, as valueFromPointer() does
    // nothing at 0.
    valueFromPointer(event->position().toPoint().x());
    activeThumb_ = 0;
    setSavedState(kNormal);
    setTrackState(false, kNormal);
}

}  // namespace varneqz

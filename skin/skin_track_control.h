// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

#include "skin/skin_control.h"
#include "skin/slider_scale.h"

namespace varneqz {

// Hover and drag tracking shared by the sliders and the scroll bar: the control holds the
// pointer from the first move over it until the pointer leaves it, and a drag ends when the
// pointer leaves.
class SkinTrackControl : public SkinControl {
    Q_OBJECT

public:
    enum State { kNormal = 0, kHover = 1, kDragging = 2, kDisabled = 3 };

    explicit SkinTrackControl(QWidget* parent = nullptr, int controlId = 0);

    int state() const { return state_; }
    // The owner disables (kDisabled) and re-enables (kNormal) the control; a disabled control
    // ignores the mouse.
    void setState(int state);
    bool pressed() const { return pressed_; }
    bool tracking() const { return tracking_; }

    ValueRange range() const { return range_; }
    void setMinimum(int minimum) { range_.minimum = minimum; }
    void setMaximum(int maximum) { range_.maximum = maximum; }
    // What a drag snaps to and a key moves by.
    void setStep(int step) { range_.step = step; }

protected:
    // What a move does before the tracking rules: a drag follows the pointer.
    virtual void pointerMoved(QPoint pos) = 0;
    // The value the keys move, and moving it there as a drag would (reported once).
    virtual int keyValue() const { return 0; }
    virtual void moveByKey(int) {}
    // The value whose thumb is under the point, for its tooltip; none off the thumbs.
    virtual std::optional<int> thumbValueAt(QPoint) const { return std::nullopt; }
    // A slider the user works: it takes the focus by Tab while enabled, and the arrow keys
    // move it by a step, Page Up and Page Down by a page, Home and End to its ends.
    void workByKeys();

    void setTrackState(bool pressed, int state);
    void setSavedState(int state) { savedState_ = state; }
    // A press or release the control acts on: enabled, and reaching it.
    bool acceptsButton(const QMouseEvent* event) const;

    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shows the value of the thumb under the pointer.
    bool event(QEvent* event) override;

    ValueRange range_;

private:
    void pointerLeft();

    bool pressed_ = false;
    bool tracking_ = false;
    int state_ = kNormal;
    int savedState_ = kNormal;
    bool worksByKeys_ = false;
};

}  // namespace varneqz

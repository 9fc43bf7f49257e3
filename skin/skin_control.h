// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QMouseEvent>
#include <QWidget>

class QPainter;

namespace varneqz {

// Base of the skinned controls: a control id and the control notification (id, value) that
// tells the parent about hovers, choices and new values. Parents connect to notify directly,
// so a parent's handler runs before the control carries on.
class SkinControl : public QWidget {
    Q_OBJECT

public:
    explicit SkinControl(QWidget* parent = nullptr, int controlId = 0);

    int controlId() const { return controlId_; }
    void setControlId(int controlId) { controlId_ = controlId; }
    // Whether the control shows the focus ring: it has the keyboard focus and came to it by
    // Tab, Shift+Tab or a shortcut, or a key has been used on it since. A window that comes to
    // the front gives its focus back without a ring until a key is used.
    bool showsFocusRing() const { return hasFocus() && focusShown_; }

signals:
    void notify(int id, qintptr value);

protected:
    void notifyParent(qintptr value) { emit notify(controlId_, value); }

    // Qt keeps sending a pressed button's moves and release to the control it went down on;
    // these controls act on them only while they hold the pointer (their own hover tracking)
    // or when the pointer is over them.
    bool receivesPointer(const QMouseEvent* event, bool holdsPointer) const;

    // Controls a user works take the focus from the keyboard only: a click never moves it,
    // so the mouse works every control as it always has.
    void takeKeyboardFocus() { setFocusPolicy(Qt::TabFocus); }
    // Draws the focus ring inside `area` when the control shows it.
    void paintFocusRing(QPainter& painter, const QRect& area) const;
    void paintFocusRing(QPainter& painter) const { paintFocusRing(painter, rect()); }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Every key that reaches the control shows the ring; the key itself is left to the parent.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int controlId_;
    bool focusShown_ = false;
};

}  // namespace varneqz

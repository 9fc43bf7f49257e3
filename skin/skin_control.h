// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QMouseEvent>
#include <QWidget>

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

signals:
    void notify(int id, qintptr value);

protected:
    void notifyParent(qintptr value) { emit notify(controlId_, value); }

    // Qt keeps sending a pressed button's moves and release to the control it went down on;
    // these controls act on them only while they hold the pointer (their own hover tracking)
    // or when the pointer is over them.
    bool receivesPointer(const QMouseEvent* event, bool holdsPointer) const;

private:
    int controlId_;
};

}  // namespace varneqz

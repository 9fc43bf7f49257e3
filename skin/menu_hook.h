// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

namespace varneqz {

class SkinMenu;

// What a menu hook forwards: one mouse button event anywhere in the program, or a click in
// another program (the program losing activation), as a left press outside every window.
class HookEvent : public QEvent {
public:
    HookEvent(QEvent::Type mouseType, Qt::MouseButton button, QPoint globalPos, bool otherProgram);

    static QEvent::Type hookType();

    QEvent::Type mouseType() const { return mouseType_; }
    Qt::MouseButton button() const { return button_; }
    QPoint globalPos() const { return globalPos_; }
    bool otherProgram() const { return otherProgram_; }
    bool isLeftPress() const;

private:
    QEvent::Type mouseType_;
    Qt::MouseButton button_;
    QPoint globalPos_;
    bool otherProgram_;
};

// A menu class's mouse hook: while one of its menus is visible it watches every mouse button
// event of the program (an application event filter) and the program losing activation, and
// posts each as a HookEvent (WM_HOOK_EVENT) to its target menu. Moves and wheel turns are
// not forwarded.
class MenuHook : public QObject {
    Q_OBJECT

public:
    // Installs the hook if needed and makes `menu` the target.
    void install(SkinMenu* menu);
    void pointAt(SkinMenu* menu);
    void remove();

    bool installed() const { return installed_; }
    SkinMenu* target() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void forward(HookEvent* event);

    QPointer<QObject> target_;
    bool installed_ = false;
};

}  // namespace varneqz

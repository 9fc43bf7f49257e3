// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace varneqz {

// The first line of the tray icon's tip.
inline constexpr char kTrayTitle[] = "VARNE QZ Optical Gaming Mouse";

// The configuration program's icon in the notification area, with the tip kTrayTitle
// (followed by what the program knows of the mouse). It reports a double-click, a request for
// its menu (right button) and a single left click: StatusNotifier hosts never send a
// double-click, so the window also comes back on a single click there.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the desktop shows icons in a notification area at all.
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A menu the tray host shows itself (where the program cannot place its own); the
    // caller keeps it.
    virtual void setContextMenu(QMenu* menu) = 0;
    // The tip's text.
    virtual void setToolTip(const QString& text) { toolTip_ = text; }
    const QString& toolTip() const { return toolTip_; }

signals:
    void doubleClicked();
    void contextRequested();
    void triggered();

private:
    QString toolTip_ = QString::fromLatin1(kTrayTitle);
};

}  // namespace varneqz

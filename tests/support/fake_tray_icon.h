// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/tray_icon.h"

namespace varneqz {

// A tray icon for window tests: says whether a tray is there as told and remembers whether
// it is shown; a test emits its signals (doubleClicked, contextRequested, triggered).
class FakeTrayIcon final : public TrayIcon {
public:
    bool isAvailable() const override { return available; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void setContextMenu(QMenu* menu) override { contextMenu = menu; }

    bool available = true;
    bool shown = false;
    QMenu* contextMenu = nullptr;
};

}  // namespace varneqz

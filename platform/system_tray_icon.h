// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QSystemTrayIcon>

#include "platform/tray_icon.h"

namespace varneqz {

// The tray icon through Qt (a StatusNotifier item, or an XEmbed icon where that is all the
// panel knows).
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT

public:
    explicit SystemTrayIcon(QObject* parent = nullptr);

    bool isAvailable() const override;
    void show() override;
    void hide() override;
    void setContextMenu(QMenu* menu) override;
    void setToolTip(const QString& text) override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    // A child, so tests can find it.
    QSystemTrayIcon icon_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "session/mouse_presence.h"

namespace varneqz {

class CKELTODlg;
class FirmwareDisplay;
class HotplugMonitor;

// Follows the mouse coming and going (MousePresence says what the support page's firmware
// label shows). One plug brings several events (a node per interface, three sockets of the
// virtual mouse), so an arrival (re)starts one short single-shot timer and the mouse is
// looked for once, when the events have settled.
class DeviceWatch final : public QObject {
    Q_OBJECT

public:
    static constexpr int kSettleMs = 900;

    DeviceWatch(HotplugMonitor& monitor, CKELTODlg& window, FirmwareDisplay& firmware,
                int settleMs = kSettleMs);

    // Starts the monitor; when no source of device changes could start, says so and goes on
    // without.
    void start();

private:
    void deviceArrived(const QString& path);
    void deviceRemoved(const QString& path);
    void show(const std::optional<std::u16string>& text);

    HotplugMonitor& monitor_;
    CKELTODlg& window_;
    FirmwareDisplay& firmware_;
    MousePresence presence_;
    QTimer settle_;
};

}  // namespace varneqz

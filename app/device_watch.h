// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

#include "session/mouse_availability.h"
#include "session/mouse_presence.h"

namespace varneqz {

class CKELTODlg;
class FirmwareDisplay;
class HotplugMonitor;

// Follows the mouse coming and going (MousePresence says what the support page's firmware
// label shows) and whether it can be used: connected, absent, or present but closed to this
// user, as the views of its availability show it. One plug brings several events (a node per
// interface, three sockets of the virtual mouse), so an arrival (re)starts one short
// single-shot timer and the mouse is looked for once, when the events have settled. The start
// looks for it once too, and so does an Apply that found the mouse gone.
class DeviceWatch final : public QObject {
    Q_OBJECT

public:
    static constexpr int kSettleMs = 900;

    DeviceWatch(HotplugMonitor& monitor, CKELTODlg& window, FirmwareDisplay& firmware,
                int settleMs = kSettleMs);

    // Starts the monitor; when no source of device changes could start, says so and goes on
    // without. Then looks for the mouse.
    void start();
    // Shows the mouse's availability on `view` now and whenever it changes; the view outlives
    // the watch.
    void showAvailabilityOn(MouseAvailabilityView& view);
    const MouseAvailability& availability() const { return availability_; }

private:
    void deviceArrived(const QString& path);
    void deviceRemoved(const QString& path);
    // A search for the mouse has ended with this firmware label text: none when it was not
    // found or when an Apply held the link.
    void lookedForMouse(const std::optional<std::u16string>& text);
    void applyEnded();
    void show(const std::optional<std::u16string>& text);
    void setAvailability(const MouseAvailability& availability);

    HotplugMonitor& monitor_;
    CKELTODlg& window_;
    FirmwareDisplay& firmware_;
    MousePresence presence_;
    QTimer settle_;
    MouseAvailability availability_;
    std::vector<MouseAvailabilityView*> views_;
};

}  // namespace varneqz

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace varneqz {

class CKELTODlg;
class FirmwareDisplay;
class HotplugMonitor;

// Follows the mouse coming and going: while it is plugged in the support page shows its
// firmware version, after it has gone "-.--". One plug brings several events (a node per
// interface, three sockets of the virtual mouse), so an arrival (re)starts one short
// single-shot timer and the mouse is looked for once, when the events have settled.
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
    // The events of a plug have settled: find the mouse and show its version.
    void showMouseVersion();

    HotplugMonitor& monitor_;
    CKELTODlg& window_;
    FirmwareDisplay& firmware_;
    QTimer settle_;
    // The events settled while an Apply had the mouse; they are handled when it ends.
    bool waitingForApply_ = false;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace varneqz {

// Reports HID devices coming and going, on the thread it lives on, with a path that holds the
// device's vendor and product id in hex (see concernsMouse). Every device is reported; the
// window decides which concern it.
class HotplugMonitor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts listening; false only when no source of device changes could start.
    virtual bool start() = 0;

signals:
    void deviceArrived(const QString& path);
    void deviceRemoved(const QString& path);
};

}  // namespace varneqz

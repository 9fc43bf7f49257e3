// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

struct udev;
struct udev_monitor;

namespace varneqz {

// hidraw nodes coming and going, from udev's own event source: udev sends an event after
// its rules ran, so the user's access to the node is in place by then (the kernel's events
// would race the rules). The path reported is the device's syspath.
class UdevHidrawWatch : public QObject {
    Q_OBJECT

public:
    explicit UdevHidrawWatch(QObject* parent = nullptr);
    ~UdevHidrawWatch() override;

    // False when udev's event source cannot be opened. Without a udev daemon (a container)
    // it opens and simply never speaks.
    bool start();

signals:
    void arrived(const QString& syspath);
    void removed(const QString& syspath);

private:
    void receive();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <filesystem>
#include <set>
#include <string>

namespace varneqz {

// The virtual mouse's sockets coming and going in the virtual-device folder. The path
// reported is the socket's path.
class SocketFolderWatch : public QObject {
    Q_OBJECT

public:
    explicit SocketFolderWatch(QObject* parent = nullptr);

    // Creates the folder when it is missing (a folder that is not there cannot be watched)
    // and starts watching it; false when it cannot be used or watched. Sockets already
    // there count as present, not as arrivals.
    bool start();

signals:
    void arrived(const QString& path);
    void removed(const QString& path);

private:
    void rescan();

    QFileSystemWatcher watcher_;
    std::filesystem::path folder_;
    std::set<std::string> sockets_;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/socket_folder_watch.h"

#include "platform/device_change.h"
#include "platform/runtime_folder.h"

namespace varneqz {

namespace {

// Turns the watcher's bare notice that the folder changed into signals naming each socket.
// socketNames lists the names ending in ".sock", and rescan compares that list with the one kept
// in sockets_. start() has to succeed first, since it sets the folder and the first list.
std::set<std::string> socketNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".sock") {
            names.insert(entry->path().filename().string());
        }
    }
    return names;
}

}  // namespace

SocketFolderWatch::SocketFolderWatch(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SocketFolderWatch::rescan);
}

bool SocketFolderWatch::start() {
    std::string error;
    const std::optional<std::filesystem::path> folder = CreateVirtualDeviceFolder(error);
    if (!folder || !watcher_.addPath(QString::fromStdString(folder->string()))) {
        return false;
    }
    folder_ = *folder;
    // Listed only after the watch is on: a socket created in between is either in this list or
    // found by the rescan its change triggers.
    sockets_ = socketNames(folder_);
    return true;
}

void SocketFolderWatch::rescan() {
    std::set<std::string> now = socketNames(folder_);
    const FolderChanges changes = folderChanges(sockets_, now);
    // Stored before the signals go out, so a rescan started from a slot compares with the new
    // list.
    sockets_ = std::move(now);
    for (const std::string& name : changes.removed) {
        emit removed(QString::fromStdString((folder_ / name).string()));
    }
    for (const std::string& name : changes.arrived) {
        emit arrived(QString::fromStdString((folder_ / name).string()));
    }
}

}  // namespace varneqz

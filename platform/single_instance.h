// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/file_lock.h"
#include "platform/packet_socket.h"

namespace varneqz {

// The names the two programs run under, one copy of each per user.
inline constexpr char kConfigurationProgramInstance[] = "VARNEQZ_Software";
inline constexpr char kUpdaterInstance[] = "Z41_VARNEQZ_Firmware_Upadter";

// What a second start of the configuration program sends to the running copy.
inline constexpr char kShowRequest[] = "show";

// One running copy of a program per user: a lock file held while the program runs, and a
// socket that later starts and the other program talk to, one request per connection. Both
// live in the user's private runtime folder ($XDG_RUNTIME_DIR), and the socket takes only
// peers of the same user, so no other user can take or fake them.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running copy; false when another copy holds the
    // lock. The lock of a copy that died is taken over.
    bool acquire();

signals:
    // A later start sent a request (kShowRequest).
    void requestReceived(const QByteArray& request);

private:
    // A connection whose request has not arrived yet; a silent peer holds only itself.
    struct PendingRequest {
        PacketSocket socket;
        std::unique_ptr<QSocketNotifier> readable;
    };

    void takeConnections();
    void readRequest(int fd);

    QString name_;
    std::optional<FileLock> lock_;
    std::optional<PacketSocket> server_;
    std::unique_ptr<QSocketNotifier> serverReadable_;
    std::vector<PendingRequest> pending_;
};

// Sends a request to the running copy of `name`; false when no copy answers.
bool SendToRunningInstance(const QString& name, const QByteArray& request);

// True when the running copy of `name` answers on its server.
bool IsInstanceRunning(const QString& name);

}  // namespace varneqz

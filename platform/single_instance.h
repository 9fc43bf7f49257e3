#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace varneqz {

// The names the two programs run under, one copy of each per user.
inline constexpr char kConfigurationProgramInstance[] = "VARNEQZ_Software";
inline constexpr char kUpdaterInstance[] = "Z41_VARNEQZ_Firmware_Upadter";

// What a second start of the configuration program sends to the running copy.
inline constexpr char kShowRequest[] = "show";

// One running copy of a program per user: a lock file held while the program runs, and a
// local server that later starts and the other program talk to. Both live in the user's
// private runtime folder ($XDG_RUNTIME_DIR), so no other user can take or fake them.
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
    void takeConnection();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

// Sends a request to the running copy of `name`; false when no copy answers.
bool SendToRunningInstance(const QString& name, const QByteArray& request);

// True when the running copy of `name` answers on its server.
bool IsInstanceRunning(const QString& name);

}  // namespace varneqz

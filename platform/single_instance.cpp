#include "platform/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace varneqz {

namespace {

constexpr int kAnswerWaitMs = 1000;
// Requests are short words; anything longer is not one of ours.
constexpr qint64 kLongestRequest = 64;

QString runtimeFile(const QString& name, const QString& suffix) {
    // Qt makes sure the folder belongs to this user and is closed to everyone else.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("varneqz-") + name + suffix);
}

QString lockPath(const QString& name) {
    return runtimeFile(name, QStringLiteral(".lock"));
}

QString serverPath(const QString& name) {
    return runtimeFile(name, QStringLiteral(".socket"));
}

bool connectTo(QLocalSocket& socket, const QString& name) {
    socket.connectToServer(serverPath(name));
    return socket.waitForConnected(kAnswerWaitMs);
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
}

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(lockPath(name_));
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // We hold the lock, so a socket file left there belongs to a copy that died.
    QLocalServer::removeServer(serverPath(name_));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the server this copy still runs alone; it only cannot be asked to show itself.
    server_.listen(serverPath(name_));
    return true;
}

void SingleInstance::takeConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                emit requestReceived(socket->readLine(kLongestRequest + 1).trimmed());
            }
            if (socket->bytesAvailable() > kLongestRequest) {
                socket->abort();
            }
        });
    }
}

bool SendToRunningInstance(const QString& name, const QByteArray& request) {
    QLocalSocket socket;
    if (!connectTo(socket, name)) {
        return false;
    }
    socket.write(request + '\n');
    const bool sent = socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    return sent;
}

bool IsInstanceRunning(const QString& name) {
    QLocalSocket socket;
    if (!connectTo(socket, name)) {
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace varneqz

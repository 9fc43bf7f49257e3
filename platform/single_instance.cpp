// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace varneqz {

namespace {

constexpr int kAnswerWaitMs = 1000;
// How long the socket rests when no descriptor is left to take a connection with.
constexpr int kAcceptRetryMs = 250;
// Requests are short words; anything longer is not one of ours.
constexpr std::size_t kLongestRequest = 64;

std::filesystem::path runtimeFile(const QString& name, const QString& suffix) {
    // Qt makes sure the folder belongs to this user and is closed to everyone else.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("varneqz-") + name + suffix).toStdString();
}

std::filesystem::path lockPath(const QString& name) {
    return runtimeFile(name, QStringLiteral(".lock"));
}

std::filesystem::path serverPath(const QString& name) {
    return runtimeFile(name, QStringLiteral(".socket"));
}

std::optional<PacketSocket> connectTo(const QString& name) {
    std::string ignored;
    std::optional<PacketSocket> socket = PacketSocket::Connect(serverPath(name), ignored);
    if (socket) {
        socket->setTimeoutMs(kAnswerWaitMs);
    }
    return socket;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    lock_ = FileLock::tryLock(lockPath(name_));
    if (!lock_) {
        return false;
    }
    // We hold the lock, so a file left there belongs to a copy that died. Without the socket
    // this copy still runs alone; it only cannot be asked to show itself.
    std::error_code ignoredError;
    std::filesystem::remove(serverPath(name_), ignoredError);
    std::string ignored;
    server_ = PacketSocket::Listen(serverPath(name_), ignored);
    if (server_) {
        serverReadable_ = std::make_unique<QSocketNotifier>(server_->fd(), QSocketNotifier::Read);
        connect(serverReadable_.get(), &QSocketNotifier::activated, this,
                &SingleInstance::takeConnections);
    }
    return true;
}

void SingleInstance::takeConnections() {
    bool outOfDescriptors = false;
    while (std::optional<PacketSocket> connection = server_->Accept(&outOfDescriptors)) {
        const int fd = connection->fd();
        auto readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(readable.get(), &QSocketNotifier::activated, this, [this, fd] { readRequest(fd); });
        pending_.push_back({*std::move(connection), std::move(readable)});
    }
    if (outOfDescriptors) {
        // The waiting connection keeps the socket readable until a descriptor is free: the
        // socket rests a while instead of waking the program over and over.
        serverReadable_->setEnabled(false);
        QTimer::singleShot(kAcceptRetryMs, this, [this] { serverReadable_->setEnabled(true); });
    }
}

void SingleInstance::readRequest(int fd) {
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [fd](const PendingRequest& p) { return p.socket.fd() == fd; });
    if (found == pending_.end()) {
        return;
    }
    // Readable means a whole message or the end is there: this does not wait.
    const std::optional<std::vector<std::uint8_t>> message = found->socket.Receive(kLongestRequest);
    pending_.erase(found);
    if (message) {
        emit requestReceived(QByteArray(reinterpret_cast<const char*>(message->data()),
                                        static_cast<qsizetype>(message->size())));
    }
}

bool SendToRunningInstance(const QString& name, const QByteArray& request) {
    const std::optional<PacketSocket> socket = connectTo(name);
    return socket && socket->Send({reinterpret_cast<const std::uint8_t*>(request.constData()),
                                   static_cast<std::size_t>(request.size())});
}

bool IsInstanceRunning(const QString& name) {
    return connectTo(name).has_value();
}

}  // namespace varneqz

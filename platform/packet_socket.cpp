// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/packet_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varneqz {

namespace {

// Connects, listens and passes whole messages over Unix-domain sockets between processes of one
// user. Connect and Listen both build their address here and then go through connectWithin,
// Connect to reach the server and Listen to find out whether one still serves the path. Connect
// and Accept compare the peer's user id with this process's before they hand a socket out. The
// destructor closes the descriptor, so the early returns leak nothing.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address, std::string& error) {
    const std::string text = path.string();
    // The closing zero must fit too: with the 108 bytes Linux gives sun_path, the longest path is
    // 107 bytes.
    if (text.size() >= sizeof address.sun_path) {
        error = text + ": path too long for a socket";
        return false;
    }
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Connects `socket` within PacketSocket::kConnectTimeoutMs; 0, or the errno of the failure
// (EAGAIN when the server's queue stayed full).
int connectWithin(const PacketSocket& socket, const sockaddr_un& address) {
    if (!socket.valid()) {
        // The socket was made just before the call, so errno still tells why that failed.
        return errno;
    }
    // A local connect waits for room in the server's queue for as long as the send timeout.
    socket.setTimeoutMs(PacketSocket::kConnectTimeoutMs);
    const int result =
        ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return result == 0 ? 0 : errno;
}

// The kernel supplies the peer's user id; a query that fails counts as a different user.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

}  // namespace

PacketSocket::~PacketSocket() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

PacketSocket& PacketSocket::operator=(PacketSocket&& other) noexcept {
    // Without this test, moving a socket onto itself would close the descriptor it is about to
    // keep.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.release();
    }
    return *this;
}

int PacketSocket::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::optional<PacketSocket> PacketSocket::Connect(const std::filesystem::path& path,
                                                  std::string& error) {
    sockaddr_un address;
    if (!socketAddress(path, address, error)) {
        return std::nullopt;
    }
    PacketSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (const int failure = connectWithin(socket, address); failure != 0) {
        error = path.string() + ": " +
                (failure == EAGAIN ? std::string("takes no connections (the server is stuck)")
                                   : std::string(std::strerror(failure)));
        return std::nullopt;
    }
    // Zero lifts the limit that connectWithin set, so later sends and receives block until the
    // caller sets its own.
    socket.setTimeoutMs(0);
    if (!peerIsThisUser(socket.fd())) {
        error = path.string() + ": served by another user";
        return std::nullopt;
    }
    return socket;
}

std::optional<PacketSocket> PacketSocket::Listen(const std::filesystem::path& path,
                                                 std::string& error) {
    sockaddr_un address;
    if (!socketAddress(path, address, error)) {
        return std::nullopt;
    }
    struct stat existing {};
    // lstat looks at the entry itself, so even a link to a socket is refused here and left in
    // place.
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = path.string() + ": exists and is not a socket";
            return std::nullopt;
        }
        // A server that answers, or one that is stuck with a full queue, still owns it.
        const int probe = connectWithin(
            PacketSocket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)), address);
        // A leftover file with no listener gives ECONNREFUSED and goes on to the unlink; with the
        // file still there, bind would fail with EADDRINUSE.
        if (probe == 0 || probe == EAGAIN) {
            error = path.string() + ": in use by another running program";
            return std::nullopt;
        }
        ::unlink(path.c_str());
    }
    // Accept on this socket returns at once when nobody waits. The connections it returns do not
    // inherit SOCK_NONBLOCK and do block.
    PacketSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid() ||
        ::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.fd(), 8) != 0) {
        error = path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return socket;
}

std::optional<PacketSocket> PacketSocket::Accept(bool* outOfDescriptors) const {
    PacketSocket connection(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (outOfDescriptors != nullptr) {
        *outOfDescriptors = !connection.valid() && (errno == EMFILE || errno == ENFILE);
    }
    // A connection from another user is taken off the queue and closed when `connection` goes out
    // of scope.
    if (!connection.valid() || !peerIsThisUser(connection.fd())) {
        return std::nullopt;
    }
    return connection;
}

bool PacketSocket::Send(std::span<const std::uint8_t> message) const {
    // With MSG_NOSIGNAL a peer that has gone gives an error here; a SIGPIPE would by default end
    // the process.
    const ssize_t sent = ::send(fd_, message.data(), message.size(), MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(message.size());
}

std::optional<std::vector<std::uint8_t>> PacketSocket::Receive(std::size_t maxSize) const {
    std::vector<std::uint8_t> message(maxSize + 1);
    ssize_t received = -1;
    do {
        // MSG_TRUNC returns the message's real length even when the buffer is shorter: with
        // maxSize 100, a 300-byte message returns 300 and is dropped whole, not cut.
        received = ::recv(fd_, message.data(), message.size(), MSG_TRUNC);
    } while (received < 0 && errno == EINTR);
    // Zero means the peer closed the connection; an empty message looks the same and also gives
    // nothing.
    if (received <= 0 || static_cast<std::size_t>(received) > maxSize) {
        return std::nullopt;
    }
    message.resize(static_cast<std::size_t>(received));
    return message;
}

void PacketSocket::setTimeoutMs(int ms) const {
    // 1500 ms becomes 1 second and 500000 microseconds; 0 means no limit.
    const timeval timeout{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

}  // namespace varneqz

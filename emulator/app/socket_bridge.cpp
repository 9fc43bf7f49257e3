#include "emulator/app/socket_bridge.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "emulator/interface_name.h"
#include "emulator/wire_format.h"

namespace varneqz {

namespace {

constexpr int kSendTimeoutMs = 1000;

}  // namespace

SocketBridge::SocketBridge(VirtualMouse& mouse, std::filesystem::path folder)
    : mouse_(mouse), folder_(std::move(folder)) {}

SocketBridge::~SocketBridge() {
    removeSockets();
}

bool SocketBridge::start(std::string& error) {
    removeSockets();
    servedGeneration_ = mouse_.generation();
    servedInterfaces_ = mouse_.interfaces();
    for (std::size_t i = 0; i < servedInterfaces_.size(); ++i) {
        const std::filesystem::path path = folder_ / (servedInterfaces_[i].path + ".sock");
        auto socket = PacketSocket::Listen(path, error);
        if (!socket) {
            removeSockets();
            return false;
        }
        listeners_.push_back({std::move(*socket), path, i});
    }
    return true;
}

void SocketBridge::removeSockets() {
    // Files first: a client that sees its connection end finds the interfaces gone.
    for (const Listener& listener : listeners_) {
        ::unlink(listener.path.c_str());
    }
    listeners_.clear();
    connections_.clear();
}

bool SocketBridge::run(int signalFd, const std::function<bool()>& onSignal, std::string& error) {
    for (;;) {
        std::vector<pollfd> watched{{signalFd, POLLIN, 0}};
        for (const Listener& listener : listeners_) {
            watched.push_back({listener.socket.fd(), POLLIN, 0});
        }
        for (const Connection& connection : connections_) {
            watched.push_back({connection.socket.fd(), POLLIN, 0});
        }
        // A restarting mouse comes back after a while without any request.
        const std::optional<std::uint32_t> back = mouse_.msUntilBack();
        const int timeoutMs = back ? static_cast<int>(*back) : -1;
        if (::poll(watched.data(), watched.size(), timeoutMs) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("poll: ") + std::strerror(errno);
            return false;
        }
        if (watched[0].revents != 0 && !onSignal()) {
            return true;
        }
        // Answer first, then accept, so indexes into `watched` stay valid while answering.
        std::vector<Connection> kept;
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            const short events = watched[1 + listeners_.size() + i].revents;
            if (events == 0 || answer(connections_[i])) {
                kept.push_back(std::move(connections_[i]));
            }
        }
        connections_ = std::move(kept);
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (watched[1 + i].revents != 0) {
                if (auto socket = listeners_[i].socket.Accept()) {
                    // A client that stops reading must not stall the others for long.
                    socket->setTimeoutMs(kSendTimeoutMs);
                    connections_.push_back({std::move(*socket), listeners_[i].collection});
                }
            }
        }
        const bool changed =
            mouse_.generation() != servedGeneration_ || mouse_.interfaces() != servedInterfaces_;
        if (changed && !start(error)) {
            return false;
        }
    }
}

bool SocketBridge::answer(const Connection& connection) {
    const auto message = connection.socket.Receive(kMaxWireMessage);
    if (!message) {
        return false;  // the other side closed the handle
    }
    WireReply reply{HidError::kInvalidParameter, {}};
    if (auto request = decodeWireRequest(*message)) {
        if (request->operation == WireOperation::kSetFeature) {
            reply.error =
                mouse_.setFeature(servedGeneration_, connection.collection, request->report);
        } else {
            reply.error =
                mouse_.getFeature(servedGeneration_, connection.collection, request->report);
            if (reply.error == HidError::kOk) {
                reply.report = std::move(request->report);
            }
        }
    }
    return connection.socket.Send(encodeWireReply(reply));
}

}  // namespace varneqz

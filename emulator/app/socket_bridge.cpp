// SPDX-License-Identifier: GPL-2.0-or-later
#include "emulator/app/socket_bridge.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "device/interface_name.h"
#include "device/wire_format.h"

namespace varneqz {

namespace {

constexpr int kSendTimeoutMs = 1000;
// Without a free descriptor a waiting connection cannot be taken, and its listener stays
// readable: the listeners rest until a connection ends or this long has passed, so the
// emulator does not spin and still takes new clients soon after a descriptor is free.
constexpr int kAcceptRetryMs = 250;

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
    bool listenersResting = false;
    for (;;) {
        std::vector<pollfd> watched{{signalFd, POLLIN, 0}};
        const std::size_t listening = listenersResting ? 0 : listeners_.size();
        for (std::size_t i = 0; i < listening; ++i) {
            watched.push_back({listeners_[i].socket.fd(), POLLIN, 0});
        }
        for (const Connection& connection : connections_) {
            watched.push_back({connection.socket.fd(), POLLIN, 0});
        }
        // A restarting mouse comes back after a while without any request.
        const std::optional<std::uint32_t> back = mouse_.msUntilBack();
        int timeoutMs = back ? static_cast<int>(*back) : -1;
        if (listenersResting && (timeoutMs < 0 || timeoutMs > kAcceptRetryMs)) {
            timeoutMs = kAcceptRetryMs;
        }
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
            const short events = watched[1 + listening + i].revents;
            if (events == 0 || answer(connections_[i])) {
                kept.push_back(std::move(connections_[i]));
            }
        }
        connections_ = std::move(kept);
        // Either a connection ended, the retry time passed or a request was answered: the
        // listeners are worth another try.
        listenersResting = false;
        for (std::size_t i = 0; i < listening && !listenersResting; ++i) {
            if (watched[1 + i].revents != 0) {
                if (auto socket = listeners_[i].socket.Accept(&listenersResting)) {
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

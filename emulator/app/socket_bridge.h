// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "emulator/virtual_mouse.h"
#include "platform/packet_socket.h"

namespace varneqz {

// Serves a VirtualMouse over one packet socket per interface in a folder, named after the
// interface's ids. When the mouse restarts into another personality or is unplugged, the
// sockets are removed, and those of what the mouse shows are created once it shows them.
class SocketBridge {
public:
    SocketBridge(VirtualMouse& mouse, std::filesystem::path folder);
    ~SocketBridge();  // removes the sockets
    SocketBridge(const SocketBridge&) = delete;
    SocketBridge& operator=(const SocketBridge&) = delete;

    // Creates the sockets of the mouse's interfaces; false with `error` when one cannot be.
    bool start(std::string& error);
    // Serves requests; whenever `signalFd` becomes readable `onSignal` runs, and the bridge
    // stops when it returns false. False with `error` when the sockets could not be recreated
    // after a restart.
    bool run(int signalFd, const std::function<bool()>& onSignal, std::string& error);

    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Listener {
        PacketSocket socket;
        std::filesystem::path path;
        std::size_t collection;
    };
    struct Connection {
        PacketSocket socket;
        std::size_t collection;
    };

    void removeSockets();
    bool answer(const Connection& connection);

    VirtualMouse& mouse_;
    std::filesystem::path folder_;
    std::uint64_t servedGeneration_ = 0;
    std::vector<HidInterfaceInfo> servedInterfaces_;
    std::vector<Listener> listeners_;
    std::vector<Connection> connections_;
};

}  // namespace varneqz

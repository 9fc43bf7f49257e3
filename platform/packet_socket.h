// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varneqz {

// A Unix-domain packet socket (one message per send), closed on destruction.
class PacketSocket {
public:
    PacketSocket() = default;
    explicit PacketSocket(int fd) : fd_(fd) {}
    ~PacketSocket();
    PacketSocket(PacketSocket&& other) noexcept : fd_(other.release()) {}
    PacketSocket& operator=(PacketSocket&& other) noexcept;

    // How long Connect waits for a server that takes no connections (all it queues are
    // waiting, e.g. while it has no descriptor left): a live server takes them at once, so
    // after this it counts as not answering instead of blocking its caller for good.
    static constexpr int kConnectTimeoutMs = 2000;

    // Connects to a listening socket, waiting at most kConnectTimeoutMs; the peer must run
    // as the same user.
    static std::optional<PacketSocket> Connect(const std::filesystem::path& path,
                                               std::string& error);
    // Listens at `path`, replacing a socket file there that nobody serves any more.
    static std::optional<PacketSocket> Listen(const std::filesystem::path& path,
                                              std::string& error);

    // A connection waiting on a listening socket, if the peer runs as the same user. When
    // the process or the system has no descriptor left for it, `outOfDescriptors` is set:
    // the connection stays waiting, so the socket stays readable until one is freed.
    std::optional<PacketSocket> Accept(bool* outOfDescriptors = nullptr) const;
    bool Send(std::span<const std::uint8_t> message) const;
    // One message of at most `maxSize` bytes; nothing on end of connection, error, timeout
    // or a longer message.
    std::optional<std::vector<std::uint8_t>> Receive(std::size_t maxSize) const;
    // Limits how long Send and Receive may block.
    void setTimeoutMs(int ms) const;

    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/virtual_hid_backend.h"

#include <algorithm>

#include "device/interface_name.h"
#include "device/wire_format.h"
#include "platform/packet_socket.h"
#include "platform/runtime_folder.h"

namespace varneqz {

namespace {

constexpr char kSocketSuffix[] = ".sock";
// A virtual mouse that does not answer within this time is taken for gone. The emulator
// answers at once, but serves its clients one after the other and gives one that stops
// reading up to a second per reply, so a few such clients must not make it look gone; a
// server that is stuck still shows as gone within seconds.
constexpr int kReplyTimeoutMs = 5000;

class VirtualHidDevice final : public HidDevice {
public:
    explicit VirtualHidDevice(PacketSocket socket) : socket_(std::move(socket)) {
        socket_.setTimeoutMs(kReplyTimeoutMs);
    }

    HidError setFeature(std::span<const std::uint8_t> report) override {
        const auto reply = exchange(WireOperation::kSetFeature, report);
        return reply ? reply->error : HidError::kDeviceNotConnected;
    }

    HidError getFeature(std::span<std::uint8_t> report) override {
        const auto reply = exchange(WireOperation::kGetFeature, report);
        if (!reply) {
            return HidError::kDeviceNotConnected;
        }
        if (reply->error != HidError::kOk) {
            return reply->error;
        }
        if (reply->report.size() != report.size()) {
            return HidError::kGeneralFailure;
        }
        std::copy(reply->report.begin(), reply->report.end(), report.begin());
        return HidError::kOk;
    }

private:
    std::optional<WireReply> exchange(WireOperation operation,
                                      std::span<const std::uint8_t> report) {
        if (report.empty() || report.size() > kMaxWireReport) {
            return WireReply{HidError::kInvalidParameter, {}};
        }
        const WireRequest request{operation, {report.begin(), report.end()}};
        if (!socket_.Send(encodeWireRequest(request))) {
            return std::nullopt;
        }
        const auto message = socket_.Receive(kMaxWireMessage);
        return message ? decodeWireReply(*message) : std::nullopt;
    }

    PacketSocket socket_;
};

// The interface a socket file stands for, if its name is one of ours.
std::optional<HidInterfaceInfo> interfaceOfSocket(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::size_t suffix = sizeof kSocketSuffix - 1;
    if (name.size() <= suffix || !name.ends_with(kSocketSuffix)) {
        return std::nullopt;
    }
    auto info = ParseInterfaceName(std::string_view(name).substr(0, name.size() - suffix));
    if (info) {
        info->path = path.string();
    }
    return info;
}

}  // namespace

VirtualHidBackend::VirtualHidBackend() = default;

VirtualHidBackend::VirtualHidBackend(std::filesystem::path folder)
    : fixedFolder_(std::move(folder)) {}

std::optional<std::filesystem::path> VirtualHidBackend::folder() {
    if (fixedFolder_) {
        return fixedFolder_;
    }
    std::string error;
    return ExistingVirtualDeviceFolder(error);
}

std::vector<HidInterfaceInfo> VirtualHidBackend::enumerate() {
    std::vector<HidInterfaceInfo> interfaces;
    const auto sockets = folder();
    std::error_code error;
    if (!sockets) {
        return interfaces;
    }
    for (const auto& entry : std::filesystem::directory_iterator(*sockets, error)) {
        if (entry.is_socket(error)) {
            if (auto info = interfaceOfSocket(entry.path())) {
                interfaces.push_back(std::move(*info));
            }
        }
    }
    // Directory order is arbitrary; a fixed order makes "the first match" the same each time.
    std::sort(interfaces.begin(), interfaces.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    return interfaces;
}

HidOpenResult VirtualHidBackend::open(const std::string& path) {
    const auto sockets = folder();
    const std::filesystem::path socketPath(path);
    if (!sockets || socketPath.parent_path() != *sockets || !interfaceOfSocket(socketPath)) {
        return {nullptr, HidError::kInvalidParameter};
    }
    std::string why;
    auto socket = PacketSocket::Connect(socketPath, why);
    if (!socket) {
        return {nullptr, HidError::kDeviceNotConnected};
    }
    return {std::make_unique<VirtualHidDevice>(std::move(*socket))};
}

}  // namespace varneqz

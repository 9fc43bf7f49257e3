// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/virtual_hid_backend.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "device/device_commands.h"
#include "device/device_link.h"
#include "device/profile_image.h"
#include "device/profile_upload.h"
#include "emulator/normal_firmware.h"
#include "device/wire_format.h"
#include "platform/packet_socket.h"
#include "tests/platform/served_mouse.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Runs the HID backend and the socket bridge against emulated mice whose interfaces appear as
// socket files in a folder, covering listing, opening, commands, unplugging, restarting and
// servers that misbehave. Most tests serve a ServedMouse first and then build a VirtualHidBackend
// without arguments, which finds the same folder by itself; the test with the stuck server passes
// its own folder. The socket names carry vendor id, product id, usage page and usage in hex, so
// 3E5A-2C41-FF01-0002.sock is usage 2 on page 0xFF01.
std::vector<std::string> names(const std::vector<HidInterfaceInfo>& interfaces) {
    std::vector<std::string> result;
    for (const HidInterfaceInfo& info : interfaces) {
        result.push_back(std::filesystem::path(info.path).filename().string());
    }
    return result;
}

TEST(VirtualHidBackend, ListsTheSocketsOfTheServedMouseOnly) {
    ServedMouse served;
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    // Things in the folder that are not a virtual interface.
    std::ofstream(served.folder() / "3E5A-2C41-FF01-0003.sock") << "not a socket";
    auto stray = PacketSocket::Listen(served.folder() / "stray.sock", error);
    ASSERT_TRUE(stray) << error;

    VirtualHidBackend backend;
    const std::vector<HidInterfaceInfo> interfaces = backend.enumerate();
    // The comparison covers order as well as content: page 0001 comes before FF01, as sorting by
    // file name gives. Neither the plain file, whose name fits the pattern, nor the real socket
    // with a foreign name may show up.
    EXPECT_EQ(names(interfaces),
              (std::vector<std::string>{"3E5A-2C41-0001-0002.sock", "3E5A-2C41-0001-0006.sock",
                                        "3E5A-2C41-FF01-0002.sock"}));
    // Fatal on a mismatch, because the checks below index element 2.
    ASSERT_EQ(interfaces.size(), 3u);
    EXPECT_EQ(interfaces[2].vendorId, 0x3E5A);
    EXPECT_EQ(interfaces[2].productId, 0x2C41);
    EXPECT_EQ(interfaces[2].usagePage, 0xFF01);
    EXPECT_EQ(interfaces[2].usage, 2);
    EXPECT_EQ(std::filesystem::path(interfaces[2].path).parent_path(), served.folder());
}

TEST(VirtualHidBackend, CommandsAndUploadsThroughTheSockets) {
    MouseState state;
    state.firmwareVersion = 131;
    ServedMouse served(state);
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    VirtualHidBackend backend;
    VirtualClock clock;
    DeviceLink link(backend, clock);

    ASSERT_TRUE(link.open_device());
    std::uint16_t version = 0;
    EXPECT_EQ(get_firmware_version(link, version), DeviceStatus::kSuccess);
    EXPECT_EQ(version, 131);
    ProfileRecord record = CreateDefaultProfile();
    // The index goes unchanged through upload, selection and the emulated mouse's profile array,
    // so 4 names the same slot in all three.
    record.slotIndex = 4;
    EXPECT_EQ(write_profile_image(link, record), DeviceStatus::kSuccess);
    EXPECT_EQ(select_profile(link, 4), DeviceStatus::kSuccess);
    std::uint8_t active = 0;
    EXPECT_EQ(get_active_profile(link, active), DeviceStatus::kSuccess);
    EXPECT_EQ(active, 4);

    // State and folder are examined only after the stop, since stopping is what has to remove the
    // socket files.
    served.stop();
    EXPECT_EQ(served.mouse.state().profiles[4], BuildProfileImage(record).image);
    EXPECT_TRUE(std::filesystem::is_empty(served.folder()));
}

TEST(VirtualHidBackend, MouseThatGoesAwayTakesItsSocketsWithIt) {
    ServedMouse served;
    // With 2, opening the link and one whole version query still succeed, and the set-feature
    // report after them is the first to find the mouse gone.
    served.mouse.unplugAfter(2);
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    VirtualHidBackend backend;
    VirtualClock clock;
    DeviceLink link(backend, clock);
    ASSERT_TRUE(link.open_device());

    std::uint16_t version = 0;
    EXPECT_EQ(get_firmware_version(link, version), DeviceStatus::kSuccess);
    const CommandReport versionRequest{0x60, 0x02};
    // Sending the report directly shows the precise transport error, where the command helper
    // below turns the same loss into the coarser kFailure.
    EXPECT_EQ(link.set_feature_with_retry(versionRequest), HidError::kDeviceNotConnected);
    EXPECT_EQ(get_firmware_version(link, version), DeviceStatus::kFailure);
    EXPECT_TRUE(backend.enumerate().empty());
    EXPECT_FALSE(link.open_device());
}

// Stands for a bootloader whose transfer completes: its first report restarts the mouse into
// normal operation.
class RestartOnFirstReport final : public Personality {
public:
    explicit RestartOnFirstReport(PersonalityHost& host) : host_(host) {}
    // Shows up as the 2C40 part of the socket name while this personality is active.
    std::uint16_t productId() const override { return kBootloaderProductId; }
    std::span<const CollectionUsage> collections() const override {
        // Static, because the returned span only refers to the array; a local one would be gone
        // when the caller reads it.
        static constexpr CollectionUsage kVendor[]{{0xFF01, 2}};
        return kVendor;
    }
    HidError setFeature(std::size_t, std::span<const std::uint8_t>) override {
        // The new firmware is bound to the same host. The kOk returned after this call still has
        // to reach the client, as the test below checks.
        host_.restartInto(std::make_unique<NormalFirmware>(host_));
        return HidError::kOk;
    }
    HidError getFeature(std::size_t, std::span<std::uint8_t>) override { return HidError::kOk; }

private:
    PersonalityHost& host_;
};

TEST(SocketBridge, ARestartBringsTheSocketsOfTheNewIdentity) {
    // Given as a factory because the personality's constructor needs the host, which arrives as
    // the lambda's argument.
    ServedMouse served(
        [](PersonalityHost& host) { return std::make_unique<RestartOnFirstReport>(host); });
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    VirtualHidBackend backend;
    const auto before = backend.enumerate();
    EXPECT_EQ(names(before), std::vector<std::string>{"3E5A-2C40-FF01-0002.sock"});
    // The check above does not end the test, so at() guards against an empty list by throwing.
    auto device = backend.open(before.at(0).path).device;
    ASSERT_NE(device, nullptr);
    const std::vector<std::uint8_t> report(64, 0x80);
    EXPECT_EQ(device->setFeature(report), HidError::kOk);  // answered before the restart
    // An open handle does not follow the mouse into its new identity; a client has to list and
    // open again.
    EXPECT_EQ(device->setFeature(report), HidError::kDeviceNotConnected);
    // Like a real mouse, it comes back a moment after it went away.
    std::vector<std::string> after;
    // Polls for about 2 seconds at least before giving up (200 waits of 10 ms) and stops early
    // once three sockets are listed. After a timeout the comparison below fails and shows what was
    // found.
    for (int wait = 0; wait < 200 && after.size() < 3; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        after = names(backend.enumerate());
    }
    EXPECT_EQ(after,
              (std::vector<std::string>{"3E5A-2C41-0001-0002.sock", "3E5A-2C41-0001-0006.sock",
                                        "3E5A-2C41-FF01-0002.sock"}));
}

TEST(VirtualHidBackend, OpensOnlyInterfacesInItsFolder) {
    ServedMouse served;
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    VirtualHidBackend backend;
    // Three kinds of wrong path: a fitting name in another folder, a foreign name in the right
    // folder, and a detour through "..". Each is a bad argument, whether or not something exists
    // there.
    for (const std::string& path :
         {std::string("/tmp/3E5A-2C41-FF01-0002.sock"), (served.folder() / "stray.sock").string(),
          (served.folder() / ".." / "virtual" / "3E5A-2C41-FF01-0002.sock").string()}) {
        const HidOpenResult opened = backend.open(path);
        EXPECT_EQ(opened.device, nullptr) << path;
        EXPECT_EQ(opened.error, HidError::kInvalidParameter) << path;
    }
    // Folder and name pattern are right this time, but the mouse has no interface with usage 9, so
    // the error is that of an absent device and not of a bad argument.
    const HidOpenResult opened =
        backend.open((served.folder() / "3E5A-2C41-FF01-0009.sock").string());
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_EQ(opened.error, HidError::kDeviceNotConnected);
}

// Connections a server never takes: `count` of them wait in its queue, or as many as it
// holds when `count` is larger.
std::vector<PacketSocket> queueConnections(const std::filesystem::path& socket, int count) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed struct then supplies the
    // terminator. A longer path would be cut.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    std::vector<PacketSocket> queued;
    for (int i = 0; i < count; ++i) {
        // Non-blocking, so that connect fails at once on a full queue and ends the loop. A
        // blocking connect would wait for an accept that never comes.
        PacketSocket client(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (::connect(client.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0) {
            break;  // the queue is full
        }
        queued.push_back(std::move(client));
    }
    return queued;
}

// A server that listens but never takes a connection nor answers: with room in its queue the
// connection is made and the reply never comes; with its queue full the connection is never
// made. Either way the mouse is gone within the client's timeouts instead of never.
TEST(VirtualHidBackend, AServerThatNeverAnswersIsGoneWithinSeconds) {
    struct Case {
        const char* what;
        // How many connections to try before the backend makes its own. The second case relies on
        // 1000 being more than the queue holds.
        int queued;
        bool opens;
    };
    for (const Case& c : {Case{"room in the queue", 0, true}, Case{"queue full", 1000, false}}) {
        TempFolder folder;
        const auto path = folder.path() / "3E5A-2C41-FF01-0002.sock";
        std::string error;
        const auto stuck = PacketSocket::Listen(path, error);
        ASSERT_TRUE(stuck) << error;
        const std::vector<PacketSocket> waiting = queueConnections(path, c.queued);

        VirtualHidBackend backend(folder.path());
        const auto start = std::chrono::steady_clock::now();
        HidOpenResult opened = backend.open(path.string());
        ASSERT_EQ(opened.device != nullptr, c.opens) << c.what;
        if (opened.device != nullptr) {
            CommandReport report{0x60};
            EXPECT_EQ(opened.device->getFeature(report), HidError::kDeviceNotConnected) << c.what;
        } else {
            EXPECT_EQ(opened.error, HidError::kDeviceNotConnected) << c.what;
        }
        // The limit covers opening and request together, measured on a clock that changes to the
        // system time do not affect.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.what;
    }
}

TEST(SocketBridge, AnswersAMalformedRequestWithAnError) {
    ServedMouse served;
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    // Connects to the socket directly, past the backend, so that arbitrary bytes can be sent.
    auto socket = PacketSocket::Connect(served.folder() / "3E5A-2C41-FF01-0002.sock", error);
    ASSERT_TRUE(socket) << error;
    const std::vector<std::uint8_t> garbage{0x09, 0x01, 0x00, 0x60};
    ASSERT_TRUE(socket->Send(garbage));
    const auto message = socket->Receive(kMaxWireMessage);
    ASSERT_TRUE(message);
    // Even a malformed request gets a well-formed reply, so the client sees an error code and not
    // just a closed connection.
    const auto reply = decodeWireReply(*message);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, HidError::kInvalidParameter);
    EXPECT_TRUE(reply->report.empty());
}

TEST(SocketBridge, ASecondMouseCannotTakeOverTheSockets) {
    ServedMouse served;
    std::string error;
    ASSERT_TRUE(served.serve(error)) << error;
    VirtualMouse second;
    SocketBridge other(second, served.folder());
    EXPECT_FALSE(other.start(error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    // The refused start must leave the first mouse's three sockets in place.
    EXPECT_EQ(VirtualHidBackend().enumerate().size(), 3u);
}

TEST(SocketBridge, ReplacesSocketsLeftByAMouseThatDied) {
    ScopedRuntimeFolder runtime;
    std::string error;
    const auto folder = CreateVirtualDeviceFolder(error);
    ASSERT_TRUE(folder) << error;
    {
        auto dead = PacketSocket::Listen(*folder / "3E5A-2C41-FF01-0002.sock", error);
        ASSERT_TRUE(dead) << error;
    }  // closed, but the file stays
    VirtualMouse mouse;
    SocketBridge bridge(mouse, *folder);
    // The bridge has to tell this leftover from the live socket of the test above: a file nobody
    // listens on is replaced, one in use is refused.
    EXPECT_TRUE(bridge.start(error)) << error;
}

}  // namespace
}  // namespace varneqz

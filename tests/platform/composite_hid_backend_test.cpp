#include "platform/composite_hid_backend.h"

#include <gtest/gtest.h>

#include "platform/hid_errno.h"
#include "platform/hidapi_backend.h"

namespace varneqz {
namespace {

// Lists fixed interfaces and records which paths it was asked to open.
class ListedBackend final : public HidBackend {
public:
    explicit ListedBackend(std::vector<HidInterfaceInfo> interfaces)
        : interfaces_(std::move(interfaces)) {}
    std::vector<HidInterfaceInfo> Enumerate() override {
        ++enumerations;
        return interfaces_;
    }
    std::unique_ptr<HidDevice> Open(const std::string& path, std::uint32_t& error) override {
        opened.push_back(path);
        error = kHidAccessDenied;
        return nullptr;
    }
    void add(HidInterfaceInfo info) { interfaces_.push_back(std::move(info)); }

    int enumerations = 0;
    std::vector<std::string> opened;

private:
    std::vector<HidInterfaceInfo> interfaces_;
};

TEST(CompositeHidBackend, ListsInOrderAndOpensWithTheOwner) {
    auto real = std::make_unique<ListedBackend>(std::vector<HidInterfaceInfo>{
        {"/dev/hidraw0", 1, 2, 3, 4}, {"/dev/hidraw1", 0x3E5A, 0x2C41, 0xFF01, 2}});
    auto virtualMouse = std::make_unique<ListedBackend>(std::vector<HidInterfaceInfo>{
        {"/run/v/3E5A-2C41-FF01-0002.sock", 0x3E5A, 0x2C41, 0xFF01, 2}});
    ListedBackend* realRaw = real.get();
    ListedBackend* virtualRaw = virtualMouse.get();
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::move(real));
    backends.push_back(std::move(virtualMouse));
    CompositeHidBackend composite(std::move(backends));

    const auto all = composite.Enumerate();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].path, "/dev/hidraw1");
    EXPECT_EQ(all[2].path, "/run/v/3E5A-2C41-FF01-0002.sock");

    std::uint32_t error = kHidOk;
    composite.Open("/run/v/3E5A-2C41-FF01-0002.sock", error);
    composite.Open("/dev/hidraw1", error);
    EXPECT_EQ(error, kHidAccessDenied);  // the owner's answer is passed on
    EXPECT_EQ(virtualRaw->opened, std::vector<std::string>{"/run/v/3E5A-2C41-FF01-0002.sock"});
    EXPECT_EQ(realRaw->opened, std::vector<std::string>{"/dev/hidraw1"});

    // A path that appeared since the last listing is looked up again.
    virtualRaw->add({"/run/v/new.sock", 0, 0, 0, 0});
    composite.Open("/run/v/new.sock", error);
    EXPECT_EQ(virtualRaw->opened.back(), "/run/v/new.sock");
    composite.Open("/nowhere", error);
    EXPECT_EQ(error, kHidDeviceNotConnected);
}

TEST(HidErrorFromErrno, Table) {
    struct Case {
        int error;
        std::uint32_t code;
    };
    for (const Case& c :
         {Case{EACCES, kHidAccessDenied}, Case{EPERM, kHidAccessDenied}, Case{EAGAIN, kHidNotReady},
          Case{ETIMEDOUT, kHidNotReady}, Case{EPROTO, kHidCrcError}, Case{EILSEQ, kHidCrcError},
          Case{EIO, kHidWriteFault}, Case{EINVAL, kHidInvalidParameter},
          Case{EMSGSIZE, kHidInvalidParameter}, Case{ENODEV, kHidDeviceNotConnected},
          Case{ENOENT, kHidDeviceNotConnected}, Case{EPIPE, kHidGeneralFailure},
          Case{ENOMEM, kHidGeneralFailure}}) {
        EXPECT_EQ(HidErrorFromErrno(c.error), c.code) << c.error;
    }
}

TEST(HidapiBackend, OpeningAMissingDeviceReportsNotConnected) {
    HidapiBackend backend;
    std::uint32_t error = kHidOk;
    EXPECT_EQ(backend.Open("/dev/hidraw-missing-for-test", error), nullptr);
    EXPECT_EQ(error, kHidDeviceNotConnected);
}

}  // namespace
}  // namespace varneqz

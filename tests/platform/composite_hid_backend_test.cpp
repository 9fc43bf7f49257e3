// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/composite_hid_backend.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/hid_errno.h"
#include "platform/hidapi_backend.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Lists fixed interfaces and records which paths it was asked to open.
class ListedBackend final : public HidBackend {
public:
    explicit ListedBackend(std::vector<HidInterfaceInfo> interfaces)
        : interfaces_(std::move(interfaces)) {}
    std::vector<HidInterfaceInfo> enumerate() override {
        ++enumerations;
        return interfaces_;
    }
    // Records the path and refuses. The refusal differs from the kDeviceNotConnected the composite
    // gives for an unknown path, so the test can tell whose answer came back.
    HidOpenResult open(const std::string& path) override {
        opened.push_back(path);
        return {nullptr, HidError::kAccessDenied};
    }
    // Lets an interface turn up after the composite has already taken its listing.
    void add(HidInterfaceInfo info) { interfaces_.push_back(std::move(info)); }

    int enumerations = 0;
    std::vector<std::string> opened;

private:
    std::vector<HidInterfaceInfo> interfaces_;
};

TEST(CompositeHidBackend, ListsInOrderAndOpensWithTheOwner) {
    // The second real interface and the virtual one share all their numbers, so only the path can
    // decide which backend owns a device.
    auto real = std::make_unique<ListedBackend>(std::vector<HidInterfaceInfo>{
        {"/dev/hidraw0", 1, 2, 3, 4}, {"/dev/hidraw1", 0x3E5A, 0x2C41, 0xFF01, 2}});
    auto virtualMouse = std::make_unique<ListedBackend>(std::vector<HidInterfaceInfo>{
        {"/run/v/3E5A-2C41-FF01-0002.sock", 0x3E5A, 0x2C41, 0xFF01, 2}});
    // Taken before the move. The composite then owns both backends and lives to the end of the
    // test, so these pointers stay valid.
    ListedBackend* realRaw = real.get();
    ListedBackend* virtualRaw = virtualMouse.get();
    std::vector<std::unique_ptr<HidBackend>> backends;
    backends.push_back(std::move(real));
    backends.push_back(std::move(virtualMouse));
    CompositeHidBackend composite(std::move(backends));

    const auto all = composite.enumerate();
    // Stops here on a wrong count, because the next lines index entries 1 and 2.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].path, "/dev/hidraw1");
    EXPECT_EQ(all[2].path, "/run/v/3E5A-2C41-FF01-0002.sock");

    composite.open("/run/v/3E5A-2C41-FF01-0002.sock");
    EXPECT_EQ(composite.open("/dev/hidraw1").error,
              HidError::kAccessDenied);  // the owner's answer is passed on
    // Each backend saw its own path once and was never tried with the other's.
    EXPECT_EQ(virtualRaw->opened, std::vector<std::string>{"/run/v/3E5A-2C41-FF01-0002.sock"});
    EXPECT_EQ(realRaw->opened, std::vector<std::string>{"/dev/hidraw1"});

    // A path that appeared since the last listing is looked up again.
    virtualRaw->add({"/run/v/new.sock", 0, 0, 0, 0});
    // The test does not call enumerate again, so the composite has to refresh its listing by
    // itself to find the owner.
    composite.open("/run/v/new.sock");
    EXPECT_EQ(virtualRaw->opened.back(), "/run/v/new.sock");
    // No backend lists this path, so the error is the composite's own.
    EXPECT_EQ(composite.open("/nowhere").error, HidError::kDeviceNotConnected);
}

TEST(HidErrorFromErrno, Table) {
    struct Case {
        int error;
        HidError code;
    };
    // Several errno values share one code. EPIPE and ENOMEM stand for errors that come out as a
    // general failure.
    for (const Case& c :
         {Case{EACCES, HidError::kAccessDenied}, Case{EPERM, HidError::kAccessDenied},
          Case{EAGAIN, HidError::kNotReady}, Case{ETIMEDOUT, HidError::kNotReady},
          Case{EPROTO, HidError::kCrcError}, Case{EILSEQ, HidError::kCrcError},
          Case{EIO, HidError::kWriteFault}, Case{EINVAL, HidError::kInvalidParameter},
          Case{EMSGSIZE, HidError::kInvalidParameter}, Case{ENODEV, HidError::kDeviceNotConnected},
          Case{ENOENT, HidError::kDeviceNotConnected}, Case{EPIPE, HidError::kGeneralFailure},
          Case{ENOMEM, HidError::kGeneralFailure}}) {
        EXPECT_EQ(hidErrorFromErrno(c.error), c.code) << c.error;
    }
}

TEST(HidapiBackend, OpeningAMissingDeviceReportsNotConnected) {
    HidapiBackend backend;
    const HidOpenResult opened = backend.open("/dev/hidraw-missing-for-test");
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_EQ(opened.error, HidError::kDeviceNotConnected);
}

// A hidraw node this user may not open (no udev rule gave it to them) is a refusal, not an
// absent mouse. root opens any file, so the open runs in a child that gives up root first.
TEST(HidapiBackend, ANodeClosedToThisUserReportsAccessDenied) {
    TempFolder folder;
    const std::filesystem::path node = folder.path() / "hidraw9";
    std::ofstream(node) << "";
    // With no permission bits set, opening fails for every user except root.
    std::filesystem::permissions(node, std::filesystem::perms::none);
    // Others may pass through the folder but not list it. Without that, the child's unprivileged
    // user would be stopped at the folder, with the same error, and the node's own mode would go
    // untested.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group is given up first, because after setuid the process no longer has the right to
        // change it. A run that is not root skips both calls.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(255);
        }
        // The error travels back as the exit status, since the child's memory is its own. Leaving
        // through _exit runs no destructors, so the child does not delete the folder the parent
        // still uses.
        HidapiBackend backend;
        ::_exit(static_cast<int>(backend.open(node.string()).error));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(HidError::kAccessDenied));
}

}  // namespace
}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTest>
#include <cstring>
#include <memory>

#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

// Each test has a runtime folder of its own, as a user session has.
class SingleInstanceTest : public testing::Test {
protected:
    // The old value is saved before it is overwritten, for the destructor to put back.
    SingleInstanceTest() : previous_(qgetenv("XDG_RUNTIME_DIR")) {
        ::chmod(runtime_.path().c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.path().string()));
    }
    ~SingleInstanceTest() override { qputenv("XDG_RUNTIME_DIR", previous_); }

    QString runtimeFile(const std::string& name) const {
        return QString::fromStdString((runtime_.path() / name).string());
    }
    // Spells out the name SingleInstance gives its socket for name_, so that a test can connect to
    // it directly.
    std::string socketPath() const {
        return (runtime_.path() / "varneqz-Test_Instance.socket").string();
    }
    // The running copy, which records the requests it receives in requests_.
    std::unique_ptr<SingleInstance> startRunningCopy() {
        auto running = std::make_unique<SingleInstance>(name_);
        // EXPECT, because ASSERT works only in functions that return void.
        EXPECT_TRUE(running->acquire());
        QObject::connect(running.get(), &SingleInstance::requestReceived,
                         [this](const QByteArray& request) { requests_.push_back(request); });
        return running;
    }

    const QString name_ = QStringLiteral("Test_Instance");
    TempFolder runtime_;
    QList<QByteArray> requests_;

private:
    QByteArray previous_;
};

TEST_F(SingleInstanceTest, OnlyOneCopyRunsUntilItEnds) {
    EXPECT_FALSE(IsInstanceRunning(name_));
    {
        SingleInstance first(name_);
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(IsInstanceRunning(name_));
        // Refused even though the first copy lives in the same process, which lets one test play
        // both sides.
        SingleInstance second(name_);
        EXPECT_FALSE(second.acquire());
        // The name separates programs: another one has its own lock.
        SingleInstance other(QStringLiteral("Other_Program"));
        EXPECT_TRUE(other.acquire());
        // The first copy still answers.
        EXPECT_TRUE(IsInstanceRunning(name_));
    }
    // Leaving the block destroyed the first copy, which must release the name for the next.
    EXPECT_FALSE(IsInstanceRunning(name_));
    SingleInstance next(name_);
    EXPECT_TRUE(next.acquire());
}

TEST_F(SingleInstanceTest, ALaterStartReachesTheRunningCopy) {
    const std::unique_ptr<SingleInstance> running = startRunningCopy();
    EXPECT_TRUE(SendToRunningInstance(name_, kShowRequest));
    // The running copy lives in this thread, so the request is delivered only while qWaitFor()
    // runs the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests_.isEmpty(); }, 5000));
    EXPECT_EQ(requests_, QList<QByteArray>{kShowRequest});
    EXPECT_FALSE(SendToRunningInstance(QStringLiteral("Not_Running"), kShowRequest));
}

// A peer that connects and says nothing, or says too much, holds up no one: the requests
// after it still arrive, and only those.
TEST_F(SingleInstanceTest, SilentAndOverlongPeersDoNotHoldUpTheNextRequest) {
    const std::unique_ptr<SingleInstance> running = startRunningCopy();
    std::string error;
    // Stays connected until the test ends, so the later requests have to get past an open, silent
    // connection.
    const std::optional<PacketSocket> silent = PacketSocket::Connect(socketPath(), error);
    ASSERT_TRUE(silent.has_value()) << error;
    // Sending succeeds all the same; it is the running copy that must drop these 65 bytes.
    EXPECT_TRUE(SendToRunningInstance(name_, QByteArray(65, 's')));
    EXPECT_TRUE(SendToRunningInstance(name_, kShowRequest));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests_.isEmpty(); }, 5000));
    // Leaves time for an unwanted request to turn up late before the list is compared.
    QTest::qWait(50);
    EXPECT_EQ(requests_, QList<QByteArray>{kShowRequest});
}

// User and system time of the whole process together: 1 s and 200000 µs of user time plus 50000 µs
// of system time make 1250 ms.
double processorMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Out of descriptors, a waiting start cannot be taken: the running copy stays idle meanwhile
// and takes the request once a descriptor is free again.
TEST_F(SingleInstanceTest, OutOfDescriptorsTheRunningCopyWaitsWithoutSpinning) {
    const std::unique_ptr<SingleInstance> running = startRunningCopy();
    std::string error;
    // Connected and sent before the limit drops. No event loop runs in between, so the start is
    // still waiting when descriptors run out.
    const std::optional<PacketSocket> later = PacketSocket::Connect(socketPath(), error);
    ASSERT_TRUE(later.has_value()) << error;
    ASSERT_TRUE(later->Send(
        {reinterpret_cast<const std::uint8_t*>(kShowRequest), std::strlen(kShowRequest)}));

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    // dup() returns the lowest free number, which is where the limit has to be set.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = previous;
    // The limit is one above the highest number allowed. If 12 is the lowest free one, a limit of
    // 12 refuses it, while descriptors already open keep working. The hard limit stays as it was,
    // so the soft one can be raised again.
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const double before = processorMs();
    QTest::qWait(500);
    const double busy = processorMs() - before;
    ::setrlimit(RLIMIT_NOFILE, &previous);

    // No events have run since the limit was restored, so this still shows the state without
    // descriptors.
    EXPECT_TRUE(requests_.isEmpty());
    // A loop that spins would use close to the full 500 ms.
    EXPECT_LT(busy, 250.0) << "processor time in 500 ms without descriptors";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !requests_.isEmpty(); }, 5000));
    EXPECT_EQ(requests_, QList<QByteArray>{kShowRequest});
}

TEST_F(SingleInstanceTest, TheLockAndSocketOfACopyThatDiedAreTakenOver) {
    const QString lockFile = runtimeFile("varneqz-Test_Instance.lock");
    // A copy that takes the lock and dies without cleaning up.
    const pid_t child = ::fork();
    if (child == 0) {
        SingleInstance copy(name_);
        // _exit() ends the child without running the destructor of copy, so lock and socket stay
        // behind. The exit code reports whether it had the lock.
        _exit(copy.acquire() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without these leftovers, the takeover below would prove nothing.
    ASSERT_TRUE(QFile::exists(lockFile));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(socketPath())));

    SingleInstance instance(name_);
    EXPECT_TRUE(instance.acquire());
    EXPECT_TRUE(IsInstanceRunning(name_));
}

}  // namespace
}  // namespace varneqz

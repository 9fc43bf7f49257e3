// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/clog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/temp_folder.h"
#include "platform/posix_log_platform.h"

namespace varneqz {
namespace {

// Checks the updater's log from the text of a single line up to two processes appending to one
// file. The Clog tests that write lines drive CLOG with scripted times and a counted lock, so they
// can expect exact bytes. The PosixLogPlatform tests use the real clock and a real file lock, so
// they match patterns or look for a piece of text instead. Tests that write a log keep it in a
// temporary folder of their own and read it back whole.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Times from a script; counts the lock calls.
class ScriptedLogPlatform final : public LogPlatform {
public:
    // Hands out one scripted time per call, in order. The script has to hold a time for each call,
    // as front() on an empty deque is undefined.
    LocalTime localTime() override {
        const LocalTime next = times.front();
        times.pop_front();
        return next;
    }
    // Grants the lock at once and only notes the request, so a test can check the path and that
    // each lock has its unlock.
    bool lockFile(const std::filesystem::path& path) override {
        lockedPath = path;
        ++locks;
        return true;
    }
    void unlockFile() override { ++unlocks; }

    std::deque<LocalTime> times;
    std::filesystem::path lockedPath;
    int locks = 0;
    int unlocks = 0;
};

TEST(LogLine, PartsAndPadding) {
    struct Case {
        LocalTime time;
        std::int32_t elapsed;
        std::u16string prefix;
        std::u16string message;
        std::string line;
    };
    // Numbers are padded with spaces, not zeros: to two places, and to three for the milliseconds.
    // An elapsed time of 0 drops its bracket, while a negative one stays: -86399999 is the step
    // from 23:59:59.999 back to 0:00:00.000. The last case shows that % signs in a message are
    // plain text and not a format.
    for (const Case& c : {
             Case{{3, 7, 9, 5, 2, 45},
                  32702045,
                  u"",
                  u"HC_OK",
                  "[ 3- 7  9: 5: 2. 45],[32702045],HC_OK"},
             Case{{12, 31, 23, 59, 59, 999},
                  0,
                  u"",
                  u" Send_bl_complete failed ",
                  "[12-31 23:59:59.999], Send_bl_complete failed "},
             Case{{1, 1, 0, 0, 0, 0}, -86399999, u"", u"x", "[ 1- 1  0: 0: 0.  0],[-86399999],x"},
             Case{{10, 2, 14, 30, 0, 5},
                  16,
                  u"the fub firmware file name is:",
                  u"Fw_%s%d.fub",
                  "[10- 2 14:30: 0.  5],[16],[the fub firmware file name is:]Fw_%s%d.fub"},
         }) {
        EXPECT_EQ(FormatLogLine(c.time, c.elapsed, c.prefix, c.message), c.line);
    }
}

TEST(Clog, LinesFollowALineBreakAndCountFromThePreviousLine) {
    TempFolder t;
    ScriptedLogPlatform platform;
    platform.times = {{3, 7, 9, 5, 2, 45}, {3, 7, 9, 5, 2, 45}, {3, 7, 9, 5, 4, 0}};
    CLOG log(t.path() / "VARNEQZLog.log", platform);
    log.write(u"", u"the firmware file is incorrect");
    log.write(u"", u"HC_OK");
    log.write(u"the fub firmware file name is:", u"100%.fub");
    // The first line counts from midnight: 9 x 3600000 + 5 x 60000 + 2 x 1000 + 45 = 32702045. The
    // second has the same time, so its difference of 0 is left out. The third is 4000 - 2045 =
    // 1955 ms later.
    EXPECT_EQ(readFile(log.path()),
              "\r\n[ 3- 7  9: 5: 2. 45],[32702045],the firmware file is incorrect"
              "\r\n[ 3- 7  9: 5: 2. 45],HC_OK"
              "\r\n[ 3- 7  9: 5: 4.  0],[1955],[the fub firmware file name is:]100%.fub");
    EXPECT_EQ(platform.locks, 3);
    EXPECT_EQ(platform.unlocks, 3);
    // The lock is a file of its own beside the log, under a fixed name.
    EXPECT_EQ(platform.lockedPath, t.path() / "MouseLogWrite.lock");
}

TEST(Clog, AppendsToWhatIsThere) {
    TempFolder t;
    std::ofstream(t.path() / "VARNEQZLog.log", std::ios::binary) << "\r\nearlier";
    ScriptedLogPlatform platform;
    platform.times = {{1, 2, 0, 0, 1, 0}};
    CLOG log(t.path() / "VARNEQZLog.log", platform);
    log.write(u"", u"later");
    // The break comes before a line and not after it, so the new line starts cleanly behind text
    // without a final break. A new CLOG counts from midnight again, whatever the file holds: one
    // second gives 1000.
    EXPECT_EQ(readFile(log.path()), "\r\nearlier\r\n[ 1- 2  0: 0: 1.  0],[1000],later");
}

TEST(Clog, ALogThatCannotBeOpenedLosesTheLineAndReleasesTheLock) {
    TempFolder t;
    ScriptedLogPlatform platform;
    // The folder `missing` does not exist, so the open fails. No times are scripted, so this path
    // must not ask for the time.
    CLOG log(t.path() / "missing" / "VARNEQZLog.log", platform);
    log.write(u"", u"lost");
    EXPECT_FALSE(std::filesystem::exists(log.path()));
    EXPECT_EQ(platform.locks, 1);
    EXPECT_EQ(platform.unlocks, 1);
}

TEST(Clog, TheLogLivesUnderTheConfigFolderWhichIsCreated) {
    TempFolder t;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_CONFIG_HOME", t.path().c_str(), 1);
    const std::filesystem::path path = PrepareUpdaterLogPath();
    // A variable that was unset before is unset again rather than left empty, so later tests find
    // the environment as it was.
    if (old != nullptr) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(path, t.path() / "Haldor" / "VARNE QZ" / "Log" / "VARNEQZLog.log");
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
    // Preparing the path makes the folders but not the log itself.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PosixLogPlatform, TheFirstLineCountsTheMillisecondsSinceMidnight) {
    TempFolder t;
    PosixLogPlatform platform;
    CLOG log(t.path() / "VARNEQZLog.log", platform);
    log.write(u"", u"first");
    std::smatch match;
    const std::string text = readFile(log.path());
    const std::regex line(
        R"(\r\n\[([ \d]\d)-([ \d]\d) ([ \d]\d):([ \d]\d):([ \d]\d)\.([ \d]{2}\d)\],\[(\d+)\],first)");
    // Has to be an ASSERT: without a match the groups are empty and stoi would throw. `text` is a
    // named variable because `match` points into it.
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    // stoi skips the space of a padded field, so " 9" gives 9.
    auto number = [&](int i) { return std::stoi(match[i].str()); };
    EXPECT_GE(number(1), 1);
    EXPECT_LE(number(1), 12);
    EXPECT_EQ(number(7), ((number(3) * 60 + number(4)) * 60 + number(5)) * 1000 + number(6));
}

TEST(PosixLogPlatform, AWriterWaitsForTheLockOfAnotherProcess) {
    TempFolder t;
    const std::filesystem::path logPath = t.path() / "VARNEQZLog.log";
    // Another open of the lock file stands for another process: flock locks of different
    // opens exclude each other.
    const int other = ::open(LogLockPath(logPath).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    PosixLogPlatform platform;
    CLOG log(logPath, platform);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        log.write(u"", u"waited");
        written = true;
    });
    // A writer that ignored the lock would very likely be done by then. A slow machine cannot fail
    // the test here, as the lock is still held after the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(written);
    // The log does not exist yet, so the lock is taken before the file is opened for writing.
    EXPECT_FALSE(std::filesystem::exists(logPath));
    ::flock(other, LOCK_UN);
    // The lock must be released before this join, or the writer would never end.
    writer.join();
    ::close(other);
    EXPECT_TRUE(written);
    EXPECT_NE(readFile(logPath).find("waited"), std::string::npos);
}

TEST(PosixLogPlatform, ThreadsAndProcessesWriteWholeLines) {
    TempFolder t;
    const std::filesystem::path logPath = t.path() / "VARNEQZLog.log";
    constexpr int kLines = 200;
    // Platform and log are made after the fork, one set per process, and shared by its two
    // threads. That tries both kinds of exclusion: between threads on one object and between
    // processes on one file.
    auto writeLines = [&](const std::u16string& message) {
        PosixLogPlatform platform;
        CLOG log(logPath, platform);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&] {
                for (int n = 0; n < kLines; ++n) {
                    log.write(u"tag", message);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeLines(u"from the child process");
        // Leaves without destructors, or the child would remove the parent's temporary folder and
        // go on to run the remaining tests.
        std::_Exit(0);
    }
    writeLines(u"from the parent process");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::string text = readFile(logPath);
    ASSERT_EQ(text.substr(0, 2), "\r\n");
    // The elapsed bracket is optional, since two lines within the same millisecond differ by 0.
    const std::regex line(
        R"(\[[ \d]\d-[ \d]\d [ \d]\d:[ \d]\d:[ \d]\d\.[ \d]{2}\d\],(\[-?\d+\],)?\[tag\]from the (child|parent) process)");
    int lines = 0;
    std::size_t at = 2;
    while (at <= text.size()) {
        // Lines start with the break, so the first begins at 2 and the last has none behind it:
        // find gives npos, min turns that into the text's size, and the next `at` lies past the
        // end.
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        EXPECT_TRUE(std::regex_match(text.substr(at, end - at), line)) << text.substr(at, end - at);
        ++lines;
        at = end + 2;
    }
    // Two processes with two threads each write 200 lines, so 800 have to be there.
    EXPECT_EQ(lines, 4 * kLines);
}

}  // namespace
}  // namespace varneqz

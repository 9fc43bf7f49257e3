// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "macro/macro_file.h"
#include "profile/folders.h"
#include "profile/program_profile_file.h"
#include "profile/text.h"
#include "session/configuration_session.h"
#include "tests/macro/macro_test_support.h"
#include "tests/session/session_fixture.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> profileBytes(const std::u16string& name) {
    ProfileRecord record = CreateDefaultProfile();
    record.name = name;
    DataStream stream = DataStream::ForWriting();
    WriteProfile(record, stream);
    return bytesOf(stream);
}

void writeList(const std::vector<std::u16string>& entries) {
    DataStream index = DataStream::ForWriting();
    writeMacroList(entries, index);
    writeBytes(MacroFolder() / kMacroListFileName, bytesOf(index));
}

// Every entry below `folder`, as "kind name" lines with a file's content: what must survive
// whatever the program does with what it could not read.
std::vector<std::string> everything(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::file_status status = entry->symlink_status();
        std::string kind;
        if (fs::is_symlink(status)) {
            kind = "link to " + fs::read_symlink(entry->path()).string();
        } else if (fs::is_fifo(status)) {
            kind = "fifo";
        } else if (fs::is_regular_file(status)) {
            const std::vector<std::uint8_t> content = readBytes(entry->path());
            kind = "file " + std::string(content.begin(), content.end());
        } else {
            continue;
        }
        found.push_back(entry->path().filename().string() + ": " + kind);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Damage of every kind the programs' files meet. Each row: the program starts, names what it
// could not read and where it put it, Apply runs, the program starts again and Apply runs
// again: what the damaged file held is still on disk, and the second start finds nothing.
TEST(SavedFiles, WhatCannotBeReadIsSetAsideNamedAndNeverLost) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        // The path below the data folder that the message names.
        std::string named;
        // The macros the library holds after the start.
        std::vector<std::u16string> macros;
    };
    const std::vector<std::uint8_t> jump = macroBytes(sampleMacro(16, u"Jump"));
    const std::vector<std::uint8_t> dash = macroBytes(sampleMacro(17, u"Dash"));
    std::vector<std::uint8_t> cutProfile = profileBytes(u"Aim");
    cutProfile.resize(cutProfile.size() - 3);
    std::vector<std::uint8_t> cutMacro = dash;
    cutMacro.pop_back();
    const auto healthyLibrary = [&] {
        writeBytes(MacroFolder() / "Jump.macro", jump);
        writeBytes(MacroFolder() / "Dash.macro", dash);
        writeList({u"Jump.macro", u"Dash.macro"});
    };
    const Case cases[] = {
        {"truncated profile",
         [&] {
             healthyLibrary();
             writeBytes(ProfilePath(1), cutProfile);
         },
         "Profiles/Default1.profile: truncated",
         {u"Jump", u"Dash"}},
        {"foreign profile",
         [&] {
             healthyLibrary();
             writeBytes(ProfilePath(2), fromHex("12 06 33 02 00"));
         },
         "Profiles/Default2.profile: not a profile file",
         {u"Jump", u"Dash"}},
        {"fifo profile",
         [&] {
             healthyLibrary();
             fs::create_directories(ProfilePath(3).parent_path());
             ::mkfifo(ProfilePath(3).c_str(), 0600);
         },
         "Profiles/Default3.profile: not a regular file",
         {u"Jump", u"Dash"}},
        {"dangling link profile",
         [&] {
             healthyLibrary();
             fs::create_directories(ProfilePath(4).parent_path());
             fs::create_symlink("/nowhere/Default4.profile", ProfilePath(4));
         },
         "Profiles/Default4.profile: a link to a file that is not there",
         {u"Jump", u"Dash"}},
        {"truncated list",
         [&] {
             healthyLibrary();
             writeBytes(MacroFolder() / kMacroListFileName, fromHex("02 00 00 00 0A 00"));
         },
         "Macros/macroList.dat: damaged",
         {u"Dash", u"Jump"}},
        {"huge count",
         [&] {
             healthyLibrary();
             writeBytes(MacroFolder() / kMacroListFileName, fromHex("FF FF FF 7F"));
         },
         "Macros/macroList.dat: damaged",
         {u"Dash", u"Jump"}},
        {"fifo list",
         [&] {
             writeBytes(MacroFolder() / "Jump.macro", jump);
             ::mkfifo((MacroFolder() / kMacroListFileName).c_str(), 0600);
         },
         "Macros/macroList.dat: not a regular file",
         {u"Jump"}},
        {"looping link list",
         [&] {
             writeBytes(MacroFolder() / "Jump.macro", jump);
             fs::create_symlink(MacroFolder() / kMacroListFileName,
                                MacroFolder() / kMacroListFileName);
         },
         "Macros/macroList.dat: Too many levels of symbolic links",
         {u"Jump"}},
        {"truncated macro",
         [&] {
             healthyLibrary();
             writeBytes(MacroFolder() / "Dash.macro", cutMacro);
         },
         "Macros/Dash.macro: truncated",
         {u"Jump"}},
        {"missing list beside files",
         [&] { writeBytes(MacroFolder() / "Jump.macro", jump); },
         "The macro list could not be used",
         {u"Jump"}},
    };
    for (const Case& c : cases) {
        SessionFixture f;
        c.damage();
        const fs::path data = ProgramDataFolder();
        const std::vector<std::string> before = everything(data);

        std::u16string message;
        std::vector<std::u16string> macros;
        {
            ConfigurationSession first(f.device.link, f.host);
            message = startMessage(first.startReport());
            for (const auto& macro : first.macroLibrary().macros()) {
                macros.push_back(macro->name);
            }
            first.applyAll();
        }
        EXPECT_NE(message.find(Utf16FromUtf8(c.named)), std::u16string::npos)
            << c.name << ": " << Utf8FromUtf16(message);
        EXPECT_EQ(macros, c.macros) << c.name;
        {
            ConfigurationSession second(f.device.link, f.host);
            EXPECT_EQ(startMessage(second.startReport()), u"") << c.name;
            second.applyAll();
        }
        // Whatever the program wrote, every original file is somewhere below the data folder
        // with its content: in place, set aside, or in the history.
        const std::vector<std::string> after = everything(data);
        for (const std::string& original : before) {
            EXPECT_NE(std::find(after.begin(), after.end(), original), after.end())
                << c.name << ": " << original;
        }
        if (c.name == std::string("truncated profile")) {
            bool kept = false;
            for (const auto& entry : fs::recursive_directory_iterator(data / "Set aside")) {
                kept = kept || (entry.is_regular_file() && readBytes(entry.path()) == cutProfile);
            }
            EXPECT_TRUE(kept);
        }
    }
}

// A damaged profile that cannot be moved aside stays as it is: Apply does not replace it and
// says so.
TEST(SavedFiles, AProfileThatCannotBeSetAsideIsNeverReplaced) {
    SessionFixture f;
    const std::vector<std::uint8_t> cut = fromHex("12 06 33 01 05");
    writeBytes(ProfilePath(2), cut);
    writeBytes(ProgramDataFolder() / "Set aside", {});
    ConfigurationSession& session = f.session();
    const std::u16string message = startMessage(session.startReport());
    EXPECT_NE(message.find(u"Profiles/Default2.profile: truncated. It could not be moved"),
              std::u16string::npos)
        << Utf8FromUtf16(message);
    const std::vector<std::u16string> messages = session.applyAll();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], u"Could not save " + DisplayPath(ProfilePath(2)) +
                               u": it could not be read at start and is kept as it is.");
    EXPECT_EQ(readBytes(ProfilePath(2)), cut);
    EXPECT_TRUE(fs::exists(ProfilePath(1)));
}

// Apply's saves take the profiles as they were when Apply began: a change made while the
// mouse is written waits for the next Apply.
TEST(SavedFiles, ApplySavesTheProfilesAsTheyWereWhenItBegan) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.profiles()[2].name = u"Before";
    ApplyReport report = session.beginApply();
    session.profiles()[2].name = u"During";
    session.runBackgroundSteps(report);
    session.finishApply(report);
    ProfileRecord saved = CreateDefaultProfile();
    ASSERT_EQ(LoadProfile(saved, ProfilePath(3)), LoadResult::kLoaded);
    EXPECT_EQ(saved.name, u"Before");
}

// Every save keeps what it replaces: two Applies leave the first one's files in the history,
// and a restore brings them back, itself recorded first.
TEST(SavedFiles, EverySaveKeepsHistoryAndARestoreGivesItBack) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.profiles()[0].name = u"First";
    session.macroLibrary().SelectMacro(16, u"Jump");
    session.applyAll();
    EXPECT_TRUE(session.history().entries().empty());
    const SavedFiles first = ReadSavedFiles(ProgramDataFolder());

    session.profiles()[0].name = u"Second";
    session.macroLibrary().RemoveMacro(16);
    session.macroLibrary().SelectMacro(17, u"Dash");
    session.applyAll();
    // This Apply replaces the second one's files with the same: they are kept once.
    session.applyAll();
    session.applyAll();
    std::vector<HistoryEntry> kept = session.history().entries();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(ReadSavedFiles(kept[0].folder), first);
    const SavedFiles second = ReadSavedFiles(ProgramDataFolder());
    EXPECT_EQ(ReadSavedFiles(kept[1].folder), second);

    ASSERT_TRUE(session.history().restore(kept[0].number, std::chrono::system_clock::now()));
    EXPECT_EQ(ReadSavedFiles(ProgramDataFolder()), first);
    EXPECT_FALSE(fs::exists(MacroFolder() / "Dash.macro"));
    kept = session.history().entries();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(ReadSavedFiles(kept.back().folder), second);

    ConfigurationSession restarted(f.device.link, f.host);
    EXPECT_EQ(restarted.profiles()[0].name, u"First");
    ASSERT_EQ(restarted.macroLibrary().macros().size(), 1u);
    EXPECT_EQ(restarted.macroLibrary().macros()[0]->name, u"Jump");
}

// A history that cannot be written says which file and what the system said; the save
// itself goes on.
TEST(SavedFiles, AHistoryThatCannotBeWrittenSaysWhy) {
    SessionFixture f;
    ConfigurationSession& session = f.session();
    session.applyAll();
    std::ofstream(ProgramDataFolder() / "History") << "in the way";

    std::string why;
    EXPECT_FALSE(session.history().record(std::chrono::system_clock::now(), &why));
    EXPECT_EQ(why, (ProgramDataFolder() / "History" / "Macros" / "macroList.dat").string() +
                       ": Not a directory");

    session.profiles()[0].name = u"Saved";
    session.applyAll();
    ProfileRecord saved = CreateDefaultProfile();
    ASSERT_EQ(LoadProfile(saved, ProfilePath(1)), LoadResult::kLoaded);
    EXPECT_EQ(saved.name, u"Saved");
}

TEST(SavedFiles, HistoryKeepsTheNewestFiftyAndEverythingOfTheLastThirtyDays) {
    SessionFixture f;
    SaveHistory history(ProgramDataFolder());
    const auto start = std::chrono::system_clock::now() - std::chrono::hours(24 * 100);
    // One entry a day for 70 days, then ten within the last hour.
    for (int day = 0; day < 80; ++day) {
        const auto when = day < 70
                              ? start + std::chrono::hours(24 * day)
                              : std::chrono::system_clock::now() - std::chrono::minutes(80 - day);
        writeBytes(ProfilePath(1), profileBytes(u"Day " + Utf16FromUtf8(std::to_string(day))));
        ASSERT_TRUE(history.record(when));
    }
    const std::vector<HistoryEntry> kept = history.entries();
    ASSERT_EQ(kept.size(), SaveHistory::kKeptEntries);
    EXPECT_EQ(kept.front().number, 31);
    EXPECT_EQ(kept.back().number, 80);

    // Within thirty days nothing goes, however many.
    SessionFixture g;
    SaveHistory recent(ProgramDataFolder());
    for (int n = 0; n < 60; ++n) {
        writeBytes(ProfilePath(1), profileBytes(u"Save " + Utf16FromUtf8(std::to_string(n))));
        ASSERT_TRUE(recent.record(std::chrono::system_clock::now()));
    }
    EXPECT_EQ(recent.entries().size(), 60u);
}

}  // namespace
}  // namespace varneqz

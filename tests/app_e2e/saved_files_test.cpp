// SPDX-License-Identifier: GPL-2.0-or-later
// varneqz as a user meets its own saved files damaged: it moves each file it cannot read into
// "Set aside", says so once in a message box, saves over nothing it did not read, and keeps
// what every save replaces in "History". Checked from outside: the files before and after,
// the box, and the library as varneqz-cli loads it.
#include <sys/stat.h>
#include <unistd.h>

#include "macro/macro_library.h"
#include "profile/folders.h"
#include "profile/program_profile_file.h"
#include "tests/app_e2e/program_fixture.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// What a file of the data folder is, as far as losing it goes: its kind and its bytes, or
// where a link leads.
struct Kept {
    fs::file_type type = fs::file_type::not_found;
    std::string content;

    bool operator==(const Kept&) const = default;
};

Kept keptAt(const fs::path& file) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(file, error).type();
    if (type == fs::file_type::symlink) {
        return {type, fs::read_symlink(file, error).string()};
    }
    if (type == fs::file_type::regular) {
        // A file made unreadable for the program still holds its bytes; the test may look.
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::add, error);
        return {type, readWholeFile(file)};
    }
    return {type, {}};
}

// Every file below `folder` (links and FIFOs as they are), by its path below it.
std::map<fs::path, Kept> filesBelow(const fs::path& folder) {
    std::map<fs::path, Kept> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.symlink_status(error).type() != fs::file_type::directory) {
            files[entry.path().lexically_relative(folder)] = keptAt(entry.path());
        }
    }
    return files;
}

// A user and their group.
struct Owner {
    uid_t user;
    gid_t group;
};

// Gives a whole tree to another user, links themselves included.
void giveTo(const fs::path& folder, Owner owner) {
    ::lchown(folder.c_str(), owner.user, owner.group);
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        ::lchown(entry.path().c_str(), owner.user, owner.group);
    }
}

void replaceWithLink(const fs::path& file, const fs::path& target) {
    fs::remove(file);
    fs::create_symlink(target, file);
}

// One way a saved file comes to be unusable.
struct Damage {
    // The row, and its screenshot.
    const char* name;
    // The damaged file, below the program data folder.
    const char* file;
    // Done before the files are recorded; a null one leaves the file as it is.
    void (*damage)(const fs::path& file);
    // The file is made unreadable for the program after it is recorded.
    bool unreadable;
    // The macros the library must hold in the end.
    std::vector<std::string> macros;
};

const std::vector<std::string> kAllMacros{"Jump", "Dash", "Fire"};
const std::vector<std::string> kAllButDash{"Jump", "Fire"};
constexpr char kList[] = "Macros/macroList.dat";
constexpr char kDash[] = "Macros/Dash.macro";
constexpr char kProfile1[] = "Profiles/Default1.profile";

void cutInHalf(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

const Damage kDamages[] = {
    {"unreadable-list", kList, nullptr, true, kAllMacros},
    {"fifo-list", kList,
     [](const fs::path& file) {
         fs::remove(file);
         ::mkfifo(file.c_str(), 0600);
     },
     false, kAllMacros},
    {"dangling-link-list", kList, [](const fs::path& file) { replaceWithLink(file, "gone.dat"); },
     false, kAllMacros},
    {"looping-link-list", kList,
     [](const fs::path& file) { replaceWithLink(file, file.filename()); }, false, kAllMacros},
    {"truncated-list", kList, cutInHalf, false, kAllMacros},
    {"huge-count-list", kList,
     [](const fs::path& file) {
         std::fstream list(file, std::ios::binary | std::ios::in | std::ios::out);
         list.write("\xFF\xFF\xFF\x7F", 4);
     },
     false, kAllMacros},
    {"truncated-macro", kDash, cutInHalf, false, kAllButDash},
    {"unreadable-macro", kDash, nullptr, true, kAllButDash},
    {"truncated-profile", kProfile1, cutInHalf, false, kAllMacros},
    {"unreadable-profile", kProfile1, nullptr, true, kAllMacros},
    {"missing-list", kList, [](const fs::path& file) { fs::remove(file); }, false, kAllMacros},
};

class SavedFiles : public ProgramEndToEnd {
protected:
    // Who runs the program of a row whose file is unreadable: root reads everything, so then
    // the program and its mouse run as nobody, who owns their folders for that row.
    static constexpr Owner kNobody{65534, 65534};
    static bool asNobody(const Damage& row) { return row.unreadable && ::geteuid() == 0; }
    static Owner ownerOf(const Damage& row) {
        return asNobody(row) ? kNobody : Owner{::geteuid(), ::getegid()};
    }
    static std::vector<std::string> runAs(const Damage& row, const std::string& program) {
        if (!asNobody(row)) {
            return {program};
        }
        return {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody.user),
                "--regid=" + std::to_string(kNobody.group), "--clear-groups", program};
    }

    // Profile 1 renamed and a library of three macros, saved as the programs save them.
    void plant() {
        ProfileRecord profile = CreateDefaultProfile();
        profile.name = u"Keeper";
        profile.filePath = ProfilePathIn(programData(), 1);
        profile.accelerationLevel = 3;
        ASSERT_TRUE(SaveProgramProfile(profile));
        MacroLibrary library;
        library.setFolder(macroFolder());
        std::int32_t id = 16;
        for (const std::string& name : kAllMacros) {
            library.SelectMacro(id++, std::u16string(name.begin(), name.end()));
            library.InsertEvent(kEventKey, 0x41, 0, 0, false);
            library.InsertEvent(kEventKey, 0x41, 1, 20, false);
        }
        ASSERT_TRUE(library.SaveMacroLibrary());
    }

    // A fresh virtual mouse for the row, run by the row's user; null when it does not serve.
    std::unique_ptr<EmulatorProcess> startRowMouse(const Damage& row) {
        fs::remove_all(mouseState());
        fs::create_directories(mouseState());
        giveTo(mouseState(), ownerOf(row));
        // The mouse makes its socket folders afresh, as the row's user; a mouse an earlier row
        // ended leaves its socket there.
        fs::remove_all(runtime_.path() / "varneqz");
        giveTo(runtime_.path(), ownerOf(row));
        std::vector<std::string> argv = runAs(row, VARNEQZ_EMU);
        argv.insert(argv.end(), {"--state-dir", mouseState().string()});
        auto emu = std::make_unique<EmulatorProcess>(
            argv.front(), runtime_.path(), std::vector<std::string>(argv.begin() + 1, argv.end()));
        // A mouse of another user refuses the test's own connection: its socket showing is
        // the sign then.
        const fs::path socket =
            runtime_.path() / "varneqz" / "virtual" / "3E5A-2C41-FF01-0002.sock";
        const bool serving =
            asNobody(row) ? waitUntil([&] { return fs::exists(socket); }) : emu->waitUntilServing();
        return serving ? std::move(emu) : nullptr;
    }

    // The program as the row's user, with its window; null when no window shows.
    std::unique_ptr<SpawnedProcess> startRowProgram(const Damage& row, const std::string& name) {
        auto program =
            std::make_unique<SpawnedProcess>(runAs(row, VARNEQZ_PROGRAM), environment(), log(name));
        window_.clear();
        if (!waitForWindows(1)) {
            return nullptr;
        }
        window_ = visibleWindows()[0];
        return program;
    }

    // Presses Enter in a message box; whether the box went.
    bool enterIn(const std::string& box) {
        onDisplay("xdotool windowfocus --sync " + box + " key Return");
        return waitUntil([&] { return popups().empty(); });
    }

    bool holdsAllImages() const { return profileImage(4).size() == 2048; }

    // Where a file of the data folder may be once the program has run: in place, or under its
    // own path in an entry of "Set aside" or of "History".
    std::vector<fs::path> placesOf(const fs::path& file) const {
        std::vector<fs::path> places{programData() / file};
        for (const char* keeper : {"Set aside", "History"}) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(programData() / keeper, error)) {
                places.push_back(entry.path() / file);
            }
        }
        return places;
    }

    void runRow(const Damage& row);
};

void SavedFiles::runRow(const Damage& row) {
    fs::remove_all(programData());
    ASSERT_NO_FATAL_FAILURE(plant());
    const fs::path damaged = programData() / row.file;
    if (row.damage != nullptr) {
        row.damage(damaged);
    }
    const std::map<fs::path, Kept> before = filesBelow(programData());
    if (row.unreadable) {
        fs::permissions(damaged, fs::perms::none);
    }
    giveTo(config(), ownerOf(row));
    const auto mouse = startRowMouse(row);
    ASSERT_TRUE(mouse) << mouseLog() << (asNobody(row) ? "(run as nobody with setpriv)" : "");

    const std::string first = row.name + std::string("-first");
    auto program = startRowProgram(row, first);
    ASSERT_TRUE(program) << readWholeFile(log(first));
    // The box's text cannot be read from outside; what it names shows in "Set aside" below,
    // and in its screenshot.
    const std::string box = popup();
    ASSERT_FALSE(box.empty()) << readWholeFile(log(first));
    EXPECT_EQ(titleOf(box), "VARNE QZ");
    shoot(row.name, box);
    ASSERT_TRUE(enterIn(box));
    ASSERT_TRUE(apply([&] { return holdsAllImages(); })) << mouseLog();
    EXPECT_EQ(program->stop(), 0);

    const std::string second = row.name + std::string("-second");
    program = startRowProgram(row, second);
    ASSERT_TRUE(program) << readWholeFile(log(second));
    // The box comes right after the window's first frame, when there is one.
    EXPECT_EQ(popup(2s), "");
    EXPECT_EQ(program->stop(), 0);

    // The damaged file, and nothing else, is set aside as it was, under its own path in the
    // folder of the first start. A file that is not there is nothing to set aside.
    const std::map<fs::path, Kept> setAside = filesBelow(programData() / "Set aside");
    const auto damagedBefore = before.find(row.file);
    if (damagedBefore == before.end()) {
        EXPECT_TRUE(setAside.empty());
    } else {
        ASSERT_EQ(setAside.size(), 1u);
        const auto& [where, content] = *setAside.begin();
        EXPECT_EQ(where.lexically_relative(*where.begin()), row.file);
        EXPECT_TRUE(content == damagedBefore->second) << where << " is not the damaged file";
    }
    for (const auto& [file, content] : before) {
        const std::vector<fs::path> places = placesOf(file);
        EXPECT_TRUE(std::any_of(places.begin(), places.end(),
                                [&](const fs::path& place) { return keptAt(place) == content; }))
            << file << " is lost";
    }
    const ProgramResult listed =
        runProgram("XDG_CONFIG_HOME='" + config().string() + "' " + VARNEQZ_CLI + " macro list",
                   files_.path());
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    for (const std::string& macro : row.macros) {
        EXPECT_NE(listed.out.find("\"name\": \"" + macro + "\""), std::string::npos)
            << macro << " is not in the library\n"
            << listed.out;
    }
}

TEST_F(SavedFiles, AFileThatCannotBeReadIsSetAsideToldOnceAndNeverLost) {
    ASSERT_TRUE(display_.started());
    for (const Damage& row : kDamages) {
        SCOPED_TRACE(row.name);
        runRow(row);
    }
}

}  // namespace
}  // namespace varneqz

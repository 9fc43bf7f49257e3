// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "macro/macro_file.h"
#include "macro/macro_library.h"
#include "profile/text.h"
#include "tests/base/file_layer_fakes.h"
#include "tests/macro/macro_test_support.h"
#include "tests/macro/recording_owner.h"
#include "tests/support/temp_folder.h"

namespace varneqz {
namespace {

namespace fs = std::filesystem;

// The layer KilledFiles works through, made before the files that use it.
struct KilledLayer {
    // A base class rather than a member: C++ builds bases in the order they are declared and
    // members only after all bases, so a FaultyLayer member of KilledFiles would not exist yet
    // when DiskFileOperations is handed a reference to it.
    explicit KilledLayer(int failAt) : layer(failAt, FaultyLayer::Mode::kKilled) {}
    FaultyLayer layer;
};

// Stops working at step `failAt` (1 = the first) and stays stopped, as if the program were
// killed there: that step and every later one change nothing. Each call that changes the
// folder is a step, down to those inside writing one file atomically (creating the temporary
// file, writing, syncing and closing it, the rename, syncing the folder).
class KilledFiles : private KilledLayer, public DiskFileOperations {
public:
    // Here layer is the member inherited from KilledLayer. The base order in the class head
    // matters: with the two swapped, DiskFileOperations would receive a reference to an object not
    // yet constructed.
    explicit KilledFiles(int failAt) : KilledLayer(failAt), DiskFileOperations(layer) {}

    // The step is taken before the disk is touched, and && skips the real call once step()
    // refuses. The caller then sees the same false as from a folder that could not be made.
    bool createFolder(const fs::path& folder) override {
        return layer.step() && DiskFileOperations::createFolder(folder);
    }
    bool removeFile(const fs::path& file) override {
        return layer.step() && DiskFileOperations::removeFile(file);
    }
    // Listing changes nothing on disk but still counts as a step, so a kill can also land between
    // reading the folder and acting on what was found. A stopped run reports nullopt, not an empty
    // folder.
    std::optional<std::vector<std::string>> listFolder(const fs::path& folder) override {
        if (!layer.step()) {
            return std::nullopt;
        }
        return DiskFileOperations::listFolder(folder);
    }

    // Tells the kill loop whether step failAt was reached at all. False means the save had fewer
    // steps than that and ran to its end undisturbed.
    bool killed() const { return layer.stopped(); }
};

// Folds byte by byte, so a letter that takes several UTF-8 bytes is not folded as one character;
// the names compared here need ASCII letters only. The lambda takes unsigned char because
// std::tolower is undefined for negative char values.
std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A folder that ignores letter case in names, as some file systems do.
class CaseFoldingFiles : public DiskFileOperations {
public:
    // Only the last component is folded; the parents must match exactly. The exists check keeps
    // two spellings apart while neither is on disk: Jump.macro and jump.macro become the same file
    // only once one of them has been written.
    bool sameFile(const fs::path& a, const fs::path& b) override {
        return a.parent_path() == b.parent_path() &&
               folded(a.filename().string()) == folded(b.filename().string()) && exists(a);
    }

private:
    // Searches the listing instead of asking the file system, because the disk under the test may
    // tell case apart: with Jump.macro present, jump.macro must count as existing too. A folder
    // that cannot be listed counts as empty.
    bool exists(const fs::path& file) {
        for (const std::string& name :
             listFolder(file.parent_path()).value_or(std::vector<std::string>{})) {
            if (folded(name) == folded(file.filename().string())) {
                return true;
            }
        }
        return false;
    }
};

// The temporary stream closes the file at the end of the statement, so the content can be read by
// the next one. Parent folders are not made and a failure is not reported; callers create the
// folder first.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Binary mode and an explicit length keep zero bytes and line ends as given. As with writeText,
// the file is closed when the statement ends and the folder must already exist.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Writes the entries exactly as given, without asking whether the files exist, so a test can list
// missing files, foreign paths or names that are no file.
void writeList(const fs::path& folder, const std::vector<std::u16string>& entries) {
    DataStream index = DataStream::ForWriting();
    writeMacroList(entries, index);
    writeBytes(folder / "macroList.dat", bytesOf(index));
}

// Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and so cannot stand in a function
// that returns one. A list that cannot be read comes back empty, and the caller's comparison then
// fails as well.
std::vector<std::u16string> listEntries(const fs::path& folder) {
    DataStream index;
    EXPECT_TRUE(index.LoadFile(folder / "macroList.dat"));
    return readMacroList(index).value_or(std::vector<std::u16string>{});
}

// Copies the macros themselves, not the pointers, so the result outlives the library and stays
// valid while macros are being removed from it.
std::vector<CMacro> copies(const MacroLibrary& library) {
    std::vector<CMacro> macros;
    for (const auto& macro : library.macros()) {
        macros.push_back(*macro);
    }
    return macros;
}

// Uses a fresh library each time, so what comes back can only have come from the folder and not
// from the state of the library that saved it.
std::vector<CMacro> load(const fs::path& folder, FileOperations* files = nullptr) {
    MacroLibrary library(nullptr, files);
    library.setFolder(folder);
    library.LoadMacroLibrary();
    return copies(library);
}

// Saves `macros` into `folder` with `files` as a run of the program would: it loads the folder,
// the user replaces its macros with `macros`, and it saves. The macros come back as the save
// left them.
bool save(const fs::path& folder, std::vector<CMacro>& macros, FileOperations* files = nullptr,
          RecordingOwner* owner = nullptr) {
    MacroLibrary library(owner, files);
    library.setFolder(folder);
    // Loading comes first because a save removes only files whose macros this library loaded or
    // wrote. Without it, the file of a macro that was dropped would stay behind.
    library.LoadMacroLibrary();
    // Walks a copy, since RemoveMacro changes the list that library.macros() refers to.
    for (const CMacro& loaded : copies(library)) {
        library.RemoveMacro(loaded.id);
    }
    for (const CMacro& macro : macros) {
        // SelectMacro makes the macro current; the assignment after it then replaces the whole
        // macro, events included, which selecting by identifier and name alone would not bring
        // along.
        library.SelectMacro(macro.id, macro.name);
        *library.currentMacro() = macro;
    }
    // Loading and selecting may repaint too, so the count starts again here and holds only what
    // the save itself caused.
    if (owner != nullptr) {
        owner->repaints = 0;
    }
    const bool saved = library.SaveMacroLibrary();
    // Taken back even when the save failed. Names may differ from those passed in, as a clash
    // appends a 1, so callers that need the input keep their own copy.
    macros = copies(library);
    return saved;
}

class MacroStoreTest : public ::testing::Test {
protected:
    // Nothing creates this folder in advance. A test either makes it or relies on the save to
    // create it along with its parents.
    fs::path folder() const { return root_.path() / "Haldor" / "VARNE QZ" / "Macros"; }
    // Sorted because directory_iterator promises no order. The order is by bytes, so upper-case
    // names come before lower-case ones, as in Jump.macro, macroList.dat, notes.txt. Subfolders
    // are named but not entered.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder root_;
};

TEST_F(MacroStoreTest, SaveAndLoadRoundTrip) {
    std::vector<CMacro> macros{sampleMacro(16, u"Jump"), sampleMacro(17, u"Dash ✓"),
                               sampleMacro(40, u"Empty")};
    // A macro without events must still get a file and a list entry, and must come back with no
    // events.
    macros[2].events.clear();
    const std::vector<CMacro> original = macros;
    ASSERT_TRUE(save(folder(), macros));
    EXPECT_EQ(macros, original);

    EXPECT_EQ(load(folder()), original);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Dash ✓.macro", "Empty.macro", "Jump.macro",
                                                   "macroList.dat"}));
    // The list keeps the order of the library, Jump before Dash, while the folder check above is
    // sorted by name. It holds full paths, which is why loading from a moved folder has a test of
    // its own.
    EXPECT_EQ(listEntries(folder()),
              (std::vector<std::u16string>{Utf16FromUtf8((folder() / "Jump.macro").string()),
                                           Utf16FromUtf8((folder() / "Dash ✓.macro").string()),
                                           Utf16FromUtf8((folder() / "Empty.macro").string())}));
}

// A save removes only the .macro files whose macros the library loaded or wrote: a file it
// could not read, or one of someone else's, stays with its bytes and keeps its name.
TEST_F(MacroStoreTest, SavingRemovesOnlyTheLibrarysOwnFiles) {
    fs::create_directories(folder() / "sub");
    writeText(folder() / "stale.macro", "old");
    writeText(folder() / "notes.txt", "mine");
    writeText(folder() / "Jump.macro.bak", "mine too");
    writeText(folder() / "sub" / "inner.macro", "inside");
    // There is no list yet, so the load tries stale.macro and cannot read it. That file keeps its
    // name, and the new macro called stale has to give way: both its name and its file become
    // stale1.
    std::vector<CMacro> macros{sampleMacro(16, u"Jump"), sampleMacro(17, u"stale")};
    ASSERT_TRUE(save(folder(), macros));
    EXPECT_EQ(macros[1].name, u"stale1");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"Jump.macro", "Jump.macro.bak", "macroList.dat",
                                        "notes.txt", "stale.macro", "stale1.macro", "sub"}));
    EXPECT_TRUE(fs::exists(folder() / "sub" / "inner.macro"));

    std::vector<CMacro> none;
    // Saving an empty library still leaves a list. Jump.macro and stale1.macro go because this run
    // loaded them; stale.macro was not in the list, so this run does not own it.
    ASSERT_TRUE(save(folder(), none));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Jump.macro.bak", "macroList.dat", "notes.txt",
                                                   "stale.macro", "sub"}));
    std::ifstream stale(folder() / "stale.macro");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stale), {}), "old");
    // An empty list is a usable list, so the load does not fall back to taking the folder's .macro
    // files.
    EXPECT_TRUE(load(folder()).empty());
}

// A save removes every temporary file in the folder whose writer has ended, also those of
// files this save does not write; one whose writer still runs stays.
TEST_F(MacroStoreTest, SavingRemovesWhatKilledSavesLeftInTheFolder) {
    // The temporary names carry the process identifier of their writer after .tmp, and that is how
    // a leftover is told from a file still being written. One identifier belongs to a process that
    // has ended, the other to this test.
    const std::string ended = std::to_string(finishedProcessId());
    const std::string running = std::to_string(::getpid());
    fs::create_directories(folder());
    // The first three names cover a macro this library does not have, a passing name and the list
    // itself. The last belongs to the very file this save writes, yet it must stay because its
    // writer is alive.
    for (const std::string& left :
         {"Gone.macro.tmp" + ended + "-3", "Jump.pending1.macro.tmp" + ended + "-4",
          "macroList.dat.tmp" + ended + "-5", "Jump.macro.tmp" + running + "-6"}) {
        writeText(folder() / left, "left");
    }
    std::vector<CMacro> macros{sampleMacro(16, u"Jump")};
    ASSERT_TRUE(save(folder(), macros));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Jump.macro", "Jump.macro.tmp" + running + "-6",
                                                   "macroList.dat"}));
}

TEST_F(MacroStoreTest, ClashingFileNamesGetOneAppended) {
    // The saved names and the files are both in list order. They are kept apart because a macro
    // name may hold characters that its file name cannot.
    struct Case {
        const char* what;
        bool foldsCase;
        std::vector<std::u16string> names;
        std::vector<std::u16string> saved;
        std::vector<std::string> files;
    };
    // In the case of equal names the first A keeps its name and the second becomes A1. The third
    // was A1 from the start, finds that taken and becomes A11. With a/b and a_b both files would
    // be a_b.macro, so only the second macro is renamed; a/b keeps its slash in the macro's name.
    const Case cases[] = {
        {"Jump and jump, case-sensitive",
         false,
         {u"Jump", u"jump"},
         {u"Jump", u"jump"},
         {"Jump.macro", "jump.macro"}},
        {"Jump and jump, case ignored",
         true,
         {u"Jump", u"jump"},
         {u"Jump", u"jump1"},
         {"Jump.macro", "jump1.macro"}},
        {"equal names",
         false,
         {u"A", u"A", u"A1"},
         {u"A", u"A1", u"A11"},
         {"A.macro", "A1.macro", "A11.macro"}},
        {"names that only clash as files",
         false,
         {u"a/b", u"a_b"},
         {u"a/b", u"a_b1"},
         {"a_b.macro", "a_b1.macro"}},
    };
    for (const Case& c : cases) {
        TempFolder scratch;
        const fs::path macroFolder = scratch.path() / "Macros";
        std::vector<CMacro> macros;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            macros.push_back(sampleMacro(static_cast<std::int32_t>(16 + i), c.names[i]));
        }
        CaseFoldingFiles folding;
        RecordingOwner owner;
        ASSERT_TRUE(save(macroFolder, macros, c.foldsCase ? &folding : nullptr, &owner)) << c.what;
        std::vector<std::u16string> names;
        for (const CMacro& macro : macros) {
            names.push_back(macro.name);
        }
        EXPECT_EQ(names, c.saved) << c.what;
        std::vector<std::string> files;
        // Reads the names through the list instead of the folder to check their order as well. An
        // entry without a usable file name shows up as a question mark and fails the comparison.
        for (const std::u16string& entry : listEntries(macroFolder)) {
            files.push_back(macroListEntryFileName(entry).value_or("?"));
        }
        EXPECT_EQ(files, c.files) << c.what;
        EXPECT_EQ(load(macroFolder), macros) << c.what;
        // The owner must be told when a name on screen has changed, and left alone when the save
        // kept all names.
        EXPECT_EQ(owner.repaints > 0, c.names != c.saved) << c.what;
    }
}

TEST_F(MacroStoreTest, HostileNamesStayInsideTheFolderAndComeBackExactly) {
    // The explicit length of 7 keeps the text after the embedded zero, where the plain constructor
    // would stop. The 400 characters exceed the 255 bytes that common file systems allow for a
    // name, and the lone surrogate has no valid UTF-8 form, so the exact names cannot be recovered
    // from the file names.
    const std::vector<std::u16string> names{u"../../escape",
                                            u"..",
                                            u".",
                                            u"",
                                            u"a/b",
                                            u"C:\\evil\\x",
                                            u"tab\there",
                                            std::u16string(u"nul\0cut", 7),
                                            u"\u00e9t\u00e9",
                                            std::u16string(400, u'x'),
                                            u"\xD800 lone surrogate"};
    std::vector<CMacro> macros;
    for (std::size_t i = 0; i < names.size(); ++i) {
        macros.push_back(sampleMacro(static_cast<std::int32_t>(16 + i), names[i]));
    }
    const std::vector<CMacro> original = macros;
    ASSERT_TRUE(save(folder(), macros));

    EXPECT_EQ(macros, original);
    EXPECT_EQ(load(folder()), original);
    // One file for each of the 11 names plus macroList.dat makes 12 entries. Fewer would mean that
    // two names had ended up sharing a file.
    EXPECT_EQ(entries().size(), names.size() + 1);
    // Nothing appeared beside or above the folder.
    for (const fs::path& outside :
         {root_.path(), root_.path() / "Haldor", folder().parent_path()}) {
        // Each of the three outer folders may hold just the next folder on the way down; a second
        // entry would be a file that had escaped.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator{}), 1)
            << outside;
    }
}

TEST_F(MacroStoreTest, LoadingSkipsEntriesThatCannotBeLoaded) {
    TempFolder elsewhere;
    fs::create_directories(folder());
    writeBytes(folder() / "A.macro", macroBytes(sampleMacro(16, u"A")));
    writeBytes(folder() / "B.macro", macroBytes(sampleMacro(17, u"B")));
    std::vector<std::uint8_t> cut = macroBytes(sampleMacro(18, u"Cut"));
    // One byte short is enough for the file to be reported as truncated, and no part of its macro
    // may reach the library.
    cut.resize(cut.size() - 1);
    writeBytes(folder() / "Cut.macro", cut);
    writeBytes(elsewhere.path() / "Outside.macro", macroBytes(sampleMacro(19, u"Outside")));
    const std::u16string outside = Utf16FromUtf8((elsewhere.path() / "Outside.macro").string());
    // Only the last component of an entry counts, whichever kind of slash comes before it, and it
    // is looked up in the library's own folder. So the Windows path finds A.macro here, while
    // Outside.macro is missing although the full path leads to a real file.
    writeList(folder(), {u"C:\\Users\\x\\AppData\\Roaming\\Haldor\\VARNE QZ\\Macros\\A.macro",
                         u"Missing.macro", u"/moved/away/Cut.macro", outside, u"/x/..",
                         Utf16FromUtf8((folder() / "B.macro").string())});

    MacroLibrary library;
    library.setFolder(folder());
    const LoadedMacros result = library.LoadMacroLibrary();

    EXPECT_EQ(copies(library), (std::vector<CMacro>{sampleMacro(16, u"A"), sampleMacro(17, u"B")}));
    // A file that is there but unreadable is reported by its path in the folder, whereas a missing
    // one is reported by its list entry, word for word. The two stay separate because only the
    // first can be set aside.
    EXPECT_EQ(result.unread, (std::vector<UnreadFile>{{folder() / "Cut.macro", "truncated"}}));
    EXPECT_EQ(result.missing, (std::vector<std::u16string>{u"Missing.macro", outside, u"/x/.."}));
    // The list itself could be read, so the folder's files were not taken in its place, even
    // though half of its entries failed.
    EXPECT_FALSE(result.adopted);
    EXPECT_TRUE(result.damaged());
}

// Without a list that can be read, the folder's .macro files are the library, in the order of
// their names; a file a killed save left under a passing name is none of them.
TEST_F(MacroStoreTest, WithoutAUsableListTheFoldersMacrosAreTaken) {
    MacroLibrary empty;
    empty.setFolder(folder());
    // The folder does not exist yet. That is an ordinary first start, not damage, so the user must
    // see no warning.
    const LoadedMacros firstStart = empty.LoadMacroLibrary();
    EXPECT_FALSE(firstStart.damaged());
    EXPECT_TRUE(empty.macros().empty());

    struct Case {
        const char* name;
        // The bytes of macroList.dat; null: there is none.
        const char* listHex;
        std::vector<UnreadFile> unread;
    };
    const fs::path list = folder() / "macroList.dat";
    // A list is used whole or not at all: in each damaged case both macros come from the folder,
    // and nothing from the part that could still be read is used. Having no list at all also
    // adopts the folder, but reports no unread file.
    const Case cases[] = {
        {"no list", nullptr, {}},
        {"empty list", "", {{list, "damaged"}}},
        {"cut in the count", "02 00", {{list, "damaged"}}},
        {"cut in an entry", "02 00 00 00 01 00 00 00 41 00", {{list, "damaged"}}},
        {"huge count", "FF FF FF 7F", {{list, "damaged"}}},
        {"negative count", "FF FF FF FF", {{list, "damaged"}}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        // B is written before A so that the expected order, A then B, does not match the order in
        // which the files were made.
        writeBytes(folder() / "B.macro", macroBytes(sampleMacro(17, u"B")));
        writeBytes(folder() / "A.macro", macroBytes(sampleMacro(16, u"A")));
        // The text is no macro, so if the load tried this file it would appear among the unread
        // ones and fail the check on c.unread.
        writeText(folder() / "B.pending1.macro", "left by a killed save");
        if (c.listHex != nullptr) {
            writeBytes(list, fromHex(c.listHex));
        }
        MacroLibrary library;
        library.setFolder(folder());
        const LoadedMacros result = library.LoadMacroLibrary();
        EXPECT_EQ(copies(library),
                  (std::vector<CMacro>{sampleMacro(16, u"A"), sampleMacro(17, u"B")}))
            << c.name;
        EXPECT_TRUE(result.adopted) << c.name;
        EXPECT_EQ(result.unread, c.unread) << c.name;
    }
}

// Without a list, a .macro entry that is no file (a link that leads nowhere, a FIFO) is the
// user's all the same: it is named, and can be set aside, rather than passed over.
TEST_F(MacroStoreTest, WithoutAListEntriesThatAreNoFilesAreNamed) {
    fs::create_directories(folder());
    writeBytes(folder() / "A.macro", macroBytes(sampleMacro(16, u"A")));
    fs::create_symlink(folder() / "gone", folder() / "Link.macro");
    // Opening a FIFO for reading normally waits until someone opens it for writing. The load has
    // to look at the type first, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder() / "Pipe.macro").c_str(), 0600), 0);
    // A folder is neither loaded nor named, even with the .macro ending: it appears in no
    // expectation below.
    fs::create_directories(folder() / "Folder.macro");
    MacroLibrary library;
    library.setFolder(folder());
    const LoadedMacros result = library.LoadMacroLibrary();
    EXPECT_EQ(copies(library), (std::vector<CMacro>{sampleMacro(16, u"A")}));
    EXPECT_EQ(result.unread, (std::vector<UnreadFile>{
                                 {folder() / "Link.macro", "a link to a file that is not there"},
                                 {folder() / "Pipe.macro", "not a regular file"}}));
    const fs::path aside = root_.path() / "aside";
    // A fixed point in time keeps the test independent of the clock.
    const SetAsideFolder setAside(aside, std::chrono::system_clock::time_point{});
    for (const SetAsideFile& moved : library.SetAside(result.unread, setAside)) {
        ASSERT_TRUE(moved.movedTo.has_value()) << moved.unread.file;
        // symlink_status looks at the link itself. A plain fs::exists would follow Link.macro to
        // its absent target and report the moved link as gone.
        EXPECT_TRUE(fs::exists(fs::symlink_status(*moved.movedTo))) << *moved.movedTo;
    }
}

TEST_F(MacroStoreTest, AMovedLibraryLoads) {
    std::vector<CMacro> macros{sampleMacro(16, u"Jump"), sampleMacro(17, u"Dash")};
    ASSERT_TRUE(save(folder(), macros));
    const fs::path moved = root_.path() / "elsewhere";
    // The list still names the old folder, which no longer exists after the rename. Loading
    // succeeds because just the file name of each entry is used.
    fs::rename(folder(), moved);
    EXPECT_EQ(load(moved), macros);
}

TEST_F(MacroStoreTest, LoadingClearsTheCurrentMacroAndAppends) {
    std::vector<CMacro> macros{sampleMacro(20, u"Saved")};
    ASSERT_TRUE(save(folder(), macros));
    RecordingOwner owner;
    MacroLibrary library(&owner);
    library.SelectMacro(16, u"Before");
    // Gives the current macro an event, so that its empty events after the load show that loading
    // cleared it.
    library.InsertEvent(kEventKey, 0x41, 0, 0, false);
    owner.repaints = 0;
    library.setFolder(folder());
    library.LoadMacroLibrary();
    // The macro selected before stays first, without its events, and the saved one is appended
    // after it. The whole load causes a single repaint.
    ASSERT_EQ(library.macros().size(), 2u);
    EXPECT_TRUE(library.macros()[0]->events.empty());
    EXPECT_EQ(*library.macros()[1], macros[0]);
    EXPECT_EQ(owner.repaints, 1);
}

TEST_F(MacroStoreTest, AFolderThatIsNotSetIsNotWritten) {
    MacroLibrary library;
    // The path is relative, so a save that went ahead would make the folder in the working
    // directory; the last check looks there.
    library.setFolder("abc");
    library.SelectMacro(16, u"A");
    EXPECT_FALSE(library.SaveMacroLibrary());
    EXPECT_FALSE(fs::exists("abc"));
}

// The old library: three macros and a file of the user's own.
std::vector<CMacro> oldLibrary() {
    std::vector<CMacro> macros{sampleMacro(16, u"Jump"), sampleMacro(17, u"Dash"),
                               sampleMacro(18, u"Keep")};
    return macros;
}

// The new library changes Jump, drops Dash, keeps Keep and adds Fire and a second "Keep".
std::vector<CMacro> newLibrary() {
    std::vector<CMacro> macros = oldLibrary();
    // Removing one event and then changing the first needs a sample macro with at least two
    // events. Jump keeps its name, so the save has to replace the content of an existing file.
    macros[0].events.pop_back();
    macros[0].events[0].delay = 999;
    // Dash is at index 1. The second Keep, added below with identifier 20, clashes with the first
    // and is saved as Keep1, so this vector is not yet what a load returns.
    macros.erase(macros.begin() + 1);
    macros.push_back(sampleMacro(19, u"Fire"));
    macros.push_back(sampleMacro(20, u"Keep"));
    return macros;
}

TEST_F(MacroStoreTest, AKillAtEveryStepOfASaveLeavesTheOldOrTheNewLibrary) {
    std::vector<CMacro> expectedNew = newLibrary();
    {
        TempFolder scratch;
        // The names are taken from a real save instead of being spelled out, so a load after a
        // kill can be compared with expectedNew macro by macro.
        ASSERT_TRUE(save(scratch.path(), expectedNew));  // the names the new library ends with
    }
    int oldSeen = 0;
    int newSeen = 0;
    // There is no upper bound because the number of steps is not known here. The loop ends with
    // the first k that the save does not reach.
    for (int k = 1;; ++k) {
        TempFolder scratch;
        const fs::path macroFolder = scratch.path() / "Macros";
        std::vector<CMacro> before = oldLibrary();
        ASSERT_TRUE(save(macroFolder, before));
        writeText(macroFolder / "notes.txt", "mine");

        KilledFiles files(k);
        std::vector<CMacro> after = newLibrary();
        const bool saved = save(macroFolder, after, &files);
        // Loads with ordinary file operations, as the next start of the program would after the
        // kill.
        const std::vector<CMacro> loaded = load(macroFolder);
        // With the old library still in place, the save must have reported failure. The other
        // branch leaves saved unchecked, because a kill after the new list is in place may or may
        // not be reported. A mixture of the two libraries matches neither and fails.
        if (loaded == before) {
            ++oldSeen;
            EXPECT_FALSE(saved) << "killed at step " << k;
        } else {
            ++newSeen;
            EXPECT_EQ(loaded, expectedNew) << "killed at step " << k;
        }
        EXPECT_TRUE(fs::exists(macroFolder / "notes.txt"));

        // The next save, uninterrupted, leaves a clean folder whatever the last one left.
        std::vector<CMacro> again = expectedNew;
        ASSERT_TRUE(save(macroFolder, again));
        // A kill after the new list was in place may leave a dropped macro's file, which no
        // later run loaded and so none removes; it keeps its bytes.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(macroFolder)) {
            const std::string name = entry.path().filename().string();
            // This happens when the kill lands after the new list replaced the old one but before
            // Dash.macro was removed. The file is accepted only with its old bytes and left out of
            // the comparison of names.
            if (name == "Dash.macro") {
                DataStream dash;
                ASSERT_TRUE(dash.LoadFile(entry.path()));
                EXPECT_EQ(bytesOf(dash), macroBytes(oldLibrary()[1])) << "killed at step " << k;
            } else {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Fire.macro", "Jump.macro", "Keep.macro",
                                                   "Keep1.macro", "macroList.dat", "notes.txt"}))
            << "killed at step " << k;
        EXPECT_EQ(load(macroFolder), expectedNew);

        if (!files.killed()) {
            EXPECT_TRUE(saved);
            break;
        }
    }
    // Kills must have landed on both sides of the moment the library changes over, and more than
    // once; otherwise the loop would have shown little.
    EXPECT_GT(oldSeen, 1);
    EXPECT_GT(newSeen, 1);
}

// A folder whose library did not load as listed, and what the same run's saves leave once
// the files that could not be read are set aside: nothing is lost, every macro that loaded
// keeps its file, and identifiers become usable.
TEST_F(MacroStoreTest, DamagedLibrariesLoseNoFilesAndGetUsableIdentifiers) {
    // Compares just names and identifiers, the two things that repairing a library may change.
    struct Loaded {
        std::u16string name;
        std::int32_t id;
        bool operator==(const Loaded&) const = default;
    };
    struct Case {
        const char* name;
        // The macros written to the folder, in list order; "Cut" is written one byte short,
        // "Pipe" is a FIFO and "Link" a link that leads nowhere.
        std::vector<std::pair<std::u16string, std::int32_t>> files;
        std::vector<std::u16string> list;
        // Overrides the list: these bytes are macroList.dat.
        const char* listHex;
        // Expected twice: right after the damaged load, and again after saving and loading anew,
        // which shows that repaired identifiers reach the files.
        std::vector<Loaded> loaded;
        bool damaged;
        std::vector<std::string> left;
        std::vector<std::string> setAside;
    };
    // Three macros with identifier 20 become 20, 21 and 22, the first keeping its own. 65552 is
    // out of range and gets 17, one above B's 16. 32768 is one too high, and since B already holds
    // 32767 nothing is left above it, so A gets 16. A missing file counts as damage but leaves
    // nothing to set aside.
    const Case cases[] = {
        {"corrupt list",
         {{u"A", 16}, {u"B", 17}},
         {},
         "02 00 00 00 01 00",
         {{u"A", 16}, {u"B", 17}, {u"Stray", 30}},
         true,
         {"A.macro", "B.macro", "Stray.macro", "macroList.dat"},
         {"macroList.dat"}},
        {"missing file",
         {{u"A", 16}},
         {u"A.macro", u"Missing.macro"},
         nullptr,
         {{u"A", 16}},
         true,
         {"A.macro", "Stray.macro", "macroList.dat"},
         {}},
        {"truncated file",
         {{u"A", 16}, {u"Cut", 17}},
         {u"A.macro", u"Cut.macro"},
         nullptr,
         {{u"A", 16}},
         true,
         {"A.macro", "Stray.macro", "macroList.dat"},
         {"Cut.macro"}},
        {"fifo and dangling link",
         {{u"A", 16}, {u"Pipe", 17}, {u"Link", 18}},
         {u"A.macro", u"Pipe.macro", u"Link.macro"},
         nullptr,
         {{u"A", 16}},
         true,
         {"A.macro", "Stray.macro", "macroList.dat"},
         {"Link.macro", "Pipe.macro"}},
        {"duplicate ids",
         {{u"A", 20}, {u"B", 20}, {u"C", 20}},
         {u"A.macro", u"B.macro", u"C.macro"},
         nullptr,
         {{u"A", 20}, {u"B", 21}, {u"C", 22}},
         false,
         {"A.macro", "B.macro", "C.macro", "Stray.macro", "macroList.dat"},
         {}},
        // A later macro keeps its own usable identifier; the bad one gets one above it.
        {"id 5",
         {{u"A", 5}, {u"B", 17}},
         {u"A.macro", u"B.macro"},
         nullptr,
         {{u"A", 18}, {u"B", 17}},
         false,
         {"A.macro", "B.macro", "Stray.macro", "macroList.dat"},
         {}},
        {"id 65552",
         {{u"A", 65552}, {u"B", 16}},
         {u"A.macro", u"B.macro"},
         nullptr,
         {{u"A", 17}, {u"B", 16}},
         false,
         {"A.macro", "B.macro", "Stray.macro", "macroList.dat"},
         {}},
        {"id 32768 and 32767",
         {{u"A", 32768}, {u"B", 32767}},
         {u"A.macro", u"B.macro"},
         nullptr,
         {{u"A", 16}, {u"B", 32767}},
         false,
         {"A.macro", "B.macro", "Stray.macro", "macroList.dat"},
         {}},
    };
    const fs::path aside = root_.path() / "aside";
    for (const Case& c : cases) {
        // Both folders start afresh for each case; files moved aside by an earlier case would
        // otherwise be counted again, as all cases use the same time.
        fs::remove_all(folder());
        fs::remove_all(aside);
        fs::create_directories(folder());
        for (const auto& [name, id] : c.files) {
            const fs::path file = folder() / (Utf8FromUtf16(name) + ".macro");
            std::vector<std::uint8_t> bytes = macroBytes(sampleMacro(id, name));
            if (name == u"Cut") {
                bytes.pop_back();
            }
            if (name == u"Pipe") {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            } else if (name == u"Link") {
                fs::create_symlink(folder() / "gone", file);
            } else {
                writeBytes(file, bytes);
            }
        }
        // Written in each case but listed in none. It loads only when the corrupt list makes the
        // load take the folder's files; otherwise it has to survive the saves untouched.
        writeBytes(folder() / "Stray.macro", macroBytes(sampleMacro(30, u"Stray")));
        if (c.listHex != nullptr) {
            writeBytes(folder() / "macroList.dat", fromHex(c.listHex));
        } else {
            writeList(folder(), c.list);
        }

        MacroLibrary library;
        library.setFolder(folder());
        const LoadedMacros result = library.LoadMacroLibrary();
        std::vector<Loaded> loaded;
        for (const auto& macro : library.macros()) {
            loaded.push_back({macro->name, macro->id});
        }
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(result.damaged(), c.damaged) << c.name;
        const std::chrono::system_clock::time_point now{};
        const SetAsideFolder setAside(aside, now);
        // Comes before the save, because a list that could not be read stops saving until it has
        // been moved away.
        for (const SetAsideFile& moved : library.SetAside(result.unread, setAside)) {
            EXPECT_TRUE(moved.movedTo.has_value()) << c.name;
        }

        ASSERT_TRUE(library.SaveMacroLibrary()) << c.name;
        // The second save must recognise the files of the first as the library's own. If it took
        // them for someone else's, A would clash with A.macro and be renamed to A1.
        ASSERT_TRUE(library.SaveMacroLibrary()) << c.name;
        EXPECT_EQ(entries(), c.left) << c.name;
        std::vector<std::string> movedNames;
        std::error_code error;
        // The error code form does not throw when nothing was set aside and the folder was not
        // made. The loop then does not run, and movedNames stays empty as expected.
        for (fs::directory_iterator entry(setAside.folder(), error), end; !error && entry != end;
             entry.increment(error)) {
            movedNames.push_back(entry->path().filename().string());
        }
        std::sort(movedNames.begin(), movedNames.end());
        EXPECT_EQ(movedNames, c.setAside) << c.name;
        std::vector<Loaded> reloaded;
        for (const CMacro& macro : load(folder())) {
            reloaded.push_back({macro.name, macro.id});
        }
        EXPECT_EQ(reloaded, c.loaded) << c.name;
    }
}

// A file that could not be read and was not set aside is never replaced: a new macro of its
// name takes another file, and a list that could not be read stops the save.
TEST_F(MacroStoreTest, WhatCouldNotBeReadIsNeverReplaced) {
    fs::create_directories(folder());
    std::vector<std::uint8_t> cut = macroBytes(sampleMacro(16, u"A"));
    cut.pop_back();
    writeBytes(folder() / "A.macro", cut);
    writeList(folder(), {u"A.macro"});
    MacroLibrary library;
    library.setFolder(folder());
    library.LoadMacroLibrary();
    // The unread A is not in the library, so this makes a new macro with the same name and
    // identifier. Only the file name clashes, and the new macro is the one that moves.
    library.SelectMacro(16, u"A");
    ASSERT_TRUE(library.SaveMacroLibrary());
    EXPECT_EQ(library.macros()[0]->name, u"A1");
    EXPECT_EQ(entries(), (std::vector<std::string>{"A.macro", "A1.macro", "macroList.dat"}));
    DataStream content;
    ASSERT_TRUE(content.LoadFile(folder() / "A.macro"));
    EXPECT_EQ(bytesOf(content), cut);

    writeBytes(folder() / "macroList.dat", fromHex("05 00"));
    MacroLibrary damagedList;
    damagedList.setFolder(folder());
    damagedList.LoadMacroLibrary();
    damagedList.SelectMacro(40, u"New");
    std::string why;
    // With the list unreadable, saving has to stop altogether: a new list would overwrite bytes
    // the user may still want to rescue. The checks below also require that no New.macro is left
    // from the refused save.
    EXPECT_FALSE(damagedList.SaveMacroLibrary(&why));
    EXPECT_EQ(why, "macroList.dat could not be read and stays as it is until it is set aside");
    ASSERT_TRUE(content.LoadFile(folder() / "macroList.dat"));
    EXPECT_EQ(bytesOf(content), fromHex("05 00"));
    EXPECT_FALSE(fs::exists(folder() / "New.macro"));
}

// A save that fails on the way (a full disk) removes the files it made, passing ones too, and
// leaves the old library as it was.
TEST_F(MacroStoreTest, AFailedSaveLeavesNoFileOfItsOwn) {
    for (int k = 1;; ++k) {
        TempFolder scratch;
        const fs::path macroFolder = scratch.path() / "Macros";
        std::vector<CMacro> before = oldLibrary();
        ASSERT_TRUE(save(macroFolder, before));
        std::vector<std::string> oldNames;
        for (const auto& entry : fs::directory_iterator(macroFolder)) {
            oldNames.push_back(entry.path().filename().string());
        }
        std::sort(oldNames.begin(), oldNames.end());

        // Unlike a kill, only step k fails and later steps work again, so the save has the chance
        // to remove what it made.
        FaultyLayer layer(k, FaultyLayer::Mode::kFailsOnce);
        DiskFileOperations files(layer);
        std::vector<CMacro> after = newLibrary();
        // Ends at the first k whose save succeeds. That need not lie beyond the last step, because
        // a failed folder sync after the list is in place does not fail the save.
        if (save(macroFolder, after, &files)) {
            break;
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(macroFolder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, oldNames) << "failed at step " << k;
        EXPECT_EQ(load(macroFolder), before) << "failed at step " << k;
    }
}

// A save of one new macro into an empty folder writes Jump.macro (steps 1 to 6: create,
// write, sync, close, rename, sync the folder), then macroList.dat (7 to 12). A failure names
// the file and the system's reason; once the list is in place the save stands.
TEST(MacroFolderSave, AFailedSaveSaysWhichFileAndWhy) {
    struct Case {
        const char* name;
        int failAt;
        int error;
        std::string why;  // empty: saved
        std::vector<std::string> entries;
    };
    // Steps 1 to 6 belong to Jump.macro, so 8 is the list's write and 11 its rename. The same
    // folder sync failure counts differently: at step 6 no list names the macro yet, so the save
    // fails and its file is removed; at step 12 the list is in place, and undoing would destroy a
    // finished save.
    const Case cases[] = {
        {"the macro file may not be made", 1, EACCES, "Jump.macro: Permission denied", {}},
        {"the macro file meets a full disk", 2, ENOSPC, "Jump.macro: No space left on device", {}},
        {"the macro file's folder sync fails",
         6,
         EIO,
         "Jump.macro: the new content is written but may not survive a power cut "
         "(Input/output error)",
         {}},
        {"the list's write is over quota", 8, EDQUOT, "macroList.dat: Disk quota exceeded", {}},
        {"the list's rename crosses file systems",
         11,
         EXDEV,
         "macroList.dat: Invalid cross-device link",
         {}},
        {"the list's folder sync fails after the list is in place",
         12,
         EIO,
         "",
         {"Jump.macro", "macroList.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        const fs::path folder = scratch.path() / "Macros";
        FaultyLayer layer(c.failAt, FaultyLayer::Mode::kFailsOnce, c.error);
        DiskFileOperations files(layer);
        CMacro macro = sampleMacro(16, u"Jump");
        bool renamed = false;
        // Starts empty, as for a library that has neither loaded nor written a file.
        LibraryFiles own;
        std::string why;
        EXPECT_EQ(WriteMacroFolder(folder, {&macro}, files, renamed, own, &why), c.why.empty())
            << c.failAt;
        EXPECT_EQ(why, c.why) << c.failAt;
        std::vector<std::string> entries;
        // directory_iterator throws if the folder is absent, so even a failure at step 1 must
        // leave the folder itself in place. Making it is not one of the counted steps here.
        for (const auto& entry : fs::directory_iterator(folder)) {
            entries.push_back(entry.path().filename().string());
        }
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.entries) << c.failAt;
    }
}

TEST(MacroLoadProblems, OneLineForEachThingThatDidNotLoad) {
    LoadedMacros clean;
    EXPECT_EQ(LoadProblemsText(clean, "/m"), "");

    LoadedMacros damaged;
    damaged.unread = {{"/m/macroList.dat", "damaged"}, {"/m/Cut.macro", "truncated"}};
    damaged.missing = {u"/m/Gone.macro", u".."};
    // Adds the closing line about the folder's macros. The lines come in a fixed order: unread
    // files, then missing entries, then this one. Missing entries are quoted as listed and stand
    // under the path of the list, since it is the list that names them.
    damaged.adopted = true;
    EXPECT_EQ(LoadProblemsText(damaged, "/m"),
              "/m/macroList.dat: damaged\n"
              "/m/Cut.macro: truncated\n"
              "/m/macroList.dat: lists \"/m/Gone.macro\", which is not there\n"
              "/m/macroList.dat: lists \"..\", which is not there\n"
              "/m/macroList.dat: could not be used; the folder's macros were taken in the order "
              "of their file names\n");
}

}  // namespace
}  // namespace varneqz

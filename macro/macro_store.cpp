// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_store.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "macro/list_rules.h"
#include "macro/macro_file.h"
#include "profile/profile_values.h"
#include "profile/text.h"

namespace varneqz {

namespace {

constexpr std::string_view kPassingMark = ".pending";

bool sameBytes(const DataStream& a, const DataStream& b) {
    return a.length() == b.length() &&
           (a.length() == 0 ||
            std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.length())) == 0);
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "Jump.pending2.macro" -> "Jump.macro": a passing name is where a save keeps a macro's new
// content until its list is in place, then its own name gets the content. Only a save makes
// such names, so one that a killed save left may always go. None for any other name.
std::optional<std::string> ownNameOfPassing(const std::string& name) {
    if (!endsWith(name, kMacroFileExtension)) {
        return std::nullopt;
    }
    const std::string stem = name.substr(0, name.size() - kMacroFileExtension.size());
    const std::size_t mark = stem.rfind(kPassingMark);
    if (mark == std::string::npos || mark + kPassingMark.size() == stem.size() ||
        !std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(mark + kPassingMark.size()),
                     stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return stem.substr(0, mark) + std::string(kMacroFileExtension);
}

bool isPassingName(const std::string& name) {
    return ownNameOfPassing(name).has_value();
}

// "Jump.macro" -> "jUMP.MACRO"
std::string swappedCase(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// The file names the current macroList.dat of `folder` lists.
std::vector<std::string> listedFileNames(const std::filesystem::path& folder,
                                         FileOperations& files) {
    std::vector<std::string> names;
    DataStream index;
    if (!files.readFile(folder / kMacroListFileName, index)) {
        return names;
    }
    for (const std::u16string& entry :
         readMacroList(index).value_or(std::vector<std::u16string>{})) {
        if (const std::optional<std::string> name = macroListEntryFileName(entry)) {
            names.push_back(*name);
        }
    }
    return names;
}

// One macro's file as this save writes it.
struct PlannedFile {
    std::string name;
    // Where the content waits while the old library still owns `name`; empty when it does not.
    std::string passing;
    DataStream content;
};

class LibraryWriter {
public:
    LibraryWriter(const std::filesystem::path& folder, FileOperations& files, LibraryFiles& own)
        : folder_(folder), files_(files), own_(own), oldNames_(listedFileNames(folder, files)) {}

    SaveResult writeMacro(CMacro& macro, bool& renamed) {
        // The "1"s go on the stem too: a long name is cut before its end.
        std::string stem = macroFileStem(macro.name);
        PlannedFile file = planned(macro, stem);
        DataStream old;
        bool existed = files_.readFile(folder_ / file.name, old);
        // A file that holds exactly this macro already (one a killed save wrote, say) may be
        // taken: nothing is lost by it.
        while (taken(file.name) && !(existed && sameBytes(old, file.content))) {
            macro.name += u'1';
            stem += '1';
            renamed = true;
            file = planned(macro, stem);
            existed = files_.readFile(folder_ / file.name, old);
        }
        if (existed && ownedByOldLibrary(file.name) && !sameBytes(old, file.content)) {
            file.passing = passingName(stem);
            used_.push_back(file.passing);
        }
        used_.push_back(file.name);
        const std::string& target = file.passing.empty() ? file.name : file.passing;
        if (existed && sameBytes(old, file.content)) {
            planned_.push_back(std::move(file));
            return {};
        }
        if (!existed || !file.passing.empty()) {
            made_.push_back(target);
        }
        const SaveResult written = files_.writeFileAtomically(folder_ / target, file.content);
        planned_.push_back(std::move(file));
        return written;
    }

    // The macro's file as `stem`.macro.
    static PlannedFile planned(const CMacro& macro, const std::string& stem) {
        PlannedFile file{stem + std::string(kMacroFileExtension), {}, DataStream::ForWriting()};
        varneqz::writeMacro(macro, file.content);
        return file;
    }

    // Puts the new macroList.dat in place; then, if some macros wait under passing names,
    // writes them under their own names and puts the list in place again with those; last,
    // removes the library's own .macro files that the list does not name. True once the
    // first list is in place: what follows only tidies up and may stop halfway without harm.
    SaveResult commit() {
        bool passing = false;
        for (const PlannedFile& file : planned_) {
            passing = passing || !file.passing.empty();
        }
        if (const SaveResult listed = writeList(true); !listed) {
            return listed;
        }
        own_.list = true;
        for (const PlannedFile& file : planned_) {
            if (!contains(own_.macros, file.name)) {
                own_.macros.push_back(file.name);
            }
        }
        if (passing) {
            for (const PlannedFile& file : planned_) {
                if (!file.passing.empty() &&
                    !files_.writeFileAtomically(folder_ / file.name, file.content)) {
                    return {};
                }
            }
            if (!writeList(false)) {
                return {};
            }
        }
        removeUnlisted();
        return {};
    }

    // The save failed before its list was in place: the files it made go again, so nothing
    // but the old library is left.
    void abandon() {
        for (const std::string& name : made_) {
            files_.removeFile(folder_ / name);
        }
    }

private:
    SaveResult writeList(bool withPassingNames) {
        std::vector<std::u16string> entries;
        for (const PlannedFile& file : planned_) {
            const std::string& name =
                withPassingNames && !file.passing.empty() ? file.passing : file.name;
            entries.push_back(Utf16FromUtf8((folder_ / name).string()));
        }
        DataStream index = DataStream::ForWriting();
        writeMacroList(entries, index);
        const SaveResult written = files_.writeFileAtomically(folder_ / kMacroListFileName, index);
        // Only the folder's sync may have failed after the list was renamed into place; then
        // the new library stands, and its files must stay.
        DataStream inPlace;
        if (!written && files_.readFile(folder_ / kMacroListFileName, inPlace) &&
            sameBytes(inPlace, index)) {
            return {};
        }
        return written;
    }

    void removeUnlisted() {
        const std::optional<std::vector<std::string>> names = files_.listFolder(folder_);
        if (!names) {
            return;
        }
        for (const std::string& name : *names) {
            if (endsWith(name, kMacroFileExtension) && !isFinalName(name) &&
                (isPassingName(name) || namesOneOf(name, own_.macros))) {
                files_.removeFile(folder_ / name);
            }
        }
    }

    bool isFinalName(const std::string& name) {
        return std::any_of(planned_.begin(), planned_.end(), [&](const PlannedFile& file) {
            return file.name == name ||
                   (ignoresCase() && files_.sameFile(folder_ / name, folder_ / file.name));
        });
    }

    // A name this save gave out already, or a file that is there but not the library's own.
    bool taken(const std::string& name) {
        if (namesOneOf(name, used_)) {
            return true;
        }
        const std::filesystem::path file = folder_ / name;
        return files_.sameFile(file, file) && !namesOneOf(name, own_.macros);
    }

    bool ownedByOldLibrary(const std::string& name) { return namesOneOf(name, oldNames_); }

    // Whether `name` is one of `names`, exactly or as another spelling of the same file on a
    // file system that ignores case.
    bool namesOneOf(const std::string& name, const std::vector<std::string>& names) {
        if (contains(names, name)) {
            return true;
        }
        return ignoresCase() &&
               std::any_of(names.begin(), names.end(), [&](const std::string& other) {
                   return files_.sameFile(folder_ / name, folder_ / other);
               });
    }

    // Whether the folder ignores letter case, found once from a file it holds: only then can
    // two different names lead to one file. Taken as true until a file shows it.
    bool ignoresCase() {
        if (!ignoresCase_) {
            std::vector<std::string> known = used_;
            known.insert(known.end(), oldNames_.begin(), oldNames_.end());
            known.emplace_back(kMacroListFileName);
            for (const std::string& name : known) {
                const std::filesystem::path file = folder_ / name;
                const std::string swapped = swappedCase(name);
                if (swapped != name && files_.sameFile(file, file)) {
                    ignoresCase_ = files_.sameFile(file, folder_ / swapped);
                    break;
                }
            }
        }
        return ignoresCase_.value_or(true);
    }

    // A free name for a file that waits until the new list is in place; it ends in ".macro",
    // so a save that stopped halfway leaves nothing that the next save does not remove.
    std::string passingName(const std::string& stem) {
        for (int n = 1;; ++n) {
            const std::string name = stem + std::string(kPassingMark) + std::to_string(n) +
                                     std::string(kMacroFileExtension);
            const std::filesystem::path file = folder_ / name;
            if (!namesOneOf(name, used_) && !ownedByOldLibrary(name) &&
                !files_.sameFile(file, file)) {
                return name;
            }
        }
    }

    const std::filesystem::path& folder_;
    FileOperations& files_;
    LibraryFiles& own_;
    const std::vector<std::string> oldNames_;
    // File names this save has given out so far, final and passing.
    std::vector<std::string> used_;
    // Files this save brought into being, which a failed save removes again.
    std::vector<std::string> made_;
    std::optional<bool> ignoresCase_;
    std::vector<PlannedFile> planned_;
};

// Identifiers a button can refer to stay; one out of range, or that an earlier macro has,
// is replaced by a new one, as the macro list would give it.
void giveUsableIds(std::vector<CMacro>& macros) {
    std::vector<std::int32_t> kept;
    std::vector<CMacro*> renumbered;
    for (CMacro& macro : macros) {
        const bool usable = kMacroIds.contains(macro.id) &&
                            std::find(kept.begin(), kept.end(), macro.id) == kept.end();
        if (usable) {
            kept.push_back(macro.id);
        } else {
            renumbered.push_back(&macro);
        }
    }
    for (CMacro* macro : renumbered) {
        macro->id = NewRowId(kept);
        kept.push_back(macro->id);
    }
}

// Loads the macro of `name` into `loaded`; a file that is there but does not load is named
// as unread. False when there is no such file.
bool loadMacroFile(const std::filesystem::path& folder, const std::string& name,
                   FileOperations& files, LoadedMacros& loaded) {
    const std::filesystem::path file = folder / name;
    DataStream content;
    UnreadReason why;
    CMacro macro;
    if (!files.readFile(file, content, &why)) {
        if (why.error == FileReadError::kMissing) {
            return false;
        }
        loaded.unread.push_back({file, why.text()});
    } else if (!readMacro(content, macro)) {
        loaded.unread.push_back({file, "truncated"});
    } else {
        loaded.macros.push_back(std::move(macro));
        loaded.files.macros.push_back(name);
    }
    return true;
}

void loadListed(const std::filesystem::path& folder, const std::vector<std::u16string>& entries,
                FileOperations& files, LoadedMacros& loaded) {
    for (const std::u16string& entry : entries) {
        const std::optional<std::string> name = macroListEntryFileName(entry);
        if (!name || !loadMacroFile(folder, *name, files, loaded)) {
            loaded.missing.push_back(entry);
        } else if (const std::optional<std::string> own = ownNameOfPassing(*name)) {
            // A save that stopped before it gave the macro its own name again: that file
            // holds the content the save had already replaced.
            loaded.files.macros.push_back(*own);
        }
    }
}

// Without a list the folder's .macro files are the library, in the order of their names. A
// file that a killed save left under a passing name is not a macro of its own.
void adoptFolder(const std::filesystem::path& folder, FileOperations& files, LoadedMacros& loaded) {
    std::vector<std::string> names = files.listFolder(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (endsWith(name, kMacroFileExtension) && !isPassingName(name)) {
            loaded.adopted = true;
            loadMacroFile(folder, name, files, loaded);
        }
    }
}

}  // namespace

std::string LoadProblemsText(const LoadedMacros& loaded, const std::filesystem::path& folder) {
    std::string text;
    for (const UnreadFile& unread : loaded.unread) {
        text += unread.file.string() + ": " + unread.why + "\n";
    }
    for (const std::u16string& entry : loaded.missing) {
        text += (folder / kMacroListFileName).string() + ": lists \"" + Utf8FromUtf16(entry) +
                "\", which is not there\n";
    }
    if (loaded.adopted) {
        text += (folder / kMacroListFileName).string() +
                ": could not be used; the folder's macros were taken in the order of their "
                "file names\n";
    }
    return text;
}

LoadedMacros ReadMacroFolder(const std::filesystem::path& folder, FileOperations& files) {
    LoadedMacros loaded;
    const std::filesystem::path list = folder / kMacroListFileName;
    DataStream index;
    UnreadReason why;
    std::optional<std::vector<std::u16string>> entries;
    if (files.readFile(list, index, &why)) {
        entries = readMacroList(index);
        if (!entries) {
            loaded.unread.push_back({list, "damaged"});
        }
    } else if (why.error != FileReadError::kMissing) {
        loaded.unread.push_back({list, why.text()});
    }
    loaded.files.list = entries.has_value() || why.error == FileReadError::kMissing;
    if (entries) {
        loadListed(folder, *entries, files, loaded);
    } else {
        adoptFolder(folder, files, loaded);
    }
    giveUsableIds(loaded.macros);
    return loaded;
}

bool WriteMacroFolder(const std::filesystem::path& folder, const std::vector<CMacro*>& macros,
                      FileOperations& files, bool& renamed, LibraryFiles& own, std::string* why) {
    renamed = false;
    const auto fail = [why](const std::string& what) {
        if (why != nullptr) {
            *why = what;
        }
        return false;
    };
    if (!own.list) {
        return fail(std::string(kMacroListFileName) +
                    " could not be read and stays as it is until it is set aside");
    }
    if (!files.createFolder(folder)) {
        return fail("the folder cannot be made");
    }
    LibraryWriter writer(folder, files, own);
    for (CMacro* macro : macros) {
        if (const SaveResult written = writer.writeMacro(*macro, renamed); !written) {
            writer.abandon();
            return fail(macroFileStem(macro->name) + std::string(kMacroFileExtension) + ": " +
                        written.text());
        }
    }
    if (const SaveResult committed = writer.commit(); !committed) {
        writer.abandon();
        return fail(std::string(kMacroListFileName) + ": " + committed.text());
    }
    return true;
}

}  // namespace varneqz

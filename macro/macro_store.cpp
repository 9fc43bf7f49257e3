#include "macro/macro_store.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "macro/list_rules.h"
#include "macro/macro_file.h"
#include "profile/text.h"

namespace varneqz {

namespace {

bool sameBytes(const DataStream& a, const DataStream& b) {
    return a.length() == b.length() &&
           (a.length() == 0 ||
            std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.length())) == 0);
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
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
    LibraryWriter(const std::filesystem::path& folder, FileOperations& files,
                  const std::optional<std::vector<std::string>>& kept)
        : folder_(folder),
          files_(files),
          oldNames_(listedFileNames(folder, files)),
          keepUnlisted_(kept.has_value()),
          notLoaded_(kept.value_or(std::vector<std::string>{})) {}

    bool writeMacro(CMacro& macro, bool& renamed) {
        std::string stem = macroFileStem(macro.name);
        while (taken(stem + std::string(kMacroFileExtension)) ||
               keptUnlisted(stem + std::string(kMacroFileExtension))) {
            macro.name += u'1';
            stem += '1';
            renamed = true;
        }
        PlannedFile file{stem + std::string(kMacroFileExtension), {}, DataStream::ForWriting()};
        varneqz::writeMacro(macro, file.content);
        DataStream old;
        if (ownedByOldLibrary(file.name) && files_.readFile(folder_ / file.name, old) &&
            !sameBytes(old, file.content)) {
            file.passing = passingName(stem);
            used_.push_back(file.passing);
        }
        used_.push_back(file.name);
        finalNames_.push_back(file.name);
        const std::string& target = file.passing.empty() ? file.name : file.passing;
        const bool written = sameBytes(old, file.content) ||
                             files_.writeFileAtomically(folder_ / target, file.content);
        planned_.push_back(std::move(file));
        return written;
    }

    // Puts the new macroList.dat in place; then, if some macros wait under passing names,
    // writes them under their own names and puts the list in place again with those; last,
    // removes the .macro files the list does not name. True once the first list is in place:
    // what follows only tidies up and may stop halfway without harm.
    bool commit() {
        bool passing = false;
        for (const PlannedFile& file : planned_) {
            passing = passing || !file.passing.empty();
        }
        if (!writeList(true)) {
            return false;
        }
        if (passing) {
            for (const PlannedFile& file : planned_) {
                if (!file.passing.empty() &&
                    !files_.writeFileAtomically(folder_ / file.name, file.content)) {
                    return true;
                }
            }
            if (!writeList(false)) {
                return true;
            }
        }
        removeUnlisted();
        return true;
    }

private:
    bool writeList(bool withPassingNames) {
        std::vector<std::u16string> entries;
        for (const PlannedFile& file : planned_) {
            const std::string& name =
                withPassingNames && !file.passing.empty() ? file.passing : file.name;
            entries.push_back(Utf16FromUtf8((folder_ / name).string()));
        }
        DataStream index = DataStream::ForWriting();
        writeMacroList(entries, index);
        return files_.writeFileAtomically(folder_ / kMacroListFileName, index);
    }

    void removeUnlisted() {
        if (keepUnlisted_) {
            for (const PlannedFile& file : planned_) {
                if (!file.passing.empty()) {
                    files_.removeFile(folder_ / file.passing);
                }
            }
            return;
        }
        const std::optional<std::vector<std::string>> names = files_.listFolder(folder_);
        if (!names) {
            return;
        }
        for (const std::string& name : *names) {
            if (endsWith(name, kMacroFileExtension) && !isFinalName(name)) {
                files_.removeFile(folder_ / name);
            }
        }
    }

    bool isFinalName(const std::string& name) { return namesOneOf(name, finalNames_); }

    bool taken(const std::string& name) { return namesOneOf(name, used_); }

    bool ownedByOldLibrary(const std::string& name) { return namesOneOf(name, oldNames_); }

    // A file that stays although no macro of this library came from it, so no macro may
    // take its name.
    bool keptUnlisted(const std::string& name) {
        const std::filesystem::path file = folder_ / name;
        return keepUnlisted_ && files_.sameFile(file, file) &&
               (!ownedByOldLibrary(name) || namesOneOf(name, notLoaded_));
    }

    // Whether `name` is one of `names`, exactly or as another spelling of the same file on a
    // file system that ignores case.
    bool namesOneOf(const std::string& name, const std::vector<std::string>& names) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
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
            const std::string name =
                stem + ".pending" + std::to_string(n) + std::string(kMacroFileExtension);
            DataStream existing;
            if (!taken(name) && !ownedByOldLibrary(name) &&
                !files_.readFile(folder_ / name, existing)) {
                return name;
            }
        }
    }

    const std::filesystem::path& folder_;
    FileOperations& files_;
    const std::vector<std::string> oldNames_;
    const bool keepUnlisted_;
    const std::vector<std::string> notLoaded_;
    // File names this save has given out so far, final and passing.
    std::vector<std::string> used_;
    std::vector<std::string> finalNames_;
    std::optional<bool> ignoresCase_;
    std::vector<PlannedFile> planned_;
};

// Identifiers a button can refer to stay; one out of range, or that an earlier macro has,
// is replaced by a new one, as the macro list would give it.
void giveUsableIds(std::vector<CMacro>& macros) {
    std::vector<std::int32_t> kept;
    std::vector<CMacro*> renumbered;
    for (CMacro& macro : macros) {
        const bool usable = macro.id >= static_cast<std::int32_t>(kFirstMacroId) &&
                            macro.id <= static_cast<std::int32_t>(kLastMacroId) &&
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

}  // namespace

const char* SkipReasonText(SkipReason reason) {
    switch (reason) {
        case SkipReason::kNoFileName:
            return "names no file";
        case SkipReason::kUnreadable:
            return "missing or unreadable";
        case SkipReason::kTruncated:
            return "truncated";
    }
    return "";
}

std::string LoadProblemsText(const LoadedMacros& loaded, const std::filesystem::path& folder) {
    std::string text;
    const std::string list = (folder / kMacroListFileName).string();
    if (loaded.listCorrupt) {
        text += list + ": damaged, no macro loaded\n";
    }
    for (const SkippedEntry& skipped : loaded.skipped) {
        text += list + ": macro \"" + Utf8FromUtf16(skipped.entry) + "\" not loaded (" +
                SkipReasonText(skipped.reason) + ")\n";
    }
    if (!text.empty()) {
        text += "The folder's other .macro files are kept until the program ends.\n";
    }
    return text;
}

LoadedMacros ReadMacroFolder(const std::filesystem::path& folder, FileOperations& files) {
    LoadedMacros loaded;
    DataStream index;
    if (!files.readFile(folder / kMacroListFileName, index)) {
        return loaded;
    }
    const std::optional<std::vector<std::u16string>> entries = readMacroList(index);
    if (!entries) {
        loaded.listCorrupt = true;
        return loaded;
    }
    for (const std::u16string& entry : *entries) {
        const std::optional<std::string> name = macroListEntryFileName(entry);
        DataStream content;
        CMacro macro;
        if (!name) {
            loaded.skipped.push_back({entry, SkipReason::kNoFileName});
        } else if (!files.readFile(folder / *name, content)) {
            loaded.skipped.push_back({entry, SkipReason::kUnreadable});
        } else if (!readMacro(content, macro)) {
            loaded.skipped.push_back({entry, SkipReason::kTruncated});
        } else {
            loaded.macros.push_back(std::move(macro));
        }
    }
    giveUsableIds(loaded.macros);
    return loaded;
}

bool WriteMacroFolder(const std::filesystem::path& folder, const std::vector<CMacro*>& macros,
                      FileOperations& files, bool& renamed,
                      const std::optional<std::vector<std::string>>& kept) {
    renamed = false;
    if (!files.createFolder(folder)) {
        return false;
    }
    LibraryWriter writer(folder, files, kept);
    for (CMacro* macro : macros) {
        if (!writer.writeMacro(*macro, renamed)) {
            return false;
        }
    }
    return writer.commit();
}

}  // namespace varneqz

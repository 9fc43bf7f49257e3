// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "macro/macro_file.h"
#include "macro/macro_store.h"

namespace {

using namespace varneqz;

const std::filesystem::path kFolder = "/macros";

// A macro folder in memory holding the fuzzed macroList.dat and two macro files. Any attempt
// to read outside the folder is a failure.
class FolderInMemory : public FileOperations {
public:
    explicit FolderInMemory(std::map<std::string, std::vector<std::uint8_t>> files)
        : files_(std::move(files)) {}

    bool createFolder(const std::filesystem::path&) override { return true; }
    bool readFile(const std::filesystem::path& file, DataStream& content,
                  UnreadReason* why) override {
        if (file.parent_path() != kFolder) {
            std::abort();
        }
        const auto found = files_.find(file.filename().string());
        if (found == files_.end()) {
            if (why != nullptr) {
                why->error = FileReadError::kMissing;
            }
            return false;
        }
        content.Assign(found->second.data(), found->second.size());
        return true;
    }
    SaveResult writeFileAtomically(const std::filesystem::path&, const DataStream&) override {
        std::abort();
    }
    bool removeFile(const std::filesystem::path&) override { std::abort(); }
    std::optional<std::vector<std::string>> listFolder(const std::filesystem::path&) override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files_) {
            names.push_back(name);
        }
        return names;
    }
    void removeAbandonedTemporaries(const std::filesystem::path&) override { std::abort(); }
    bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return a == b;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

std::vector<std::uint8_t> macroFile(const CMacro& macro) {
    DataStream stream = DataStream::ForWriting();
    writeMacro(macro, stream);
    return {stream.data(), stream.data() + stream.length()};
}

}  // namespace

// Any bytes as macroList.dat: every entry is either loaded from a file inside the folder or
// reported as unread or missing; a list that does not read is reported and the folder's files
// are taken instead; and a list that reads back is written back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMacro a;
    a.name = u"A";
    a.id = 16;
    a.events.resize(2);
    std::vector<std::uint8_t> cut = macroFile(a);
    cut.pop_back();
    FolderInMemory folder(
        {{"macroList.dat", {data, data + size}}, {"A.macro", macroFile(a)}, {"cut.macro", cut}});
    const LoadedMacros loaded = ReadMacroFolder(kFolder, folder);

    DataStream stream;
    stream.Assign(data, size);
    const std::optional<std::vector<std::u16string>> entries = readMacroList(stream);
    if (!entries) {
        // A.macro is taken, cut.macro is named as unread, and so is the list.
        if (!loaded.adopted || loaded.macros.size() != 1 || loaded.unread.size() != 2) {
            std::abort();
        }
        return 0;
    }
    if (loaded.adopted ||
        loaded.macros.size() + loaded.unread.size() + loaded.missing.size() != entries->size()) {
        std::abort();
    }
    // A file listed again loads again, under a new identifier; the first keeps its own.
    std::vector<std::int32_t> ids;
    for (const CMacro& macro : loaded.macros) {
        CMacro asListed = macro;
        asListed.id = a.id;
        if (!(asListed == a) || macro.id < 16 || macro.id > 32767 ||
            std::find(ids.begin(), ids.end(), macro.id) != ids.end()) {
            std::abort();
        }
        ids.push_back(macro.id);
    }
    if (!ids.empty() && ids.front() != a.id) {
        std::abort();
    }
    for (const std::u16string& entry : *entries) {
        const std::optional<std::string> name = macroListEntryFileName(entry);
        if (name &&
            (name->empty() || *name == "." || *name == ".." ||
             name->find('/') != std::string::npos || name->find('\0') != std::string::npos)) {
            std::abort();
        }
    }
    DataStream written = DataStream::ForWriting();
    writeMacroList(*entries, written);
    DataStream reread;
    reread.Assign(written.data(), static_cast<std::size_t>(written.length()));
    if (readMacroList(reread) != entries) {
        std::abort();
    }
    return 0;
}

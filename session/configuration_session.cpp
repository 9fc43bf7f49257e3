// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/configuration_session.h"

#include <algorithm>
#include <iterator>

#include "device/device_commands.h"
#include "macro/macro_file.h"
#include "profile/folders.h"
#include "profile/program_profile_file.h"

namespace varneqz {

namespace {

// Profile 1 has no way to be enabled again from the window, so a file never disables it.
void keepFirstEnabled(std::span<ProfileRecord, kProfileCount> profiles) {
    profiles[0].enabled = 1;
}

using PagesById = std::array<SettingsPage*, kPageCount>;

// A slot in the array stays null until its page joins. Leaving the nulls out while walking the
// array from front to back keeps the PageId order, since the array is indexed by it.
std::vector<SettingsPage*> inPageOrder(const PagesById& pages) {
    std::vector<SettingsPage*> inOrder;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(inOrder),
                 [](SettingsPage* page) { return page != nullptr; });
    return inOrder;
}

}  // namespace

// Gives a single digit, so index 0 gives "Profile1" and index 4 "Profile5"; an index above 8 would
// run past '9'.
std::u16string defaultProfileName(std::size_t index) {
    return u"Profile" + std::u16string(1, static_cast<char16_t>(u'1' + index));
}

ConfigurationSession::ConfigurationSession(DeviceLink& link, HostPointerSettings& hostSettings,
                                           const std::filesystem::path& dataFolder)
    : link_(link), hostSettings_(hostSettings), history_(dataFolder) {
    loadFiles(dataFolder);
    keepFirstEnabled(profiles_);
}

void ConfigurationSession::loadFiles(const std::filesystem::path& dataFolder) {
    // One instance serves the profiles and the macros, so whatever this start sets aside goes
    // through the same folder, the one startReport_ names.
    const SetAsideFolder aside(dataFolder, std::chrono::system_clock::now());
    startReport_.dataFolder = dataFolder;
    startReport_.setAsideFolder = aside.folder();
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        ProfileRecord& record = profiles_[i];
        // The defaults, slot, name and path are filled in before the load, because
        // LoadProgramProfile is given nothing but the record and finds its file through it.
        record = CreateDefaultProfile();
        record.slotIndex = static_cast<std::uint8_t>(i);
        record.name = defaultProfileName(i);
        // Slots count from 0 but file numbers from 1: the record at index 0 has slot 0 and file
        // number 1.
        record.filePath = ProfilePathIn(dataFolder, static_cast<int>(i) + 1);
        for (const UnreadFile& unread : LoadProgramProfile(record)) {
            startReport_.setAside.push_back(aside.setAside(unread));
            // A profile can have several unread files, so the flag is or-ed: one file that had to
            // stay where it was is enough to make saveProfile refuse this profile from now on.
            keptUnread_[i] = keptUnread_[i] || !startReport_.setAside.back().movedTo;
        }
    }
    // LoadMacroLibrary takes no path, so the folder must be set first.
    macros_.setFolder(MacroFolderIn(dataFolder));
    const LoadedMacros loaded = macros_.LoadMacroLibrary();
    for (SetAsideFile& moved : macros_.SetAside(loaded.unread, aside)) {
        startReport_.setAside.push_back(std::move(moved));
    }
    startReport_.missingMacros = loaded.missing;
    startReport_.macrosAdopted = loaded.adopted;
}

void ConfigurationSession::addPages(std::span<const JoiningPage> pages) {
    // Only the pages joining now are loaded. A page that joined earlier may hold edits not yet
    // stored, and loading it again would discard them.
    PagesById joining{};
    for (const JoiningPage& joined : pages) {
        joining[static_cast<std::size_t>(joined.id)] = joined.page;
        pages_[static_cast<std::size_t>(joined.id)] = joined.page;
    }
    loadPages(inPageOrder(joining));
}

std::vector<SettingsPage*> ConfigurationSession::joinedPages() const {
    return inPageOrder(pages_);
}

void ConfigurationSession::storePages() {
    for (SettingsPage* page : joinedPages()) {
        page->SaveToProfile(current());
    }
}

void ConfigurationSession::loadPages() {
    loadPages(joinedPages());
}

void ConfigurationSession::loadPages(std::span<SettingsPage* const> pages) {
    for (SettingsPage* page : pages) {
        page->LoadFromProfile(current());
    }
    // A second pass, so that pagesLoaded() runs only once all the pages given here show the same
    // profile.
    for (SettingsPage* page : pages) {
        page->pagesLoaded();
    }
}

// Does nothing until the mouse page has joined. The save comes before the load so that the page's
// other pending edits survive the reload.
void ConfigurationSession::storeAndReloadMousePage() {
    SettingsPage* const mouse = pages_[static_cast<std::size_t>(PageId::kMouse)];
    if (mouse == nullptr) {
        return;
    }
    mouse->SaveToProfile(current());
    mouse->LoadFromProfile(current());
}

bool ConfigurationSession::choosePage(PageId page) {
    if (page == visiblePage_) {
        return false;
    }
    storePages();
    visiblePage_ = page;
    return true;
}

void ConfigurationSession::selectProfile(std::size_t index) {
    // Must come before current_ changes: the pages save into current(), so afterwards their edits
    // would land in the incoming profile.
    storePages();
    current_ = index;
    loadPages();
}

void ConfigurationSession::recordHistory() {
    // A history that cannot be written is no reason to lose the new work: the save goes on.
    history_.record(std::chrono::system_clock::now());
}

// Shared by the single save and by Apply. It records no history itself; the callers have done so
// beforehand, Apply through saveMacroLibrary().
std::optional<UnsavedFile> ConfigurationSession::saveProfile(const ProfileRecord& record) const {
    // The slot comes from the record, so it is checked before it is used as an index. keptUnread_
    // changes only while the constructor runs, so the background steps of Apply can read it from
    // another thread.
    if (record.slotIndex < kProfileCount && keptUnread_[record.slotIndex]) {
        return UnsavedFile{record.filePath, "it could not be read at start and is kept as it is"};
    }
    if (const SaveResult saved = SaveProgramProfile(record); !saved) {
        return UnsavedFileOf(saved);
    }
    return std::nullopt;
}

std::optional<UnsavedFile> ConfigurationSession::saveProfileFile(std::size_t index) {
    recordHistory();
    return saveProfile(profiles_[index]);
}

std::optional<UnsavedFile> ConfigurationSession::saveMacroLibrary() {
    recordHistory();
    std::string why;
    if (!macros_.SaveMacroLibrary(&why)) {
        // The reason names the file of the library that failed.
        return UnsavedFile{macros_.folder(), why};
    }
    return std::nullopt;
}

void ConfigurationSession::toggleEnabled(std::size_t index) {
    if (index == 0) {
        return;
    }
    ProfileRecord& record = profiles_[index];
    // Any value other than 0 counts as enabled: 0 becomes 1, while 1 or 2 becomes 0.
    record.enabled = record.enabled != 0 ? 0 : 1;
}

void ConfigurationSession::rename(std::size_t index, const std::u16string& name) {
    profiles_[index].name = name;
}

SaveResult ConfigurationSession::exportProfile(std::size_t index,
                                               const std::filesystem::path& chosen) {
    return SaveProfile(profiles_[index], ExportFileName(chosen));
}

LoadResult ConfigurationSession::importProfile(std::size_t index,
                                               const std::filesystem::path& file) {
    const LoadResult result = LoadProfile(profiles_[index], file);
    // Runs whatever the result, as a file imported into profile 1 may carry it as disabled.
    keepFirstEnabled(profiles_);
    // The pages are loaded without being stored first; storing would put their old values over the
    // imported ones.
    if (result == LoadResult::kLoaded && index == current_) {
        loadPages();
    }
    return result;
}

void ConfigurationSession::applyHostSettings() {
    hostSettings_.apply(hostPointerValues(current()));
}

bool ConfigurationSession::followActiveProfile(bool windowInFront) {
    std::uint8_t active = 0;
    // The tests stop at the first that fails, so the mouse is not asked while Apply runs.
    // noteActiveProfile comes last because it remembers the report: a skipped or failed query
    // leaves the memory alone, and a later poll still sees the change.
    if (!windowInFront || !link_.isOpen() || applyBusy_ ||
        get_active_profile(link_, active) != DeviceStatus::kSuccess || !noteActiveProfile(active)) {
        return false;
    }
    // When no profile has the slot the current one stays, but the report still counts as a change.
    if (const std::optional<std::size_t> index = profileInSlot(active)) {
        selectProfile(*index);
    }
    applyHostSettings();
    return true;
}

bool ConfigurationSession::noteActiveProfile(std::uint8_t active) {
    if (active == lastActiveProfile_) {
        return false;
    }
    lastActiveProfile_ = active;
    return true;
}

std::optional<std::size_t> ConfigurationSession::profileInSlot(std::uint8_t slot) const {
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        if (profiles_[i].slotIndex == slot) {
            return i;
        }
    }
    return std::nullopt;
}

ApplyReport ConfigurationSession::beginApply() {
    applyBusy_ = true;
    // Before the host settings and the copy into applying_, so that both include the pages' edits.
    storePages();
    applyHostSettings();
    ApplyReport report;
    // This also makes the history record for the whole Apply, while the profile files still hold
    // their previous contents.
    report.unsavedMacroLibrary = saveMacroLibrary();
    // The background steps take the records from this copy, so later edits to profiles_ change
    // neither the files nor the images of this Apply.
    applying_ = profiles_;
    return report;
}

void ConfigurationSession::runBackgroundSteps(ApplyReport& report) {
    for (const ProfileRecord& record : applying_) {
        // An unsaved profile stops neither the other saves nor the write to the mouse, which takes
        // its records from memory.
        if (std::optional<UnsavedFile> unsaved = saveProfile(record)) {
            report.unsavedProfiles.push_back(std::move(*unsaved));
        }
    }
    report.device = ApplyProfiles(link_, applying_, applying_[current_].slotIndex);
}

std::vector<std::u16string> ConfigurationSession::finishApply(const ApplyReport& report) {
    applyBusy_ = false;
    return applyMessages(report);
}

std::vector<std::u16string> ConfigurationSession::applyAll() {
    ApplyReport report = beginApply();
    runBackgroundSteps(report);
    return finishApply(report);
}

void ConfigurationSession::resetProfiles() {
    for (std::size_t i = 0; i < kProfileCount; ++i) {
        profiles_[i].enabled = 1;
        profiles_[i].name = defaultProfileName(i);
    }
    // The current profile is reset ahead of the others so that the pages load its defaults. The
    // pages are not stored first, so their pending edits are dropped.
    ResetProfileSettings(current());
    loadPages();
    for (ProfileRecord& record : profiles_) {
        ResetProfileSettings(record);
    }
}

}  // namespace varneqz

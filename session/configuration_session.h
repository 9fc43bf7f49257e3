// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/device_link.h"
#include "macro/macro_library.h"
#include "profile/folders.h"
#include "profile/profile_file.h"
#include "profile/profile_record.h"
#include "session/apply_messages.h"
#include "session/host_pointer_values.h"
#include "session/save_history.h"
#include "session/settings_page.h"
#include "session/start_report.h"

namespace varneqz {

// The five pages of the main window, in the order of their buttons, which is also the order
// in which the pages that show a profile store and load it.
enum class PageId { kMouse, kSensor, kColour, kMacros, kSupport };
inline constexpr std::size_t kPageCount = 5;

// A page that shows part of a profile, as it joins the session.
struct JoiningPage {
    PageId id;
    SettingsPage* page;
};

// Everything the configuration program keeps and does, without its window: the five
// profiles, the current one, the visible page, and the sequences of the main window's
// buttons and profile menus. The window shows it and asks the user; the session never does.
//
// Apply runs in three steps so that a window can keep painting while files are synced and the
// mouse is written: beginApply and finishApply on the window's thread, runBackgroundSteps on
// any one thread. While Apply runs (applyBusy()), nothing else may use the device link.
class ConfigurationSession {
public:
    // Creates the five profiles with their defaults and loads each from its file, and loads
    // the macro library, all from the program data folder. A missing file leaves the
    // defaults. A file that is there but cannot be read or made sense of leaves them too, and
    // is moved into the folder's "Set aside" folder before anything can replace it
    // (startReport() names it). Profile 1 is current.
    ConfigurationSession(DeviceLink& link, HostPointerSettings& hostSettings,
                         const std::filesystem::path& dataFolder = ProgramDataFolder());

    // Pages that hold profile values join, in any order and at any time; they store and load
    // in the order of their PageId (mouse, sensor, colour). Each shows the current profile as
    // it joins, so a page made later, when the current profile has changed meanwhile, shows
    // what the others show. They must outlive the session.
    void addPages(std::span<const JoiningPage> pages);

    // What the start could not read, and where it was put; the window tells the user once.
    const StartReport& startReport() const { return startReport_; }
    MacroLibrary& macroLibrary() { return macros_; }
    DeviceLink& link() { return link_; }
    SaveHistory& history() { return history_; }

    std::span<ProfileRecord, kProfileCount> profiles() { return profiles_; }
    std::span<const ProfileRecord, kProfileCount> profiles() const { return profiles_; }
    // 0-4.
    std::size_t currentIndex() const { return current_; }
    ProfileRecord& current() { return profiles_[current_]; }
    PageId visiblePage() const { return visiblePage_; }
    bool applyBusy() const { return applyBusy_; }

    // Every page saves into the current profile.
    void storePages();
    // Every page loads from the current profile.
    void loadPages();
    // A macro was deleted: the mouse page saves into the current profile and loads from it
    // again, so buttons that used the macro fall back.
    void storeAndReloadMousePage();

    // A page button: false when that page is already visible (nothing is stored then);
    // otherwise the pages are stored and the page becomes the visible one.
    bool choosePage(PageId page);
    // A profile button, also for the current profile: the pages go into the outgoing profile,
    // then `index` becomes current and the pages show it. Nothing is sent to the mouse.
    void selectProfile(std::size_t index);

    // Profile menu "Save current settings": the record as it is, without the pages' edits.
    // The files as they were go into the history first. What could not be saved, if anything.
    std::optional<UnsavedFile> saveProfileFile(std::size_t index);
    // The macro library, as the program saves it when it ends (the history first). What could
    // not be saved, if anything.
    std::optional<UnsavedFile> saveMacroLibrary();
    // Profile menu "Disable/Enable": profiles 2-5 switch; profile 1 always stays enabled.
    void toggleEnabled(std::size_t index);
    void rename(std::size_t index, const std::u16string& name);
    // Profile menu "Export Profile": writes the record to ExportFileName(chosen), and says
    // why when it could not.
    SaveResult exportProfile(std::size_t index, const std::filesystem::path& chosen);
    // Profile menu "Import Profile": the file replaces the record's settings and name (its
    // file and slot stay); a foreign or truncated file changes nothing. The pages show it when
    // it is the current profile.
    LoadResult importProfile(std::size_t index, const std::filesystem::path& file);

    // Apply's part with the pages and the macro library: the pages are stored, the host
    // settings applied, the files as they are kept in the history and the macro library
    // saved (the library belongs to the window's thread). applyBusy() is true from here.
    ApplyReport beginApply();
    // The rest, which uses only the profiles as beginApply left them and the link: the five
    // profile files are saved, then the mouse gets its images (discovery first when no link
    // is open) and the selection of the current profile.
    void runBackgroundSteps(ApplyReport& report);
    // Apply ends: applyBusy() is false again. The messages to show, in order.
    std::vector<std::u16string> finishApply(const ApplyReport& report);
    // All three steps on this thread.
    std::vector<std::u16string> applyAll();

    // "Reset to Default" once confirmed, up to the Apply that follows it: every profile
    // enabled and named "Profile1" ... "Profile5" again, its settings back to the defaults,
    // the pages showing the current one.
    void resetProfiles();

    // Sets the host pointer settings of the current profile.
    void applyHostSettings();

    // The window's poll of the mouse (every 2 s): only while the window is in front of the
    // others with no pop-up of ours (`windowInFront`), the mouse is open and no Apply runs is
    // the mouse asked for its active profile. When that differs from its previous report
    // (every report counts before the first), the profile kept in that slot becomes current as
    // if its button was clicked (a disabled one too) and the host settings of the current
    // profile are applied. True then: the profile buttons show the current one again.
    bool followActiveProfile(bool windowInFront);

private:
    // The mouse reports `active` (0-4) as its active profile: true when that differs from its
    // previous report.
    bool noteActiveProfile(std::uint8_t active);
    // The profile the mouse keeps in slot `slot`, the first in order 1-5; none when no
    // profile has that slot.
    std::optional<std::size_t> profileInSlot(std::uint8_t slot) const;
    // The pages that have joined, in store and load order.
    std::vector<SettingsPage*> joinedPages() const;
    void loadPages(std::span<SettingsPage* const> pages);
    void loadFiles(const std::filesystem::path& dataFolder);
    std::optional<UnsavedFile> saveProfile(const ProfileRecord& record) const;
    void recordHistory();

    DeviceLink& link_;
    HostPointerSettings& hostSettings_;
    MacroLibrary macros_;
    SaveHistory history_;
    StartReport startReport_;
    // Profiles whose file could not be read and could not be set aside: never replaced.
    std::array<bool, kProfileCount> keptUnread_{};
    std::array<ProfileRecord, kProfileCount> profiles_;
    std::array<ProfileRecord, kProfileCount> applying_;
    // By PageId; null until the page joins.
    std::array<SettingsPage*, kPageCount> pages_{};
    std::size_t current_ = 0;
    PageId visiblePage_ = PageId::kMouse;
    bool applyBusy_ = false;
    // Nothing the mouse can report, so its first report always counts.
    std::uint8_t lastActiveProfile_ = 255;
};

// "Profile1" ... "Profile5": the name of profile `index` (0-4) until the user renames it.
std::u16string defaultProfileName(std::size_t index);

}  // namespace varneqz

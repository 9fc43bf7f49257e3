#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/set_aside.h"
#include "macro/file_operations.h"
#include "macro/macro_model.h"
#include "macro/macro_store.h"
#include "profile/profile_record.h"

namespace varneqz {

// The event list that shows the library (CVexMacroCtrl), as the library sees it. The library
// calls these while it changes things; the list only draws and moves its scroll bar.
//
// Row layout: event i of the current macro lies at CEventItem::rowRect, which the library
// keeps up to date (18-pixel rows, see list_rules.h); the list draws each event in its
// rowRect and needs no layout of its own. The scroll bar's minimum is the macro's rows per
// page. Whenever the bar reports a value (after scrollRange, scrollTo, the resets below or a
// drag), the list passes it to MacroLibrary::ScrollEvents, which moves the rows and asks for
// a repaint; it may do so at once, from inside these calls.
class MacroListOwner {
public:
    virtual ~MacroListOwner() = default;

    // The list's client rectangle; a new macro keeps it as its viewRect.
    virtual Rect clientRect() const = 0;
    // Draw the current macro's events again.
    virtual void repaint() = 0;
    // NOTIFY_SCROLL_RANGE (110): the rows no longer fit. When the scroll bar is visible its maximum
    // and its value become `value` (its minimum stays), and the bar is redrawn.
    virtual void scrollRange(std::int32_t value) = 0;
    // NOTIFY_SCROLL_TO (115): set the scroll bar's value to `row`; the bar limits it to its range
    // and reports it.
    virtual void scrollTo(std::int32_t row) = 0;
    // A macro was just made: the bar's maximum becomes its minimum + 1, its value the minimum.
    virtual void scrollResetForNewMacro() = 0;
    // A macro became current: the bar's maximum becomes `eventCount`, its value the minimum.
    virtual void scrollResetForMacro(std::int32_t eventCount) = 0;
};

// All macros of the program, shared by the five profiles, with the current macro that the
// event list shows and the recorder fills. The configuration session owns it for the whole
// run; the event list observes it.
class MacroLibrary {
public:
    // `owner` may be null (nothing is told, e.g. on the command line); `files` null means the
    // real file system. Both must outlive the library.
    explicit MacroLibrary(MacroListOwner* owner = nullptr, FileOperations* files = nullptr);
    MacroLibrary(const MacroLibrary&) = delete;
    MacroLibrary& operator=(const MacroLibrary&) = delete;

    // The event list that shows the library from now on; null: nothing is told.
    void setOwner(MacroListOwner* owner) { owner_ = owner; }

    // MacroFolder: where LoadMacroLibrary and SaveMacroLibrary work. Empty at first.
    void setFolder(const std::filesystem::path& folder) { folder_ = folder; }
    const std::filesystem::path& folder() const { return folder_; }

    // Clears the current macro's events (if any), then appends the macros of the folder (see
    // ReadMacroFolder). What could not be loaded is left out and named in the result; those
    // files stay as they are until SetAside moves them. Called once, at start.
    LoadedMacros LoadMacroLibrary();
    // Moves the files a load could not read out of the folder, so that the library may
    // replace them; says where each went.
    std::vector<SetAsideFile> SetAside(const std::vector<UnreadFile>& unread,
                                       const SetAsideFolder& aside);
    // Writes the whole library into the folder (see WriteMacroFolder): the old library stays
    // complete until the new one is. A macro whose file name clashes with an earlier one, or
    // with a file the library did not load or write, is renamed with "1" appended. Only
    // files the library loaded or wrote are ever replaced or removed, so a macroList.dat that
    // could not be read and was not set aside stops the save. Does nothing and returns false
    // when the folder is shorter than 4 characters. True when the new library is in place;
    // otherwise `why` says what failed.
    bool SaveMacroLibrary(std::string* why = nullptr);

    // Makes the first macro with this identifier current, first creating an empty one with
    // this identifier and name at the end when there is none; resets the list's scrolling.
    void SelectMacro(std::int32_t id, const std::u16string& name);
    // Deletes every macro with this identifier; if the current one is among them there is no
    // current macro any more.
    void RemoveMacro(std::int32_t id);
    // The profile's copy of the first macro with this identifier, or none.
    std::optional<ProfileMacro> MakeProfileMacro(std::int32_t id) const;

    // Editing the current macro; each does nothing without one.
    //
    // Adds a new selected event: appended when !afterSelection; otherwise right after the
    // first selected event, or at the top when none is selected. Lays the rows out again and
    // scrolls the new event into view.
    void InsertEvent(std::uint8_t kind, std::int16_t code, std::uint8_t flag, std::int32_t delay,
                     bool afterSelection);
    // Removes the first selected event; the rows after it move up one row. The event now in
    // its place becomes selected, or the first event (scrolled to) when it was the last.
    void DeleteSelectedEvent();
    // The event before the selected one becomes selected; none when the first was.
    void SelectPreviousEvent();
    // The first selected event's delay becomes `milliseconds`. Here and in InsertEvent a
    // delay is limited to 0 ... kLongestDelay.
    void SetSelectedDelay(std::int32_t milliseconds);
    // Removes every event ("Start Record" replaces the macro's events).
    void ClearEvents();
    // False without a current macro.
    bool IsHoldMacro() const;

    // The event list's scroll bar reported `value`: moves the current macro's rows.
    void ScrollEvents(std::int32_t value);
    // A click at (x, y): the first event whose row contains the point becomes the only
    // selected one. False when no row contains it (the selection is then unchanged).
    bool SelectEventAt(std::int32_t x, std::int32_t y);
    // Asks the event list to draw again.
    void Repaint();

    CMacro* currentMacro() { return current_; }
    const CMacro* currentMacro() const { return current_; }
    const std::vector<std::unique_ptr<CMacro>>& macros() const { return macros_; }

    // Whether recorded and menu-inserted events go after the selected event. Starts false;
    // the event list's menu sets it.
    bool insertAfterSelection() const { return insertAfterSelection_; }
    void setInsertAfterSelection(bool on) { insertAfterSelection_ = on; }

private:
    // Gives every event its unscrolled row and scrolls the selected one into view.
    void layOutEvents();
    // Calls `tell` with the owner, when there is one.
    template <typename Tell>
    void tellOwner(Tell&& tell) const;
    // Index of the first selected event of the current macro.
    std::optional<std::size_t> firstSelected() const;
    void selectOnly(std::size_t index);

    MacroListOwner* owner_;
    FileOperations* files_;
    DiskFileOperations disk_;
    std::filesystem::path folder_;
    std::vector<std::unique_ptr<CMacro>> macros_;
    CMacro* current_ = nullptr;
    bool insertAfterSelection_ = false;
    // What of the folder the library may replace or remove.
    LibraryFiles own_;
};

}  // namespace varneqz

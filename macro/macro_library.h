// SPDX-License-Identifier: GPL-2.0-or-later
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

// A view of the library (the macro page's event list), told of every change while the
// library makes it. The view may call back into the library from inside these calls, e.g.
// ScrollEvents when its scroll bar moves.
//
// Rows: event i of the current macro lies at CEventItem::rowRect, which the library keeps up
// to date (18-pixel rows, see list_rules.h) and scrolls in ScrollEvents; a view draws each
// event in its rowRect and needs no layout of its own.
class MacroLibraryObserver {
public:
    virtual ~MacroLibraryObserver() = default;

    // The rectangle the view shows rows in; a macro made now keeps it as its viewRect.
    virtual Rect viewRect() const = 0;
    // The current macro, its events, their rows or their selection changed.
    virtual void eventsChanged() = 0;
    // A save gave macros whose file names clashed new names.
    virtual void macrosRenamed() = 0;
    // After the rows were laid out again the last one, `lastRow`, ends below the view.
    virtual void rowsOverflowed(std::int32_t lastRow) = 0;
    // Event `row` became selected after events were added or removed; it may lie outside the
    // view.
    virtual void selectionMoved(std::int32_t row) = 0;
    // The keys moved the selection out of view: the scroll bar takes `value`, which shows it
    // whole.
    virtual void scrollTo(std::int32_t value) = 0;
    // An empty macro was made; it becomes current next.
    virtual void macroCreated() = 0;
    // A macro holding `eventCount` events became current.
    virtual void currentMacroChanged(std::int32_t eventCount) = 0;
};

// All macros of the program, shared by the five profiles, with the current macro that the
// event list shows and the recorder fills. The configuration session owns it for the whole
// run; the event list observes it (MacroLibraryObserver).
class MacroLibrary {
public:
    // `observer` may be null (nobody is told, e.g. on the command line); `files` null means
    // the real file system. Both must outlive the library.
    explicit MacroLibrary(MacroLibraryObserver* observer = nullptr,
                          FileOperations* files = nullptr);
    MacroLibrary(const MacroLibrary&) = delete;
    MacroLibrary& operator=(const MacroLibrary&) = delete;

    // The view told of changes from now on; null: nobody is told.
    void setObserver(MacroLibraryObserver* observer) { observer_ = observer; }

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
    // this identifier and name at the end when there is none. A macro whose file gave no view
    // takes the view's; one whose rows do not form the list (a file written without them, say)
    // gets its rows laid out by their order.
    void SelectMacro(std::int32_t id, const std::u16string& name);
    // Deletes every macro with this identifier; if the current one is among them there is no
    // current macro any more, and the view is told.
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
    // its place becomes selected, or the first event (scrolled to) when it was the last. When
    // the events fit a page now but their rows are scrolled, the view is told to scroll to
    // the selection, which brings them back.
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
    // The keys: the event `step` rows after the selected one (before it for a negative step,
    // kept to the first and the last) becomes the only selected one, the first event when none
    // is; the view is told to scroll to it when its row is not whole in view.
    void SelectEventBy(std::int32_t step);

    CMacro* currentMacro() { return current_; }
    const CMacro* currentMacro() const { return current_; }
    const std::vector<std::unique_ptr<CMacro>>& macros() const { return macros_; }

    // Whether recorded and menu-inserted events go after the selected event. Starts false;
    // the event list's menu sets it.
    bool insertAfterSelection() const { return insertAfterSelection_; }
    void setInsertAfterSelection(bool on) { insertAfterSelection_ = on; }

private:
    // Tells the view that the events changed.
    void Repaint();
    // Gives every event its unscrolled row and scrolls the selected one into view.
    void layOutEvents();
    // A macro becoming current keeps the rows and view its file gave when the list made them;
    // otherwise it gets the view's rectangle and its rows by their order.
    void fitToView(CMacro& macro);
    // Calls `tell` with the observer, when there is one.
    template <typename Tell>
    void tellObserver(Tell&& tell) const;
    // Index of the first selected event of the current macro.
    std::optional<std::size_t> firstSelected() const;
    void selectOnly(std::size_t index);

    MacroLibraryObserver* observer_;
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

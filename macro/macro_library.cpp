// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_library.h"

#include <algorithm>

#include "macro/list_rules.h"
#include "macro/macro_file.h"

namespace varneqz {

namespace {

// A MacroFolder shorter than this is taken as not set.
constexpr std::size_t kShortestFolder = 4;

// Applied to the delays that InsertEvent and SetSelectedDelay store: -5 becomes 0. Delays that
// come with a loaded macro do not pass through here.
std::int32_t playableDelay(std::int32_t milliseconds) {
    return std::clamp(milliseconds, 0, kLongestDelay);
}

}  // namespace

// Without files the library works on its own disk_. The pointers are kept, so what they point to
// must last as long as the library uses it.
MacroLibrary::MacroLibrary(MacroLibraryObserver* observer, FileOperations* files)
    : observer_(observer), files_(files != nullptr ? files : &disk_) {}

// Without an observer, tell is not run at all, so a value it would fetch, such as a view
// rectangle, stays as it was.
template <typename Tell>
void MacroLibrary::tellObserver(Tell&& tell) const {
    if (observer_ != nullptr) {
        tell(*observer_);
    }
}

void MacroLibrary::Repaint() {
    tellObserver([](MacroLibraryObserver& view) { view.eventsChanged(); });
}

// Adds what the folder holds to the macros already here and empties the events of the current one,
// which stays current.
LoadedMacros MacroLibrary::LoadMacroLibrary() {
    if (current_ != nullptr) {
        current_->events.clear();
        Repaint();
    }
    LoadedMacros loaded = ReadMacroFolder(folder_, *files_);
    own_.list = loaded.files.list;
    own_.macros.insert(own_.macros.end(), loaded.files.macros.begin(), loaded.files.macros.end());
    for (CMacro& macro : loaded.macros) {
        // Each macro has its own allocation, so current_ stays valid when macros_ grows.
        macros_.push_back(std::make_unique<CMacro>(std::move(macro)));
    }
    loaded.macros.clear();
    return loaded;
}

std::vector<SetAsideFile> MacroLibrary::SetAside(const std::vector<UnreadFile>& unread,
                                                 const SetAsideFolder& aside) {
    std::vector<SetAsideFile> moved;
    for (const UnreadFile& file : unread) {
        moved.push_back(aside.setAside(file));
        // Only a move that took place counts; own_ goes to WriteMacroFolder with the next save.
        if (moved.back().movedTo && file.file == folder_ / kMacroListFileName) {
            own_.list = true;
        }
    }
    return moved;
}

bool MacroLibrary::SaveMacroLibrary(std::string* why) {
    // Refused before a file is touched, as the clean-up below would otherwise work on a folder
    // that is not set.
    if (folder_.native().size() < kShortestFolder) {
        if (why != nullptr) {
            *why = "the macro folder is not set";
        }
        return false;
    }
    std::vector<CMacro*> macros;
    for (const std::unique_ptr<CMacro>& macro : macros_) {
        macros.push_back(macro.get());
    }
    // Before writing, so that what killed saves left frees its room first.
    files_->removeAbandonedTemporaries(folder_);
    bool renamed = false;
    const bool saved = WriteMacroFolder(folder_, macros, *files_, renamed, own_, why);
    // Does not depend on saved, so a rename is reported even when the save failed.
    if (renamed) {
        tellObserver([](MacroLibraryObserver& view) { view.macrosRenamed(); });
    }
    return saved;
}

// The name is used only for a new macro; one found by its id keeps its own.
void MacroLibrary::SelectMacro(std::int32_t id, const std::u16string& name) {
    const auto found = std::find_if(macros_.begin(), macros_.end(),
                                    [id](const auto& macro) { return macro->id == id; });
    if (found != macros_.end()) {
        current_ = found->get();
        fitToView(*current_);
    } else {
        auto macro = std::make_unique<CMacro>();
        macro->id = id;
        macro->name = name;
        tellObserver([&macro](MacroLibraryObserver& view) { macro->viewRect = view.viewRect(); });
        // Taken before the move, which leaves macro null.
        current_ = macro.get();
        macros_.push_back(std::move(macro));
        // Comes after current_ and macros_ are set, so an observer that calls back finds the new
        // macro.
        tellObserver([](MacroLibraryObserver& view) { view.macroCreated(); });
    }
    const auto count = static_cast<std::int32_t>(current_->events.size());
    tellObserver([count](MacroLibraryObserver& view) { view.currentMacroChanged(count); });
    Repaint();
}

void MacroLibrary::fitToView(CMacro& macro) {
    // The view comes first, since the rows below take their right edge from it.
    if (macro.viewRect.empty()) {
        tellObserver([&macro](MacroLibraryObserver& view) { macro.viewRect = view.viewRect(); });
    }
    // Rows that were scrolled together are kept; others are laid out afresh at their unscrolled
    // places.
    if (!EventRowsFormList(macro.events, macro.viewRect)) {
        for (std::size_t i = 0; i < macro.events.size(); ++i) {
            macro.events[i].rowRect = EventRowRect(i, macro.viewRect);
        }
    }
}

void MacroLibrary::RemoveMacro(std::int32_t id) {
    // Kept only to be compared: the macro it points to may be destroyed below.
    const CMacro* const shown = current_;
    std::erase_if(macros_, [this, id](const std::unique_ptr<CMacro>& macro) {
        if (macro->id != id) {
            return false;
        }
        // Done before erase_if destroys the macro, so that current_ is not left pointing at it.
        if (macro.get() == current_) {
            current_ = nullptr;
        }
        return true;
    });
    if (current_ != shown) {
        Repaint();
    }
}

std::optional<ProfileMacro> MacroLibrary::MakeProfileMacro(std::int32_t id) const {
    const auto found = std::find_if(macros_.begin(), macros_.end(),
                                    [id](const auto& macro) { return macro->id == id; });
    if (found == macros_.end()) {
        return std::nullopt;
    }
    ProfileMacro copy{(*found)->name, (*found)->id, {}};
    // The copy leaves out each event's rectangle, selection mark and id.
    for (const CEventItem& event : (*found)->events) {
        copy.events.push_back({event.kind, event.code, event.flag, event.delay});
    }
    return copy;
}

std::optional<std::size_t> MacroLibrary::firstSelected() const {
    // A caller that gets an index may therefore use current_ without a check of its own.
    if (current_ == nullptr) {
        return std::nullopt;
    }
    const auto& events = current_->events;
    const auto found = std::find_if(events.begin(), events.end(),
                                    [](const CEventItem& event) { return event.selected != 0; });
    if (found == events.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - events.begin());
}

// Needs a current macro. Clears the other marks too, so that several set by a file become one.
void MacroLibrary::selectOnly(std::size_t index) {
    for (std::size_t i = 0; i < current_->events.size(); ++i) {
        current_->events[i].selected = i == index ? 1 : 0;
    }
}

void MacroLibrary::InsertEvent(std::uint8_t kind, std::int16_t code, std::uint8_t flag,
                               std::int32_t delay, bool afterSelection) {
    if (current_ == nullptr) {
        return;
    }
    auto& events = current_->events;
    CEventItem event;
    event.id = NewEventId(events);
    event.kind = kind;
    event.code = code;
    event.flag = flag;
    event.delay = playableDelay(delay);
    std::size_t at = events.size();
    if (afterSelection) {
        const std::optional<std::size_t> selected = firstSelected();
        // With row 2 selected the event becomes row 3; with none selected it becomes row 0.
        at = selected ? *selected + 1 : 0;
    }
    events.insert(events.begin() + static_cast<std::ptrdiff_t>(at), event);
    // Must precede layOutEvents, which reports the selected row to the observer.
    selectOnly(at);
    layOutEvents();
    Repaint();
}

void MacroLibrary::layOutEvents() {
    auto& events = current_->events;
    // Undoes any scrolling; the calls below let the observer scroll again.
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].rowRect = EventRowRect(i, current_->viewRect);
    }
    // In a view ending at 90, a fifth row ending at 95 gives -5 and reports row 4.
    if (!events.empty() && current_->viewRect.bottom() - events.back().rowRect.bottom() < 0) {
        const auto lastRow = static_cast<std::int32_t>(events.size()) - 1;
        tellObserver([lastRow](MacroLibraryObserver& view) { view.rowsOverflowed(lastRow); });
    }
    if (const std::optional<std::size_t> selected = firstSelected()) {
        const auto row = static_cast<std::int32_t>(*selected);
        tellObserver([row](MacroLibraryObserver& view) { view.selectionMoved(row); });
    }
}

void MacroLibrary::DeleteSelectedEvent() {
    const std::optional<std::size_t> selected = firstSelected();
    if (!selected) {
        return;
    }
    auto& events = current_->events;
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(*selected));
    // Moved up by one row, not laid out afresh, so the scroll position stays. The event after the
    // deleted one now has its index.
    for (std::size_t i = *selected; i < events.size(); ++i) {
        events[i].rowRect = events[i].rowRect.translated(0, -kRowHeight);
    }
    if (*selected < events.size()) {
        selectOnly(*selected);
        // Events that fit a page now are not left scrolled, which no scroll bar could undo.
        if (EventsFitView(events.size(), current_->viewRect) &&
            events.front().rowRect != EventRowRect(0, current_->viewRect)) {
            const auto row = static_cast<std::int32_t>(*selected);
            tellObserver([row](MacroLibraryObserver& view) { view.selectionMoved(row); });
        }
    } else if (!events.empty()) {
        selectOnly(0);
        tellObserver([](MacroLibraryObserver& view) { view.selectionMoved(0); });
    }
    Repaint();
}

void MacroLibrary::SelectPreviousEvent() {
    const std::optional<std::size_t> selected = firstSelected();
    if (!selected) {
        return;
    }
    if (*selected > 0) {
        selectOnly(*selected - 1);
    } else {
        // Stepping up from the first row leaves nothing selected, and InsertEvent with
        // afterSelection then inserts at the front.
        for (CEventItem& event : current_->events) {
            event.selected = 0;
        }
    }
    Repaint();
}

void MacroLibrary::SetSelectedDelay(std::int32_t milliseconds) {
    if (const std::optional<std::size_t> selected = firstSelected()) {
        current_->events[*selected].delay = playableDelay(milliseconds);
        Repaint();
    }
}

void MacroLibrary::ClearEvents() {
    if (current_ != nullptr) {
        current_->events.clear();
        Repaint();
    }
}

bool MacroLibrary::IsHoldMacro() const {
    // Qualified to reach the free function, which takes the macro.
    return current_ != nullptr && varneqz::IsHoldMacro(*current_);
}

void MacroLibrary::ScrollEvents(std::int32_t value) {
    if (current_ == nullptr) {
        return;
    }
    auto& events = current_->events;
    const std::optional<ScrollTarget> target =
        EventListScrollTarget(value, events.size(), current_->viewRect);
    if (!target) {
        return;
    }
    // Measured from where the row is now, so earlier scrolling does not matter and repeating a
    // value moves nothing. One distance for all rows keeps them a list in the sense of
    // EventRowsFormList.
    const std::int32_t dy = target->bottom - events[target->row].rowRect.bottom();
    for (CEventItem& event : events) {
        event.rowRect = event.rowRect.translated(0, dy);
    }
    Repaint();
}

bool MacroLibrary::SelectEventAt(std::int32_t x, std::int32_t y) {
    if (current_ == nullptr) {
        return false;
    }
    const auto& events = current_->events;
    // The rectangles already include the scrolling, so the point needs no conversion. A miss
    // leaves the selection alone.
    const auto found = std::find_if(events.begin(), events.end(), [x, y](const CEventItem& event) {
        return event.rowRect.contains(x, y);
    });
    if (found == events.end()) {
        return false;
    }
    selectOnly(static_cast<std::size_t>(found - events.begin()));
    Repaint();
    return true;
}

void MacroLibrary::SelectEventBy(std::int32_t step) {
    if (current_ == nullptr || current_->events.empty()) {
        return;
    }
    const auto& events = current_->events;
    const auto last = static_cast<std::int64_t>(events.size()) - 1;
    const std::optional<std::size_t> selected = firstSelected();
    // Row 8 of 10 with step 5 gives 13, held to 9. With nothing selected, any step goes to the
    // first row.
    const std::int64_t target =
        selected ? std::clamp(static_cast<std::int64_t>(*selected) + step, std::int64_t{0}, last)
                 : 0;
    const auto index = static_cast<std::size_t>(target);
    selectOnly(index);
    const Rect& row = events[index].rowRect;
    const Rect& view = current_->viewRect;
    // A row cut off at either edge counts as not shown. One whose top is above the view is brought
    // in at the top, otherwise at the bottom.
    if (row.y < view.y || row.bottom() > view.bottom()) {
        if (const std::optional<std::int32_t> value =
                EventListValueShowing(index, events.size(), view, row.y >= view.y)) {
            // Moves no row itself: the rectangles change when ScrollEvents is called with the
            // value.
            tellObserver([value](MacroLibraryObserver& list) { list.scrollTo(*value); });
        }
    }
    Repaint();
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "macro/macro_model.h"
#include "profile/field_list.h"
#include "profile/profile_fields.h"

namespace varneqz {

// Files and the command line's JSON give a rectangle by its edges.
template <class Io, MaybeConst<Rect> R>
void rectField(Io& io, const char* key, R& rect) {
    std::array<int, 4> edges = rect.edges();
    io.rect(key, edges[0], edges[1], edges[2], edges[3]);
    if constexpr (!std::is_const_v<R>) {
        rect = Rect::fromEdges(edges);
    }
}

// 32 bytes in a .macro file.
template <class Io, MaybeConst<CEventItem> Event>
void fields(Io& io, Event& event) {
    playedEventFields(io, event);
    rectField(io, "rowRect", event.rowRect);
    io.i32("selected", event.selected);
    io.i32("id", event.id);
}

// A .macro file.
template <class Io, MaybeConst<CMacro> Macro>
void fields(Io& io, Macro& macro) {
    io.text("name", macro.name);
    io.i32("id", macro.id);
    rectField(io, "viewRect", macro.viewRect);
    io.list("events", macro.events);
}

// macroList.dat: the full path of each macro's file, in library order.
struct MacroListFile {
    std::vector<std::u16string> files;
};

template <class Io, MaybeConst<MacroListFile> List>
void fields(Io& io, List& list) {
    io.list("files", list.files);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/macro_file.h"
#include "macro/macro_model.h"
#include "tests/support/bytes.h"

namespace varneqz {

// Builds sample macros for tests and gives the bytes writeMacro puts on a writing stream: event()
// fills one item but leaves its id and row rectangle to sampleMacro, which sets them in list
// order.
inline std::vector<std::uint8_t> macroBytes(const CMacro& macro) {
    DataStream stream = DataStream::ForWriting();
    writeMacro(macro, stream);
    return bytesOf(stream);
}

inline CEventItem event(std::uint8_t kind, std::int16_t code, std::uint8_t flag,
                        std::int32_t delay = 0) {
    CEventItem item;
    item.kind = kind;
    item.code = code;
    item.flag = flag;
    item.delay = delay;
    return item;
}

// A macro with some of everything: a name beyond ASCII, negative numbers, several events.
inline CMacro sampleMacro(std::int32_t id, std::u16string name) {
    CMacro macro;
    macro.id = id;
    macro.name = std::move(name);
    macro.viewRect = {0, 0, 200, 199};
    const CEventItem events[] = {event(1, 0x41, 0, 500), event(1, 0x41, 1, 100),
                                 event(16, 166, 0, 0), event(17, 152, 0, -3)};
    std::int32_t nextId = 1;
    for (CEventItem e : events) {
        e.id = nextId++;
        // Rows are 18 high and touch: id 1 spans 5 to 23 and id 2 spans 23 to 41, so a row's place
        // follows from its 1-based id.
        e.rowRect = Rect::fromEdges(4, 5 + 18 * (e.id - 1), 198, 23 + 18 * (e.id - 1));
        macro.events.push_back(e);
    }
    macro.events.back().selected = 1;
    return macro;
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_model.h"

#include "macro/list_rules.h"

namespace varneqz {

namespace {

// Row, selection and identifier are ignored, so even a selected event is blank when these four
// values are 0.
bool isBlankEvent(const CEventItem& event) {
    return event.kind == 0 && event.code == 0 && event.flag == 0 && event.delay == 0;
}

}  // namespace

bool IsHoldMacro(const CMacro& macro) {
    bool counted = false;
    for (const CEventItem& event : macro.events) {
        if (isBlankEvent(event)) {
            continue;
        }
        if (event.flag == kFlagRelease) {
            return false;
        }
        counted = true;
    }
    // Still false for a macro that is empty or holds only blank events.
    return counted;
}

std::int32_t NewEventId(const std::vector<CEventItem>& events) {
    std::vector<std::int32_t> ids;
    ids.reserve(events.size());
    for (const CEventItem& event : events) {
        ids.push_back(event.id);
    }
    // Gaps are not filled: identifiers 1, 5 and 3 give 6, not 2.
    return NextIdentifier(ids, 1);
}

}  // namespace varneqz

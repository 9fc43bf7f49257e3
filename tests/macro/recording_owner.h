// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "macro/macro_library.h"

namespace varneqz {

// A view of the library that writes down what it is told: `repaints` counts the changes it
// would draw again for, `calls` the scrolling ones in order.
class RecordingOwner : public MacroLibraryObserver {
public:
    Rect viewRect() const override { return client; }
    void eventsChanged() override { ++repaints; }
    void macrosRenamed() override { ++repaints; }
    void rowsOverflowed(std::int32_t lastRow) override {
        calls.push_back("overflow " + std::to_string(lastRow));
    }
    void selectionMoved(std::int32_t row) override {
        calls.push_back("selected " + std::to_string(row));
    }
    void scrollTo(std::int32_t value) override {
        calls.push_back("scroll " + std::to_string(value));
    }
    void macroCreated() override { calls.push_back("created"); }
    void currentMacroChanged(std::int32_t eventCount) override {
        calls.push_back("current " + std::to_string(eventCount));
    }

    Rect client{0, 0, 200, 199};
    int repaints = 0;
    std::vector<std::string> calls;
};

}  // namespace varneqz

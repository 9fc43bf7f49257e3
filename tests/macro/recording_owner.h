#pragma once

#include <string>
#include <vector>

#include "macro/macro_library.h"

namespace varneqz {

// An event list that writes down what the library asks of it.
class RecordingOwner : public MacroListOwner {
public:
    Rect clientRect() const override { return client; }
    void repaint() override { ++repaints; }
    void scrollRange(std::int32_t value) override {
        calls.push_back("range " + std::to_string(value));
    }
    void scrollTo(std::int32_t row) override { calls.push_back("to " + std::to_string(row)); }
    void scrollResetForNewMacro() override { calls.push_back("reset new"); }
    void scrollResetForMacro(std::int32_t eventCount) override {
        calls.push_back("reset " + std::to_string(eventCount));
    }

    Rect client{0, 0, 200, 199};
    int repaints = 0;
    std::vector<std::string> calls;
};

}  // namespace varneqz

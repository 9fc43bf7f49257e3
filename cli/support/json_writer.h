// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varneqz::cli {

// Writes JSON with keys in the order they are given (the order of the file formats),
// two-space indented, UTF-8.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::int64_t number);
    JsonWriter& boolean(bool flag);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::string_view text);
    JsonWriter& value(std::u16string_view text);
    JsonWriter& null();

    const std::string& text() const { return out_; }

private:
    void beforeValue();
    void newline();

    std::string out_;
    // One entry per open object or array: whether it holds an item yet.
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};

}  // namespace varneqz::cli

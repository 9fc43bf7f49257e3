// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/support/json_writer.h"

#include <cstdio>

#include "profile/text.h"

namespace varneqz::cli {

// Indents by the number of containers open right now, so callers push or pop first: an end method
// pops before calling this, which lines its bracket up with the line that opened it.
void JsonWriter::newline() {
    out_ += '\n';
    out_.append(2 * hasItems_.size(), ' ');
}

// Runs before each item. A value after a key stays on the key's line, because the key already took
// the comma and the line break. At the top level hasItems_ is empty and nothing is written in
// front.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back()) {
            out_ += ',';
        }
        hasItems_.back() = true;
        newline();
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    // Pushed only after beforeValue(), which must mark this object as an item of its parent, not
    // of itself.
    hasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    // Read before the pop discards it. An object without items closes on the same line, as {}.
    const bool hadItems = hasItems_.back();
    hasItems_.pop_back();
    if (hadItems) {
        newline();
    }
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    hasItems_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    const bool hadItems = hasItems_.back();
    hasItems_.pop_back();
    if (hadItems) {
        newline();
    }
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // A key is written as a text item, which gives it the comma, line break and escaping. The flag
    // is set afterwards, since beforeValue() would otherwise clear it here.
    value(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out_ += escaped;
                } else {
                    out_ += c;
                }
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(std::u16string_view text) {
    return value(Utf8FromUtf16(text));
}

}  // namespace varneqz::cli

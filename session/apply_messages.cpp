// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/apply_messages.h"

#include "device/profile_image.h"
#include "profile/text.h"

namespace varneqz {

namespace {

// Turns the outcome of an apply into messages for the user, in a fixed order: files that could not
// be saved, then what stopped the apply or what went wrong with the mouse. Failures of one kind
// are joined into a single message with one line each. An apply in which everything succeeded
// gives an empty list.
std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) {
        if (!text.empty()) {
            text += u'\n';
        }
        text += line;
    }
    return text;
}

// Widens char by char without decoding, so the text must be pure ASCII, as the digits from
// std::to_string are.
std::u16string ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

std::u16string uploadFailure(std::size_t index, DeviceStatus status) {
    // Uploads are indexed from 0 but people count profiles from 1, so index 0 reads "Profile 1".
    const std::u16string profile = u"Profile " + ascii(std::to_string(index + 1));
    if (status == DeviceStatus::kTooManyEvents) {
        return profile + u" was not written to the mouse: its macros hold more than " +
               ascii(std::to_string(kMaxEventsPerImage)) + u" events.";
    }
    return profile + u" could not be written to the mouse.";
}

}  // namespace

UnsavedFile UnsavedFileOf(const SaveResult& failed) {
    return {failed.file(), failed.text()};
}

std::u16string unsavedText(const UnsavedFile& unsaved) {
    std::u16string text = u"Could not save " + DisplayPath(unsaved.file);
    if (!unsaved.why.empty()) {
        text += u": " + Utf16FromUtf8(unsaved.why);
    }
    return text + u".";
}

std::vector<std::u16string> applyMessages(const ApplyReport& report) {
    std::vector<std::u16string> messages;
    std::vector<std::u16string> lines;
    // A copy, because the report is const and the macro library's failure is added after the
    // profiles'.
    std::vector<UnsavedFile> unsaved = report.unsavedProfiles;
    if (report.unsavedMacroLibrary) {
        unsaved.push_back(*report.unsavedMacroLibrary);
    }
    for (const UnsavedFile& file : unsaved) {
        lines.push_back(unsavedText(file));
    }
    if (!lines.empty()) {
        messages.push_back(joinLines(lines));
    }
    if (!report.stoppedBy.empty()) {
        messages.push_back(u"Apply stopped before its end: " + Utf16FromUtf8(report.stoppedBy) +
                           u".");
        // The device results are left out once the apply has stopped early; the save failures
        // gathered above are still returned.
        return messages;
    }
    if (!report.device.mouseFound) {
        messages.emplace_back(kMouseNotFound);
        // Without a mouse, the upload results would only repeat the same cause for each profile.
        return messages;
    }
    // The vector still holds the save failures, which would otherwise show up again among the
    // upload lines.
    lines.clear();
    for (std::size_t i = 0; i < report.device.uploads.size(); ++i) {
        if (report.device.uploads[i] != DeviceStatus::kSuccess) {
            lines.push_back(uploadFailure(i, report.device.uploads[i]));
        }
    }
    if (!lines.empty()) {
        messages.push_back(joinLines(lines));
    }
    if (report.device.selection != DeviceStatus::kSuccess) {
        messages.emplace_back(kMouseNotFound);
    }
    return messages;
}

}  // namespace varneqz

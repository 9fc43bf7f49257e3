// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

namespace varneqz {

class ConfigurationSession;

// The mouse coming and going, as the support page's firmware label shows it: the mouse's
// version while it is plugged in, "-.--" once it has gone. The window's hot-plug watch
// reports the settled arrivals and the removals of the mouse's nodes; an Apply that has the
// link meanwhile is left alone, and an arrival waits for it to end.
class MousePresence {
public:
    explicit MousePresence(ConfigurationSession& session) : session_(session) {}

    // The events of a plug have settled: the mouse is looked for (when no link is open) and
    // asked for its version. The label's new text, "-.--" when the mouse does not answer;
    // none when it stays: the mouse was not found, or an Apply has the link (applyEnded()
    // then looks again).
    std::optional<std::u16string> arrived();
    // A node of the mouse went: the link closes, unless an Apply has it (which finds the
    // mouse gone by itself). The label's new text.
    std::u16string removed();
    // An Apply has ended: what an arrival that waited for it shows, if one did.
    std::optional<std::u16string> applyEnded();

private:
    ConfigurationSession& session_;
    bool waitingForApply_ = false;
};

}  // namespace varneqz

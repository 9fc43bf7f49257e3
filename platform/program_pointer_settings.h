// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <ostream>

#include "platform/host_setting_notes.h"
#include "session/host_pointer_values.h"

namespace varneqz {

// The desktop's pointer settings and this program's own: the desktop gets every value
// through `desktop`; the program's own double-click time and wheel lines (Qt's style hints)
// follow at once, as they would if the program read them from the desktop. What did not take
// goes to `notes` (standard error), once per run.
class ProgramPointerSettings final : public HostPointerSettings {
public:
    ProgramPointerSettings(std::unique_ptr<HostPointerSettings> desktop, std::ostream& notes);

    // The desktop's report.
    HostPointerReport apply(const HostPointerValues& values) override;

private:
    std::unique_ptr<HostPointerSettings> desktop_;
    std::ostream& notes_;
    HostSettingNotes told_;
};

}  // namespace varneqz

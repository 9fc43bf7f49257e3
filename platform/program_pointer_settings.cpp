// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/program_pointer_settings.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace varneqz {

ProgramPointerSettings::ProgramPointerSettings(std::unique_ptr<HostPointerSettings> desktop,
                                               std::ostream& notes)
    : desktop_(std::move(desktop)), notes_(notes) {}

HostPointerReport ProgramPointerSettings::apply(const HostPointerValues& values) {
    const HostPointerReport report = desktop_->apply(values);
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setMouseDoubleClickInterval(values.doubleClickMs);
    // Qt scrolls by lines only; a page per step leaves its lines as they are.
    if (values.wheelLines && *values.wheelLines != kWheelScrollPage) {
        hints->setWheelScrollLines(static_cast<int>(*values.wheelLines));
    }
    for (const std::string& line : told_.take(values, report)) {
        notes_ << "varneqz: " << line << '\n';
    }
    notes_.flush();
    return report;
}

}  // namespace varneqz

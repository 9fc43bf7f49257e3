// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

namespace varneqz {

// While an Apply talks to the mouse the program takes no input: keys, clicks and the wheel
// are dropped in every window of the program, which keeps painting and running its timers.
// The pointer shows that the program is busy for as long as the block lives.
class ApplyInputBlock final : public QObject {
public:
    ApplyInputBlock();
    ~ApplyInputBlock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace varneqz

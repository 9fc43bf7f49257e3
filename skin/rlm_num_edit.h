// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/vex_edit.h"

namespace varneqz {

// The angle-snap value field: takes typed digits, "-" and backspace only, and at most three
// characters (a character that makes the text longer is undone with the selection as it
// was). The range is the owner's business.
class CRLMNUMEdit : public CVexEdit {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 3;

    explicit CRLMNUMEdit(QWidget* parent = nullptr, int controlId = 0);

    // The program's face at 13 pixels, as the sensor page shows it.
    void SetFont();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace varneqz

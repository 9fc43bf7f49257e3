// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/skin_button.h"

namespace varneqz {

// A button without text that toggles its checked flag when the left button is pressed and
// released on it; a checked box shows its down picture.
class CVexCheckBox : public SkinButton {
    Q_OBJECT

public:
    explicit CVexCheckBox(QWidget* parent = nullptr, int controlId = 0);

    bool checked() const { return checked_; }
    void setChecked(bool checked);

protected:
    bool showsSelected() const override { return checked_; }
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Ticks or unticks, then tells the parent as a click does.
    void activate() override;

private:
    bool checked_ = false;
};

}  // namespace varneqz

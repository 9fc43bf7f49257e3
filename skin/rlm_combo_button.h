// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/vex_combo_button.h"

namespace varneqz {

// The angle-snap drop-down: a combo button whose menu is a CRLMMenu, 55 pixels wide when
// made wide, with a 13-pixel caption font.
class CRLMComboButton : public CVexComboButton {
    Q_OBJECT

public:
    static constexpr int kWideMenuWidth = 55;
    static constexpr int kCaptionFontHeight = 13;

    explicit CRLMComboButton(QWidget* parent = nullptr, int controlId = 0, Clock* clock = nullptr);

protected:
    SkinMenu* createMenu(QSize size, int menuId) override;
    int wideMenuWidth() const override { return kWideMenuWidth; }
    int captionFontHeight() const override { return kCaptionFontHeight; }
};

}  // namespace varneqz

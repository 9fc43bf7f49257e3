// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "pages/cpop_dlg.h"

namespace varneqz {

class CVexComboButton;
class MessagePresenter;

// The key-assignment pop-up: while it is open the keyboard capture hook reports every key
// to it and it shows the name of the last key touched. Keys never act on it (Enter, Escape,
// Tab and Space are keys to assign), only its buttons do. OK gives the function slot that
// key; OK before any key, Cancel and Close leave the slot as it was.
class AssignKeyPopup final : public CPopDlg {
    Q_OBJECT

public:
    AssignKeyPopup(const SkinPictureList& pictures, CVexComboButton& target,
                   MessagePresenter& messages, QWidget* parent = nullptr);

protected:
    void okClicked() override;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CVexComboButton& target_;
    MessagePresenter& messages_;
    std::optional<std::uint32_t> key_;
};

}  // namespace varneqz

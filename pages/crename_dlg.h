// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

#include "pages/page_host.h"
#include "skin/control_placer.h"
#include "skin/vex_button.h"
#include "skin/vex_edit.h"
#include "skin/vex_image_dialog.h"

namespace varneqz {

// The modal dialog that renames one profile. It opens with an empty name field that has the
// focus; OK or Enter gives the profile the field's text (an empty one too) and ends with
// kRenamed, Cancel, Close or Escape end with kCancelled and change nothing.
class CRenameDlg final : public CVexImageDialog {
    Q_OBJECT

public:
    static constexpr int kRenamed = 1;
    static constexpr int kCancelled = 2;

    // `index` is the profile's, 0-4.
    CRenameDlg(std::size_t index, PageHost& host, QWidget* parent = nullptr);

    // The control with that id (rename_dialog::ControlId); null for any other.
    QWidget* control(int id) const;

protected:
    void enterPressed() override { rename(); }
    void reject() override { done(kCancelled); }

private:
    void rename();

    const std::size_t index_;
    PageHost& host_;
    CVexButton ok_;
    CVexButton cancel_;
    CVexButton close_;
    CVexEdit name_;
    const std::array<PlacedWidget, 4> controls_;
};

}  // namespace varneqz

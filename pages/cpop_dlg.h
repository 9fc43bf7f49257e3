// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>

#include "skin/control_placer.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_pictures.h"
#include "skin/vex_button.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_static.h"

namespace varneqz {

// The program's one pop-up: a picture of its mode with up to three buttons, shown modally.
// It ends with kConfirmed (OK, or Enter) or kCancelled (Cancel, Close, or Escape). The pages
// that open the modes with more to do (key capture, the surface analysis) derive from it and
// take over the hooks below.
class CPopDlg : public CVexImageDialog {
    Q_OBJECT

public:
    static constexpr int kConfirmed = 1;
    static constexpr int kCancelled = 2;

    CPopDlg(PopupMode mode, const SkinPictureList& pictures, QWidget* parent = nullptr);

    PopupMode mode() const { return mode_; }
    // The control with that id (popup::ControlId); null for any other.
    QWidget* control(int id) const;

protected:
    // OK was clicked or Enter pressed.
    virtual void okClicked() { done(kConfirmed); }
    // Cancel or Close was clicked, or Escape pressed.
    virtual void cancelClicked() { done(kCancelled); }

    void enterPressed() override { okClicked(); }
    void reject() override { cancelClicked(); }

    CVexButton ok_;
    CVexButton cancel_;
    CVexButton close_;
    CVexStatic time_;
    CVexStatic image_;

private:
    const PopupMode mode_;
    const std::array<PlacedWidget, 5> controls_;
};

}  // namespace varneqz

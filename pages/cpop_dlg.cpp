// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/cpop_dlg.h"

#include "skin/layouts/control_ids.h"

namespace varneqz {

CPopDlg::CPopDlg(PopupMode mode, const SkinPictureList& pictures, QWidget* parent)
    : CVexImageDialog(parent),
      ok_(this, popup::kOk),
      cancel_(this, popup::kCancel),
      close_(this, popup::kClose),
      time_(this, popup::kTime),
      image_(this, popup::kImage),
      mode_(mode),
      controls_{{{popup::kOk, &ok_},
                 {popup::kCancel, &cancel_},
                 {popup::kClose, &close_},
                 {popup::kTime, &time_},
                 {popup::kImage, &image_}}} {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    placeWindow(*this, PopupLayout(mode_), pictures, controls_);
    // The statics show only in the modes whose pages fill them.
    time_.hide();
    image_.hide();
    connect(&ok_, &SkinButton::clicked, this, [this] { okClicked(); });
    connect(&cancel_, &SkinButton::clicked, this, [this] { cancelClicked(); });
    connect(&close_, &SkinButton::clicked, this, [this] { cancelClicked(); });
}

QWidget* CPopDlg::control(int id) const {
    return findPlaced(controls_, id);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/cpop_dlg.h"

#include <array>

#include "skin/layouts/control_ids.h"
#include "skin/skin_accessible_names.h"

namespace varneqz {

namespace {

// By PopupMode: the window manager's and the screen reader's title of each mode.
constexpr std::array<const char*, kPopupModeCount> kTitles{
    QT_TRANSLATE_NOOP("ControlNames", "Left click must stay assigned"),
    QT_TRANSLATE_NOOP("ControlNames", "Delete macro"),
    QT_TRANSLATE_NOOP("ControlNames", "Surface analysis"),
    QT_TRANSLATE_NOOP("ControlNames", "Surface analysis"),
    QT_TRANSLATE_NOOP("ControlNames", "Surface analysis result"),
    QT_TRANSLATE_NOOP("ControlNames", "Reset to default"),
    QT_TRANSLATE_NOOP("ControlNames", "Assign a key"),
};

// The time static has no entry, because what it shows depends on the mode; the constructor
// describes it instead.
constexpr ControlName kNames[] = {
    {popup::kOk, QT_TRANSLATE_NOOP("ControlNames", "OK")},
    {popup::kCancel, QT_TRANSLATE_NOOP("ControlNames", "Cancel")},
    {popup::kClose, QT_TRANSLATE_NOOP("ControlNames", "Close")},
    {popup::kImage, QT_TRANSLATE_NOOP("ControlNames", "Progress picture")},
};

}  // namespace

// The buttons and statics are declared before controls_, so they exist when the table takes their
// addresses. That table serves both placeWindow and control().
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
    // The mode's numeric value is the index, so kTitles has to keep the order of PopupMode: value
    // 1 gives "Delete macro".
    setWindowTitle(ControlText(kTitles[static_cast<std::size_t>(mode_)]));
    NameControls(kNames, [this](int id) { return control(id); });
    // The time static shows the captured key, or the analysis' seconds left.
    time_.setAccessibleDescription(ControlText(
        mode_ == PopupMode::AssignKey ? QT_TRANSLATE_NOOP("ControlNames", "Key")
                                      : QT_TRANSLATE_NOOP("ControlNames", "Seconds left")));
    // The statics show only in the modes whose pages fill them.
    time_.hide();
    // Hidden after placeWindow, so a derived dialog that fills a static has to show it itself.
    image_.hide();
    // The hooks are virtual and looked up at the click, so an override in a derived dialog takes
    // effect although the connection is made here. Enter and Escape reach the same two hooks
    // through enterPressed and reject.
    connect(&ok_, &SkinButton::clicked, this, [this] { okClicked(); });
    connect(&cancel_, &SkinButton::clicked, this, [this] { cancelClicked(); });
    // Close shares Cancel's hook, so by default both end the dialog with kCancelled, which is 2.
    connect(&close_, &SkinButton::clicked, this, [this] { cancelClicked(); });
}

QWidget* CPopDlg::control(int id) const {
    return findPlaced(controls_, id);
}

}  // namespace varneqz

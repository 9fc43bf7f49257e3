// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/crename_dlg.h"

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_accessible_names.h"
#include "skin/skin_pictures.h"

namespace varneqz {

namespace {

constexpr ControlName kNames[] = {
    {rename_dialog::kOk, QT_TRANSLATE_NOOP("ControlNames", "OK")},
    {rename_dialog::kCancel, QT_TRANSLATE_NOOP("ControlNames", "Cancel")},
    {rename_dialog::kClose, QT_TRANSLATE_NOOP("ControlNames", "Close")},
    {rename_dialog::kName, QT_TRANSLATE_NOOP("ControlNames", "Profile name")},
};

}  // namespace

// Keeps the profile's index and a reference to the host until OK is clicked, so the host has to
// outlive the dialog and the index has to stay that profile's meanwhile.
CRenameDlg::CRenameDlg(std::size_t index, PageHost& host, QWidget* parent)
    : CVexImageDialog(parent),
      index_(index),
      host_(host),
      ok_(this, rename_dialog::kOk),
      cancel_(this, rename_dialog::kCancel),
      close_(this, rename_dialog::kClose),
      name_(this, rename_dialog::kName),
      controls_{{{rename_dialog::kOk, &ok_},
                 {rename_dialog::kCancel, &cancel_},
                 {rename_dialog::kClose, &close_},
                 {rename_dialog::kName, &name_}}} {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Gives the field its place and size, so it has to come before FitFontToField, which fits the
    // font to that size.
    placeWindow(*this, RenameLayout(), host.skinPictures(), controls_);
    setWindowTitle(ControlText(QT_TRANSLATE_NOOP("ControlNames", "Rename profile")));
    NameControls(kNames, [this](int id) { return control(id); });
    // The field is lower than a line of its font: the name is set small enough to show whole.
    name_.FitFontToField();
    connect(&ok_, &SkinButton::clicked, this, &CRenameDlg::rename);
    // Cancel and Close both go through reject, so neither reaches the host and the name stays as
    // it was.
    connect(&cancel_, &SkinButton::clicked, this, &CRenameDlg::reject);
    connect(&close_, &SkinButton::clicked, this, &CRenameDlg::reject);
    // Typing can start at once, without a click into the field.
    name_.setFocus();
}

QWidget* CRenameDlg::control(int id) const {
    return findPlaced(controls_, id);
}

// The text goes to the host as typed, an empty one included. The host is called before done, so
// the request has been made by the time the caller sees kRenamed.
void CRenameDlg::rename() {
    host_.renameProfile(index_, name_.text().toStdU16String());
    done(kRenamed);
}

}  // namespace varneqz

#include "pages/crename_dlg.h"

#include <QKeyEvent>

#include "pages/skinned_placement.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

CRenameDlg::CRenameDlg(std::size_t index, PageHost& host, QWidget* parent)
    : CVexImageDialog(parent),
      index_(index),
      host_(host),
      ok_(this, kOkId),
      cancel_(this, kCancelId),
      close_(this, kCloseId),
      name_(this, kNameId) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    const WindowLayout& layout = RenameLayout();
    const SkinPictureList& pictures = host.skinPictures();
    SetBackgroundPicture(wholeSkinPicture(pictures, layout.pictures.backgroundFile()));
    for (const ControlLayout& placed : layout.controls) {
        placeSkinnedControl(*control(placed.id), placed, pictures);
    }
    connect(&ok_, &SkinButton::clicked, this, &CRenameDlg::rename);
    connect(&cancel_, &SkinButton::clicked, this, &CRenameDlg::reject);
    connect(&close_, &SkinButton::clicked, this, &CRenameDlg::reject);
    name_.setFocus();
}

QWidget* CRenameDlg::control(int id) {
    switch (id) {
        case kOkId:
            return &ok_;
        case kCancelId:
            return &cancel_;
        case kCloseId:
            return &close_;
        case kNameId:
            return &name_;
        default:
            return nullptr;
    }
}

void CRenameDlg::rename() {
    host_.renameProfile(index_, name_.text().toStdU16String());
    done(kRenamed);
}

void CRenameDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            rename();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            CVexImageDialog::keyPressEvent(event);
    }
}

}  // namespace varneqz

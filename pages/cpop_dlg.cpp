#include "pages/cpop_dlg.h"

#include <QKeyEvent>

#include "pages/skinned_placement.h"

namespace varneqz {

CPopDlg::CPopDlg(PopupMode mode, const SkinPictureList& pictures, QWidget* parent)
    : CVexImageDialog(parent),
      ok_(this, kOkId),
      cancel_(this, kCancelId),
      close_(this, kCloseId),
      time_(this, kTimeId),
      image_(this, kImageId),
      mode_(mode) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    placeControls(pictures);
    connect(&ok_, &SkinButton::clicked, this, [this] { okClicked(); });
    connect(&cancel_, &SkinButton::clicked, this, [this] { cancelClicked(); });
    connect(&close_, &SkinButton::clicked, this, [this] { cancelClicked(); });
}

QWidget* CPopDlg::control(int id) {
    switch (id) {
        case kOkId:
            return &ok_;
        case kCancelId:
            return &cancel_;
        case kCloseId:
            return &close_;
        case kTimeId:
            return &time_;
        case kImageId:
            return &image_;
        default:
            return nullptr;
    }
}

void CPopDlg::placeControls(const SkinPictureList& pictures) {
    const WindowLayout& layout = PopupLayout(mode_);
    SetBackgroundPicture(wholeSkinPicture(pictures, layout.pictures.backgroundFile()));
    for (int id : {kOkId, kCancelId, kCloseId, kTimeId, kImageId}) {
        QWidget* widget = control(id);
        const ControlLayout* placed = layout.find(id);
        if (placed == nullptr) {
            widget->hide();
            continue;
        }
        placeSkinnedControl(*widget, *placed, pictures);
        // The statics show only in the modes whose pages fill them.
        widget->setVisible(id != kTimeId && id != kImageId);
    }
}

void CPopDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            okClicked();
            return;
        case Qt::Key_Escape:
            cancelClicked();
            return;
        default:
            CVexImageDialog::keyPressEvent(event);
    }
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/control_placer.h"

#include "skin/layouts/skin_pictures.h"
#include "skin/list_scroll_bar.h"
#include "skin/skin_button.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_edit.h"
#include "skin/vex_image_dialog.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"
#include "skin/vex_mouse_static.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"

namespace varneqz {

namespace {

// Cuts one control's pictures as its class takes them.
class ControlSkinner {
public:
    // Keeps references, not copies, so it must not outlive its arguments; placeControls makes one
    // per control and uses it up in the same statement.
    ControlSkinner(const WindowLayout& layout, const ControlLayout& control,
                   const PictureSource& pictures)
        : layout_(layout), control_(control), pictures_(pictures) {}

    void operator()(SkinButton* button) const {
        button->SetPictures(cut(kStateNormal), cut(kStateOver), pressed(), cut(kStateDisable));
    }
    void operator()(CVexComboButton* button) const {
        button->SetPictures(cut(kStateNormal), cut(kStateOver), pressed());
    }
    // The cast picks the SkinButton overload for the four state pictures; without it the call
    // would choose this overload again and never end. Only the panel picture is added here.
    void operator()(CVexCbnColorButton* picker) const {
        (*this)(static_cast<SkinButton*>(picker));
        picker->setPanelPicture(pictures_.picture(kColourPanelFile));
    }
    void operator()(CVexStatic* field) const { field->SetBackgroundPicture(cut(kStateNormal)); }
    void operator()(CVexEdit* edit) const { edit->setBackgroundPicture(cut(kStateNormal)); }
    void operator()(CVexProgressCtrl* bar) const {
        bar->setBackgroundImage(cut(kStateNormal));
        // A mask without a down state falls back to over; if that is missing too, cut gives a null
        // image and the bar gets no fill picture.
        bar->setFillImage(cutsState(control_.cuts, kStateDown) ? cut(kStateDown) : cut(kStateOver));
    }
    void operator()(CVexSliderCtrl* slider) const {
        const QImage& thumb = pictures_.picture(kSliderNormalFile);
        slider->SetImages(cut(kStateNormal), thumb, thumb, pictures_.picture(kSliderDisableFile));
    }
    void operator()(CVexSliderCtrl3D* slider) const {
        slider->SetImages(cut(kStateNormal), pictures_.picture(kStepThumbFiles[0]),
                          pictures_.picture(kStepThumbFiles[1]),
                          pictures_.picture(kStepThumbFiles[2]));
    }
    void operator()(CVexListBox* list) const {
        list->setBackgroundPicture(cut(kStateNormal));
        list->SetupScrollBar(listScrollBarPictures(pictures_));
    }
    void operator()(CVexMacroCtrl* list) const {
        list->setBackgroundPicture(cut(kStateNormal));
        list->SetupScrollBar(listScrollBarPictures(pictures_));
    }
    void operator()(CVexMouseStatic* preview) const {
        preview->setPicture(pictures_.picture(kMousePictureFile));
    }

private:
    // A null image for a state the layout does not cut.
    QImage cut(PictureState state) const {
        // Asking the mask first keeps a state the control lacks away from cutControl, which would
        // report a missing picture when the group has none for it.
        return cutsState(control_.cuts, state) ? cutControl(layout_, control_, state, pictures_)
                                               : QImage();
    }
    QImage pressed() const {
        return cutsState(control_.cuts, kStateDown) ? cut(kStateDown) : cut(kStateNormal);
    }

    const WindowLayout& layout_;
    const ControlLayout& control_;
    const PictureSource& pictures_;
};

}  // namespace

// The generic lambda converts whichever pointer the variant holds to its QWidget base, which needs
// the full class definitions, hence the control headers above.
QWidget* asWidget(const SkinWidget& widget) {
    return std::visit([](auto* control) -> QWidget* { return control; }, widget);
}

// Call it after the last cutControl for this group, since it drops the pictures those cuts come
// from. Empty names in the group's file list are skipped.
void releaseWindowPictures(const WindowLayout& layout, const PictureSource& pictures) {
    for (std::u16string_view file : layout.pictures.files) {
        if (!file.empty()) {
            pictures.forget(file);
        }
    }
    pictures.forget(layout.pictures.backgroundFile());
}

// If an id is listed twice, the first entry wins.
QWidget* findPlaced(std::span<const PlacedWidget> widgets, int id) {
    for (const PlacedWidget& placed : widgets) {
        if (placed.id == id) {
            return asWidget(placed.widget);
        }
    }
    return nullptr;
}

void placeWindow(CVexImageDialog& window, const WindowLayout& layout, const PictureSource& pictures,
                 std::span<const PlacedWidget> widgets) {
    placeBackground(window, layout, pictures);
    placeControls(layout, pictures, widgets);
}

void placeBackground(CVexImageDialog& window, const WindowLayout& layout,
                     const PictureSource& pictures) {
    const QImage& background = pictures.picture(layout.pictures.backgroundFile());
    if (background.isNull()) {
        ReportUiLoadFailure();
    }
    window.SetBackgroundPicture(background);
}

void placeControls(const WindowLayout& layout, const PictureSource& pictures,
                   std::span<const PlacedWidget> widgets) {
    for (const PlacedWidget& placed : widgets) {
        QWidget* widget = asWidget(placed.widget);
        const ControlLayout* control = layout.find(placed.id);
        // A hidden control is left with the place and pictures it had, and the loop goes on to the
        // next.
        if (control == nullptr) {
            widget->hide();
            continue;
        }
        widget->setGeometry(toQRect(control->rect));
        // The variant's type picks the overload. A new class in SkinWidget needs its own one
        // above: a subclass of SkinButton would otherwise still compile and get just the plain
        // button pictures, as CVexCbnColorButton would without its panel.
        std::visit(ControlSkinner(layout, *control, pictures), placed.widget);
        widget->show();
    }
}

QImage cutControl(const WindowLayout& layout, const ControlLayout& control, PictureState state,
                  const PictureSource& pictures) {
    // The state is the index into the group's file list, and the area comes from cutRect(), not
    // from rect, which placeControls uses for the control's place in the window.
    return pictures.cut(layout.pictures.files[state], control.cutRect());
}

}  // namespace varneqz

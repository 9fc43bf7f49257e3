/*
 * Puts a widget in its place and gives it the skin pictures its layout entry names, and finds a
 * whole skin picture by its file name. The layout's kind decides which control class receives the
 * pictures, and one helper cuts them state by state.
 */
#include "pages/skinned_placement.h"

#include "skin/vex_button.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_edit.h"
#include "skin/vex_static.h"

namespace varneqz {

void placeSkinnedControl(QWidget& widget, const ControlLayout& layout,
                         const SkinPictureList& pictures) {
    const Rect& r = layout.rect;
    const Rect cut = layout.cutRect();
    widget.setGeometry(r.x, r.y, r.width, r.height);
    auto state = [&](int pictureState) {
        return cutsState(layout.cuts, pictureState)
                   ? pictures.picture(layout.element, pictureState, cut)
                   : QImage();
    };
    // The casts are unchecked, so the widget has to be of the class its layout kind stands for.
    switch (layout.kind) {
        case ControlKind::Button: {
            const QImage normal = state(kStateNormal);
            // A button without a "down" cut shows its normal look when pressed; missing "over" and
            // "disable" cuts are passed on as null images.
            const QImage down = cutsState(layout.cuts, kStateDown) ? state(kStateDown) : normal;
            static_cast<CVexButton&>(widget).SetPictures(normal, state(kStateOver), down,
                                                         state(kStateDisable));
            break;
        }
        case ControlKind::ComboButton:
            static_cast<CVexComboButton&>(widget).SetPictures(state(kStateNormal),
                                                              state(kStateOver), state(kStateDown));
            break;
        case ControlKind::Static:
            static_cast<CVexStatic&>(widget).SetBackgroundPicture(state(kStateNormal));
            break;
        case ControlKind::Edit:
            static_cast<CVexEdit&>(widget).setBackgroundPicture(state(kStateNormal));
            break;
        // Other kinds get their geometry and no picture.
        default:
            break;
    }
}

const QImage& wholeSkinPicture(const SkinPictureList& pictures, std::u16string_view file) {
    const auto& names = SkinPictureFileNames();
    // A name's position in the list is also its slot number, so both have to keep the same order.
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        if (names[slot] == file) {
            return pictures.slot(static_cast<int>(slot));
        }
    }
    // The function returns a reference, so an unknown name needs an image that outlives the call;
    // all such names share this null one.
    static const QImage kMissing;
    return kMissing;
}

}  // namespace varneqz

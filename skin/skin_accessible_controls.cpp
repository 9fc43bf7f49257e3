// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessible_controls.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "skin/color_panel.h"
#include "skin/colour_name.h"
#include "skin/skin_accessible_press.h"
#include "skin/skin_menu.h"
#include "skin/vex_button.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_mouse_static.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_scroll_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"

namespace varneqz {

namespace {

// Answers accessibility clients by reading the widget at each request, and turns their actions
// into presses and new values. SkinAccessible::text() passes name and value requests to
// shownText() and valueText(), which the control types override. TrackAccessible checks and limits
// a new value, then leaves storing it to setLimited(). Combo and colour buttons add their pop-up
// as one child after the widget's own, through three helpers that must agree on its index.
QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A window that pops up over the control, as its only accessible child besides its own.
int PopUpCount(const QWidget* popUp) {
    return popUp != nullptr ? 1 : 0;
}

QAccessibleInterface* PopUpChild(const QAccessibleWidget& owner, QWidget* popUp, int index) {
    // The qualified calls bypass the overrides. A plain childCount() would already include the
    // pop-up, and a plain child() would come straight back here without end.
    const int own = owner.QAccessibleWidget::childCount();
    if (index < own) {
        return owner.QAccessibleWidget::child(index);
    }
    // The pop-up takes the index after the last own child: with two own children, 0 and 1 go to
    // the base and 2 is the pop-up. A higher index, or no pop-up, gives null.
    return index == own && popUp != nullptr ? QAccessible::queryAccessibleInterface(popUp)
                                            : nullptr;
}

int IndexOfPopUp(const QAccessibleWidget& owner, QWidget* popUp,
                 const QAccessibleInterface* child) {
    // Compared by the object behind the interface, and answered with the index at which PopUpChild
    // hands the pop-up out.
    if (popUp != nullptr && child != nullptr && child->object() == popUp) {
        return owner.QAccessibleWidget::childCount();
    }
    return owner.QAccessibleWidget::indexOfChild(child);
}

}  // namespace

SkinAccessible::SkinAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QString SkinAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: {
            const QString given = widget()->accessibleName();
            // A name given to the widget wins; what the control shows is only the fallback.
            return given.isEmpty() ? shownText() : given;
        }
        case QAccessible::Value:
            return valueText();
        default:
            return QAccessibleWidget::text(t);
    }
}

QStringList SkinButtonAccessible::actionNames() const {
    return QStringList(pressAction()) + SkinAccessible::actionNames();
}

// The press waits for the event loop: a click may open a modal dialog, and the client's call
// must not wait for that to close.
void SkinButtonAccessible::doAction(const QString& actionName) {
    // Both actions lead to the same press, since pressing a check box is what toggles it. Other
    // names go to the base class.
    if (actionName != pressAction() && actionName != toggleAction()) {
        SkinAccessible::doAction(actionName);
        return;
    }
    QWidget* button = widget();
    if (!button->isEnabled()) {
        return;
    }
    // The button is the timer's context object, so the press is dropped if the button is destroyed
    // before the event loop gets to it.
    QTimer::singleShot(0, button, [button] { PressAt(*button, button->rect().center()); });
}

PushButtonAccessible::PushButtonAccessible(CVexButton* button)
    : SkinButtonAccessible(button, QAccessible::Button) {}

const CVexButton& PushButtonAccessible::button() const {
    // The constructor takes nothing but a CVexButton, so the cast needs no check. The other
    // classes here rely on their constructors in the same way.
    return *static_cast<const CVexButton*>(widget());
}

QAccessible::State PushButtonAccessible::state() const {
    QAccessible::State state = SkinButtonAccessible::state();
    state.pressed = button().pressed();
    state.selected = button().selected();
    return state;
}

QString PushButtonAccessible::shownText() const {
    return FromU16(button().text());
}

CheckBoxAccessible::CheckBoxAccessible(CVexCheckBox* box)
    : SkinButtonAccessible(box, QAccessible::CheckBox) {}

const CVexCheckBox& CheckBoxAccessible::box() const {
    return *static_cast<const CVexCheckBox*>(widget());
}

QAccessible::State CheckBoxAccessible::state() const {
    QAccessible::State state = SkinButtonAccessible::state();
    state.checkable = true;
    state.checked = box().checked();
    return state;
}

QStringList CheckBoxAccessible::actionNames() const {
    // The order is toggle, press, then what the base class offers.
    return QStringList(toggleAction()) + SkinButtonAccessible::actionNames();
}

ComboButtonAccessible::ComboButtonAccessible(CVexComboButton* combo)
    : SkinButtonAccessible(combo, QAccessible::ComboBox) {}

CVexComboButton& ComboButtonAccessible::combo() const {
    return *static_cast<CVexComboButton*>(widget());
}

QAccessible::State ComboButtonAccessible::state() const {
    QAccessible::State state = SkinButtonAccessible::state();
    const SkinMenu* menu = combo().menu();
    // A menu that does not exist counts as closed, like a hidden one. Expanded and collapsed are
    // both derived from this flag so that they stay opposites.
    const bool open = menu != nullptr && menu->isVisible();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = open;
    state.collapsed = !open;
    state.selected = combo().selected();
    return state;
}

int ComboButtonAccessible::childCount() const {
    return SkinButtonAccessible::childCount() + PopUpCount(combo().menu());
}

QAccessibleInterface* ComboButtonAccessible::child(int index) const {
    return PopUpChild(*this, combo().menu(), index);
}

int ComboButtonAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return IndexOfPopUp(*this, combo().menu(), child);
}

QString ComboButtonAccessible::shownText() const {
    // Without a given name the caption serves as both name and value.
    return valueText();
}

QString ComboButtonAccessible::valueText() const {
    return FromU16(combo().caption());
}

ColourButtonAccessible::ColourButtonAccessible(CVexCbnColorButton* picker)
    : SkinButtonAccessible(picker, QAccessible::ButtonDropDown) {}

CVexCbnColorButton& ColourButtonAccessible::picker() const {
    return *static_cast<CVexCbnColorButton*>(widget());
}

QAccessible::State ColourButtonAccessible::state() const {
    QAccessible::State state = SkinButtonAccessible::state();
    const CColorPanel* panel = picker().panel();
    state.hasPopup = true;
    // The panel may be null, which reads as not expanded.
    state.expanded = panel != nullptr && panel->isVisible();
    return state;
}

int ColourButtonAccessible::childCount() const {
    return SkinButtonAccessible::childCount() + PopUpCount(picker().panel());
}

QAccessibleInterface* ColourButtonAccessible::child(int index) const {
    return PopUpChild(*this, picker().panel(), index);
}

int ColourButtonAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return IndexOfPopUp(*this, picker().panel(), child);
}

QString ColourButtonAccessible::shownText() const {
    return QCoreApplication::translate("SkinAccessibility", "Colour");
}

QString ColourButtonAccessible::valueText() const {
    return ColourName(picker().colour());
}

TrackAccessible::TrackAccessible(SkinTrackControl* track, QAccessible::Role role)
    : SkinAccessible(track, role) {}

SkinTrackControl& TrackAccessible::track() const {
    return *static_cast<SkinTrackControl*>(widget());
}

void* TrackAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        // The caller gets a void pointer and casts it back to the value interface, so the
        // conversion to that base has to happen here. A plain `this` could point at a different
        // base of the object.
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return SkinAccessible::interface_cast(type);
}

// The owner disables a track control through its state as well as through the widget.
QAccessible::State TrackAccessible::state() const {
    QAccessible::State state = SkinAccessible::state();
    if (track().state() == SkinTrackControl::kDisabled) {
        state.disabled = true;
    }
    return state;
}

QVariant TrackAccessible::currentValue() const {
    return current();
}

void TrackAccessible::setCurrentValue(const QVariant& value) {
    const ValueRange range = track().range();
    // A disabled control ignores the request, whether the widget or the track's own state disables
    // it, to match what state() reports.
    if (!widget()->isEnabled() || track().state() == SkinTrackControl::kDisabled) {
        return;
    }
    // The range may be reversed, and std::clamp is undefined when its low bound lies above its
    // high one. For a range from 5 to 2 the bounds become 2 and 5, so a request for 9 is stored as
    // 5.
    const int low = std::min(range.minimum, range.maximum);
    const int high = std::max(range.minimum, range.maximum);
    // A value that does not convert to a number reads as 0 and is then limited like any other.
    setLimited(std::clamp(value.toInt(), low, high));
}

QVariant TrackAccessible::maximumValue() const {
    return track().range().maximum;
}

QVariant TrackAccessible::minimumValue() const {
    return track().range().minimum;
}

// The step a drag snaps to and a key moves by.
QVariant TrackAccessible::minimumStepSize() const {
    // A step of zero or less is reported as 1.
    return std::max(track().range().step, 1);
}

QString TrackAccessible::valueText() const {
    return QString::number(current());
}

SliderAccessible::SliderAccessible(CVexSliderCtrl* slider)
    : TrackAccessible(slider, QAccessible::Slider) {}

CVexSliderCtrl& SliderAccessible::slider() const {
    return *static_cast<CVexSliderCtrl*>(widget());
}

int SliderAccessible::current() const {
    return slider().value();
}

void SliderAccessible::setLimited(int value) {
    slider().SetValue(value);
}

ThreeThumbAccessible::ThreeThumbAccessible(CVexSliderCtrl3D* slider)
    : TrackAccessible(slider, QAccessible::Slider) {}

CVexSliderCtrl3D& ThreeThumbAccessible::slider() const {
    return *static_cast<CVexSliderCtrl3D*>(widget());
}

int ThreeThumbAccessible::shownThumb() const {
    const int active = slider().activeThumb();
    // Without an active thumb from 1 to 3 the first one stands in. current() and setLimited() both
    // go through here, so clients read and write the same thumb as long as the active one does not
    // change.
    return active >= 1 && active <= 3 ? active : 1;
}

QString ThreeThumbAccessible::valueText() const {
    // The text gives all three thumbs, such as "10, 20, 30", while currentValue() reports just the
    // one from shownThumb().
    return QStringLiteral("%1, %2, %3")
        .arg(slider().value(1))
        .arg(slider().value(2))
        .arg(slider().value(3));
}

int ThreeThumbAccessible::current() const {
    return slider().value(shownThumb());
}

void ThreeThumbAccessible::setLimited(int value) {
    slider().SetThumb(shownThumb(), value, true);
}

ScrollBarAccessible::ScrollBarAccessible(CVexScrollCtrl* bar)
    : TrackAccessible(bar, QAccessible::ScrollBar) {}

CVexScrollCtrl& ScrollBarAccessible::bar() const {
    return *static_cast<CVexScrollCtrl*>(widget());
}

QString ScrollBarAccessible::shownText() const {
    const QWidget* list = widget()->parentWidget();
    const QString listName = list != nullptr ? list->accessibleName() : QString();
    // A bar whose parent is named "Events" is called "Events scroll bar"; with no parent, or an
    // unnamed one, the general name is used.
    return listName.isEmpty()
               ? QCoreApplication::translate("SkinAccessibility", "Scroll bar")
               : QCoreApplication::translate("SkinAccessibility", "%1 scroll bar").arg(listName);
}

int ScrollBarAccessible::current() const {
    return bar().value();
}

void ScrollBarAccessible::setLimited(int value) {
    bar().SetValue(value);
}

StaticAccessible::StaticAccessible(CVexStatic* label)
    : SkinAccessible(label, QAccessible::StaticText) {}

const CVexStatic& StaticAccessible::label() const {
    return *static_cast<const CVexStatic*>(widget());
}

QAccessible::Role StaticAccessible::role() const {
    // Decided at each request from the current text, so a label changes between picture and text
    // as its text comes and goes. The role given to the constructor does not settle it.
    return label().CurrentText().empty() ? QAccessible::Graphic : QAccessible::StaticText;
}

// A value field that shows nothing yet is called by what it will show.
QString StaticAccessible::shownText() const {
    const QString shown = FromU16(label().CurrentText());
    return shown.isEmpty() ? widget()->accessibleDescription() : shown;
}

MousePictureAccessible::MousePictureAccessible(CVexMouseStatic* picture)
    : SkinAccessible(picture, QAccessible::Graphic) {}

QString MousePictureAccessible::shownText() const {
    // A fixed name, used when the widget has not been given one.
    return QCoreApplication::translate("SkinAccessibility", "Mouse lighting");
}

ProgressAccessible::ProgressAccessible(CVexProgressCtrl* bar)
    : SkinAccessible(bar, QAccessible::ProgressBar) {}

QString ProgressAccessible::valueText() const {
    // The bare number, without a percent sign or the range it belongs to.
    return QString::number(static_cast<const CVexProgressCtrl*>(widget())->value());
}

}  // namespace varneqz

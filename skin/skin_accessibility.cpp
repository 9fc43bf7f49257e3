// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessibility.h"

#include <QAccessible>

#include "skin/color_panel.h"
#include "skin/skin_accessible_controls.h"
#include "skin/skin_accessible_items.h"
#include "skin/skin_menu.h"
#include "skin/vex_button.h"
#include "skin/vex_cbn_color_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_combo_button.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"
#include "skin/vex_mouse_static.h"
#include "skin/vex_progress_ctrl.h"
#include "skin/vex_scroll_ctrl.h"
#include "skin/vex_slider_ctrl.h"
#include "skin/vex_slider_ctrl_3d.h"
#include "skin/vex_static.h"

namespace varneqz {

namespace {

// Chooses the accessible interface for a skinned widget and tells accessibility clients when
// certain controls change. Qt calls SkinAccessibleFactory, which tries the buttons, then the
// tracks, then the rest, and returns null for an object it does not know. For track controls,
// check boxes and combo buttons, building the interface also connects a signal of the control,
// whose handler sends the QAccessible event. InstallSkinAccessibility registers the factory with
// Qt.
void TellValueChanged(QWidget* control, const QVariant& value) {
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

// A track control reports every new value, whoever set it.
QAccessibleInterface* WatchedTrack(SkinTrackControl* track, TrackAccessible* accessible) {
    // The track is the context object as well as the sender, so the connection ends with it and
    // the captured pointer cannot outlive it.
    QObject::connect(track, &SkinControl::notify, track, [track] {
        // Asked for at each notification instead of captured, because Qt owns the interface and
        // may delete it while the track lives on.
        QAccessibleInterface* known = QAccessible::queryAccessibleInterface(track);
        if (known != nullptr && known->valueInterface() != nullptr) {
            TellValueChanged(track, known->valueInterface()->currentValue());
        }
    });
    return accessible;
}

QAccessibleInterface* WatchedCheckBox(CVexCheckBox* box) {
    QObject::connect(box, &SkinButton::clicked, box, [box] {
        QAccessible::State changed;
        // In a state-change event a set bit names a state that has changed, not its new value, so
        // this is true also when the box has just been cleared.
        changed.checked = true;
        QAccessibleStateChangeEvent event(box, changed);
        QAccessible::updateAccessibility(&event);
    });
    return new CheckBoxAccessible(box);
}

// The owner sets the caption once the choice has been reported, so the news waits for it.
QAccessibleInterface* WatchedCombo(CVexComboButton* combo) {
    // The lambda reads the caption when it runs, not when the signal is sent. A queued call is
    // dropped if the combo is destroyed first.
    QObject::connect(
        combo, &SkinControl::notify, combo,
        [combo] { TellValueChanged(combo, QString::fromStdU16String(combo->caption())); },
        Qt::QueuedConnection);
    return new ComboButtonAccessible(combo);
}

QAccessibleInterface* ButtonInterface(QObject* object) {
    // qobject_cast also accepts derived classes, so the first match decides: a more specific class
    // has to be tested before its base.
    if (auto* box = qobject_cast<CVexCheckBox*>(object)) {
        return WatchedCheckBox(box);
    }
    if (auto* combo = qobject_cast<CVexComboButton*>(object)) {
        return WatchedCombo(combo);
    }
    if (auto* picker = qobject_cast<CVexCbnColorButton*>(object)) {
        return new ColourButtonAccessible(picker);
    }
    if (auto* button = qobject_cast<CVexButton*>(object)) {
        return new PushButtonAccessible(button);
    }
    return nullptr;
}

QAccessibleInterface* TrackInterface(QObject* object) {
    if (auto* slider = qobject_cast<CVexSliderCtrl*>(object)) {
        return WatchedTrack(slider, new SliderAccessible(slider));
    }
    if (auto* slider = qobject_cast<CVexSliderCtrl3D*>(object)) {
        return WatchedTrack(slider, new ThreeThumbAccessible(slider));
    }
    if (auto* bar = qobject_cast<CVexScrollCtrl*>(object)) {
        return WatchedTrack(bar, new ScrollBarAccessible(bar));
    }
    return nullptr;
}

QAccessibleInterface* OtherInterface(QObject* object) {
    if (auto* label = qobject_cast<CVexStatic*>(object)) {
        return new StaticAccessible(label);
    }
    if (auto* list = qobject_cast<CVexListBox*>(object)) {
        return new ListBoxAccessible(list);
    }
    if (auto* events = qobject_cast<CVexMacroCtrl*>(object)) {
        return new MacroEventsAccessible(events);
    }
    if (auto* menu = qobject_cast<SkinMenu*>(object)) {
        return new MenuAccessible(menu);
    }
    if (auto* panel = qobject_cast<CColorPanel*>(object)) {
        return new ColourPanelAccessible(panel);
    }
    if (auto* picture = qobject_cast<CVexMouseStatic*>(object)) {
        return new MousePictureAccessible(picture);
    }
    if (auto* bar = qobject_cast<CVexProgressCtrl*>(object)) {
        return new ProgressAccessible(bar);
    }
    return nullptr;
}

// Qt asks once for each class of the object's chain, most derived first; the object's own
// type decides, so the first ask answers for all.
QAccessibleInterface* SkinAccessibleFactory(const QString&, QObject* object) {
    // Qt may ask about objects that are not widgets, while the interfaces made here all stand for
    // one.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (QAccessibleInterface* button = ButtonInterface(object)) {
        return button;
    }
    if (QAccessibleInterface* track = TrackInterface(object)) {
        return track;
    }
    // A null result leaves the object to Qt's other factories and its own defaults.
    return OtherInterface(object);
}

}  // namespace

void InstallSkinAccessibility() {
    // The initialiser of a local static runs once, so a repeated call does not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(SkinAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace varneqz

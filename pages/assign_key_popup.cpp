// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/assign_key_popup.h"

#include "macro/key_names.h"
#include "pages/page_host.h"
#include "platform/key_capture_hook.h"
#include "profile/profile_record.h"
#include "skin/skin_font.h"
#include "skin/vex_combo_button.h"
#include "skin/x11_preference.h"

namespace varneqz {

namespace {

// Turns a key press into the key of a function slot. Showing the pop-up installs the capture hook;
// its events reach event(), which stores the key in key_ and displays its name. okClicked() then
// writes that key to the target button, and hiding removes the hook and gives up any keyboard
// grab.
constexpr int kKeyNameHeight = 14;

// On X11 the desktop keeps some keys (Super, Print) for itself unless a window grabs the
// keyboard; other platforms do not let a window take them.
bool grabsKeyboard() {
    return runsOnX11();
}

}  // namespace

AssignKeyPopup::AssignKeyPopup(const SkinPictureList& pictures, CVexComboButton& target,
                               MessagePresenter& messages, QWidget* parent)
    : CPopDlg(PopupMode::AssignKey, pictures, parent), target_(target), messages_(messages) {
    time_.SetTextFont(ProgramFont(kKeyNameHeight));
    time_.setCentreHorizontally(true);
    time_.show();
    setFocusPolicy(Qt::StrongFocus);
}

void AssignKeyPopup::okClicked() {
    if (!key_) {
        cancelClicked();
        return;
    }
    target_.SetSelection(KeyName(*key_), kFunctionSingleKey, static_cast<int>(*key_));
    done(kConfirmed);
}

bool AssignKeyPopup::event(QEvent* event) {
    if (event->type() == KeyHookEvent::hookType()) {
        key_ = static_cast<const KeyHookEvent*>(event)->virtualKey();
        time_.SetText(KeyName(*key_));
        return true;
    }
    switch (event->type()) {
        // Qt's own key events end here without touching key_, so Escape or Enter cannot reach the
        // dialog's default handling and close the pop-up.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        case QEvent::WindowActivate:
            // The grab waits for activation because X11 refuses one for a window that is not
            // viewable yet.
            if (grabsKeyboard()) {
                grabKeyboard();
            }
            break;
        default:
            break;
    }
    return CPopDlg::event(event);
}

void AssignKeyPopup::showEvent(QShowEvent* event) {
    CPopDlg::showEvent(event);
    setFocus();
    if (!KeyCaptureHook::instance().install(this)) {
        messages_.showMessage(u"set hook failed.");
    }
}

void AssignKeyPopup::hideEvent(QHideEvent* event) {
    KeyCaptureHook::instance().remove(this);
    // Needs no platform test: releasing does nothing when this widget holds no grab.
    releaseKeyboard();
    CPopDlg::hideEvent(event);
}

}  // namespace varneqz

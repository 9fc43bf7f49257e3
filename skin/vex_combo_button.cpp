// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_combo_button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_text.h"
#include "skin/text_placement.h"
#include "skin/vex_menu.h"

namespace varneqz {

namespace {
// Runs a drop-down button that creates its menu on first use and opens it by click or key. While
// the menu shows, a timer keeps noting the time; a left press compares that note with the present
// to tell whether the menu has just closed, and openMenu obeys the answer on release. A choice
// comes back through menuNotified, which tells the parent first and then updates the caption.
constexpr int kMenuWatchMs = 100;
}  // namespace

// Without a given clock the button uses its own steadyClock_. The watch timer is only prepared
// here; the first opening starts it, so lastSeenOpen_ stays 0 until then.
CVexComboButton::CVexComboButton(QWidget* parent, int controlId, Clock* clock)
    : SkinButton(parent, controlId),
      captionFont_(DefaultSkinFont()),
      clock_(clock != nullptr ? clock : &steadyClock_) {
    menuWatch_.setInterval(kMenuWatchMs);
    connect(&menuWatch_, &QTimer::timeout, this, &CVexComboButton::watchMenu);
}

void CVexComboButton::SetPictures(const QImage& normal, const QImage& over, const QImage& down) {
    SkinButton::SetPictures(normal, over, down, QImage());
}

SkinMenu* CVexComboButton::createMenu(QSize size, int menuId) {
    return new CVexMenu(this, menuId, size);
}

void CVexComboButton::ensureMenu(QSize size) {
    if (menu_ != nullptr) {
        return;
    }
    // The tick count serves as the root menu's id; the owner never sees it.
    menu_ = createMenu(size, static_cast<int>(clock_->tickMs()));
    connect(menu_, &SkinMenu::notify, this, &CVexComboButton::menuNotified);
}

void CVexComboButton::AddItem(int id, const std::u16string& text) {
    // The size counts only if this call creates the menu. After CreateWideMenu the wide menu is
    // kept, and items simply join it.
    ensureMenu(QSize(width() - 2, 10));
    menu_->AddItem(id, text);
}

void CVexComboButton::AddSubItem(int id, int parentId, const std::u16string& text) {
    // A sub-item added before the menu exists is dropped, so AddItem or CreateWideMenu has to come
    // first.
    if (menu_ != nullptr) {
        menu_->AddSubItem(id, parentId, text);
    }
}

void CVexComboButton::CreateWideMenu() {
    if (menu_ == nullptr) {
        ensureMenu(QSize(wideMenuWidth(), 10));
        return;
    }
    menu_->move(0, 0);
    menu_->resize(wideMenuWidth(), 20);
}

void CVexComboButton::SetSelection(const std::u16string& caption, int code, int parameter) {
    caption_ = caption;
    code_ = code;
    parameter_ = parameter;
    update();
}

std::u16string CVexComboButton::GetItemText(int id) const {
    if (menu_ == nullptr) {
        return {};
    }
    const MenuItem* item = menu_->FindItem(id);
    return item != nullptr ? item->text : std::u16string();
}

void CVexComboButton::SetFont() {
    captionFont_ = ProgramFont(captionFontHeight());
    update();
}

void CVexComboButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void CVexComboButton::setShowCaption(bool show) {
    showCaption_ = show;
    update();
}

void CVexComboButton::setCaptionColours(Argb normal, Argb hover) {
    normalCaptionColour_ = normal;
    hoverCaptionColour_ = hover;
    update();
}

void CVexComboButton::watchMenu() {
    if (menu_ != nullptr && menu_->isVisible()) {
        lastSeenOpen_ = clock_->tickMs();
    }
}

void CVexComboButton::paintText(QPainter& painter, const ButtonLook& look) {
    if (!showCaption_) {
        return;
    }
    DrawShortenedSkinText(painter, caption_,
                          ComboCaptionColour(look, normalCaptionColour_, hoverCaptionColour_),
                          &captionFont_, comboCaptionBox({width(), height()}));
}

void CVexComboButton::mousePressEvent(QMouseEvent* event) {
    SkinButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Judged at the press rather than the release, so the time the button is held down does
        // not count towards the gap since the menu was last seen open.
        justClosed_ = MenuJustClosed(clock_->tickMs(), lastSeenOpen_);
    }
}

void CVexComboButton::showMenu() {
    const QPoint corner = mapToGlobal(QPoint(0, openUpward_ ? 0 : height()));
    menu_->ShowAt(openUpward_ ? MenuPlacement::BottomLeft : MenuPlacement::TopLeft, corner);
}

void CVexComboButton::mouseReleaseEvent(QMouseEvent* event) {
    SkinButton::mouseReleaseEvent(event);
    if (endLeftRelease(event)) {
        openMenu();
    }
}

void CVexComboButton::openMenu() {
    if (menu_ != nullptr && !justClosed_) {
        // Blocks another opening until the next left press judges afresh or activate clears the
        // flag.
        justClosed_ = true;
        menuWatch_.start();
        showMenu();
    }
}

void CVexComboButton::activate() {
    if (menu_ == nullptr || menu_->isVisible()) {
        return;
    }
    // A key never closes the menu the way a click on the button does, so nothing has just
    // closed it.
    justClosed_ = false;
    openMenu();
    menu_->lightFirstItem();
}

void CVexComboButton::keyPressEvent(QKeyEvent* event) {
    const bool menuOpen = menu_ != nullptr && menu_->isVisible();
    const bool altArrow = (event->modifiers() & Qt::AltModifier) != 0 &&
                          (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
    // Tested before the menu is offered the key, so Alt+Down closes an open menu instead of moving
    // within it.
    if (altArrow || event->key() == Qt::Key_F4) {
        SkinControl::keyPressEvent(event);
        // Comes after the base call so that the event ends up accepted whatever that handler set.
        event->accept();
        if (menuOpen) {
            menu_->HideChain();
        } else {
            activate();
        }
        return;
    }
    // Keys the open menu does not take fall through to the button's own handling.
    if (menuOpen && menu_->handleKey(event->key())) {
        SkinControl::keyPressEvent(event);
        event->accept();
        return;
    }
    SkinButton::keyPressEvent(event);
}

void CVexComboButton::menuNotified(int code, qintptr value) {
    if (code == MENU_VISIBILITY_CODE) {
        // Emitted directly, because notifyParent would send the control id in place of this code.
        emit notify(MENU_VISIBILITY_CODE, value);
        return;
    }
    const MenuItem* item = menu_->FindItem(static_cast<int>(value));
    if (item == nullptr) {
        return;
    }
    // Copied because the parent's handler may change the menu, which could leave `item` pointing
    // at nothing.
    const std::u16string text = item->text;
    notifyParent(value);
    // Read only after the parent has been told, as its handler may clear the flag; the handler
    // must therefore run directly, not queued. A cleared flag spares the caption for one choice
    // and is then set again. While it is set, a caption the handler gave through SetSelection is
    // overwritten here.
    if (apply_) {
        caption_ = text;
        code_ = static_cast<int>(value);
        update();
    } else {
        apply_ = true;
    }
}

}  // namespace varneqz

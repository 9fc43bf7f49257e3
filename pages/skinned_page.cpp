// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/skinned_page.h"

#include "skin/skin_pictures.h"

namespace varneqz {

SkinnedPage::SkinnedPage(PageHost& host, const WindowLayout& layout, QWidget* parent)
    : CVexImageDialog(parent), host_(host), layout_(layout) {
    // A dialog is a top-level window by default, even with a parent. Qt::Widget takes that flag
    // away and lets the page sit inside its parent.
    setWindowFlags(Qt::Widget);
}

void SkinnedPage::listControls(std::initializer_list<PlacedWidget> controls) {
    controls_.insert(controls_.end(), controls);
}

void SkinnedPage::nameControls(std::span<const ControlName> names) {
    NameControls(names, [this](int id) { return control(id); });
}

QWidget* SkinnedPage::control(int id) const {
    return findPlaced(controls_, id);
}

void SkinnedPage::ensurePlaced() {
    if (placed_) {
        return;
    }
    // Set before the work starts, so a call that comes back here from placed() returns at once.
    placed_ = true;
    placeControls(layout_, host_.skinPictures(), controls_);
    placed();
    releaseWindowPictures(layout_, host_.skinPictures());
}

void SkinnedPage::tickWhileShown(QTimer& timer, std::function<void()> tick) {
    // The connection takes its own copy of the function, so it has to come before the move below,
    // which may leave tick empty.
    connect(&timer, &QTimer::timeout, this, tick);
    shownTimers_.emplace_back(&timer, std::move(tick));
    // A page already on screen has had its show event, so the timer is started here; its first
    // tick then comes after one interval.
    if (isVisible()) {
        timer.start();
    }
}

void SkinnedPage::showEvent(QShowEvent* event) {
    // The background first: the controls' normal looks are cut from it then, not read again.
    if (!hasBackground_) {
        hasBackground_ = true;
        placeBackground(*this, layout_, host_.skinPictures());
    }
    ensurePlaced();
    // The page keeps the background; the list need not.
    host_.skinPictures().forget(layout_.pictures.backgroundFile());
    CVexImageDialog::showEvent(event);
    for (auto& [timer, tick] : shownTimers_) {
        tick();
        timer->start();
    }
}

void SkinnedPage::hideEvent(QHideEvent* event) {
    for (auto& [timer, tick] : shownTimers_) {
        timer->stop();
    }
    CVexImageDialog::hideEvent(event);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QTimer>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "pages/page_host.h"
#include "skin/control_placer.h"
#include "skin/layouts/window_layout.h"
#include "skin/skin_accessible_names.h"
#include "skin/vex_image_dialog.h"

namespace varneqz {

// A page of the main window: a skinned dialog embedded in the window's page area. Its
// controls are placed and cut when it is first shown (or earlier, by ensurePlaced), its
// background decoded only when it shows, which keeps the program's start cheap. Enter and Escape do
// nothing on it unless the page handles them (a dialog would take Escape as a reject and hide
// itself).
class SkinnedPage : public CVexImageDialog {
    Q_OBJECT

public:
    SkinnedPage(PageHost& host, const WindowLayout& layout, QWidget* parent);

    // The control with that id; null for an id the page does not have.
    QWidget* control(int id) const;
    // Places and cuts the controls, once; showing the page does it too.
    void ensurePlaced();
    bool isPlaced() const { return placed_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override {}
    // The page lists each of its controls once, with its id, when it is made.
    void listControls(std::initializer_list<PlacedWidget> controls);
    // Names the listed controls for screen readers and gives them their tooltips.
    void nameControls(std::span<const ControlName> names);
    // The controls have their places and cuts: the page makes the further cuts of the looks it
    // switches itself (cutControl), before the whole pictures are released.
    virtual void placed() {}
    // `timer` calls `tick` only while the page is shown, and showing the page ticks at once:
    // what the ticks keep up to date is only seen then, and a program waiting in the tray
    // should cost nothing.
    void tickWhileShown(QTimer& timer, std::function<void()> tick);

    PageHost& host_;

private:
    const WindowLayout& layout_;
    std::vector<PlacedWidget> controls_;
    std::vector<std::pair<QTimer*, std::function<void()>>> shownTimers_;
    bool placed_ = false;
    bool hasBackground_ = false;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "session/configuration_session.h"

class QWidget;

namespace varneqz {

class PageHost;
class SettingsPage;
class SkinnedPage;

// When a page is made: with the window, or once the window's first frame is on screen (the
// sensor and colour pages take the longest to make, and nothing needs them sooner).
enum class PageMaking { kWithWindow, kAfterFirstFrame };

// A page as made, not yet initialised: the page, and its profile part when it shows one.
struct MadePage {
    std::unique_ptr<SkinnedPage> page;
    SettingsPage* settings = nullptr;
};

// One page of the main window.
struct PageKind {
    PageId id;
    // Its page button's control id.
    int tabId;
    PageMaking making;
    MadePage (*make)(PageHost& host, QWidget* parent);
    // Makes the page ready to show; run once every page made at the same time is made.
    void (*initialise)(SkinnedPage& page);
};

// The five pages in the order of their buttons and of PageId: the window's page list, page
// buttons and tab ids, and the session's store and load order all come from here.
extern const std::array<PageKind, kPageCount> kPages;

const PageKind& PageKindOf(PageId id);
// The page whose button has control id `tabId`; none for any other id.
std::optional<PageId> PageWithTab(int tabId);

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/page_table.h"

#include <type_traits>

#include "pages/ccolor_settings_dlg.h"
#include "pages/cmacro_settings_dlg.h"
#include "pages/cmouse_settings_dlg.h"
#include "pages/csensor_dlg.h"
#include "pages/csupport_dlg.h"
#include "skin/layouts/control_ids.h"

namespace varneqz {

namespace {

// Builds the table of the main window's pages and looks rows up in it by page id or by tab id.
// Each row holds two function pointers instantiated for its page's class, so a caller can make and
// initialise a page without knowing that class. The caller runs the row's `make` first and later
// passes the page it got to the same row's `initialise`.
template <typename Page>
MadePage make(PageHost& host, QWidget* parent) {
    auto page = std::make_unique<Page>(host, parent);
    SettingsPage* settings = nullptr;
    if constexpr (std::is_base_of_v<SettingsPage, Page>) {
        // Points into the object that `page` owns, so it is valid only as long as that page lives;
        // it stays null for a page not derived from SettingsPage.
        settings = page.get();
    }
    return {std::move(page), settings};
}

template <typename Page>
void initialise(SkinnedPage& page) {
    // A class without Initialise() gets an empty function, so a row's pointer can be called
    // without a null check.
    if constexpr (requires(Page & p) { p.Initialise(); }) {
        // The cast is unchecked: `page` must come from the same row's `make`.
        static_cast<Page&>(page).Initialise();
    }
}

template <typename Page>
constexpr PageKind kind(PageId id, int tabId, PageMaking making) {
    return {id, tabId, making, &make<Page>, &initialise<Page>};
}

}  // namespace

using enum PageMaking;
using namespace main_window;

namespace {

constexpr std::array<PageKind, kPageCount> kPageTable = {
    kind<CMouseSettingsDlg>(PageId::kMouse, kMouseSettingsTab, kWithWindow),
    kind<CSensorDlg>(PageId::kSensor, kSensorTab, kAfterFirstFrame),
    kind<CColorSettingsDlg>(PageId::kColour, kColourSettingsTab, kAfterFirstFrame),
    kind<CMacroSettingsDlg>(PageId::kMacros, kMacroSettingsTab, kWithWindow),
    kind<CSupportDlg>(PageId::kSupport, kSupportTab, kWithWindow),
};

constexpr bool rowsInPageIdOrder() {
    for (std::size_t i = 0; i < kPageTable.size(); ++i) {
        if (kPageTable[i].id != static_cast<PageId>(i)) {
            return false;
        }
    }
    return true;
}
// PageKindOf() uses the id as an index, so two swapped rows would give the wrong page; this stops
// the build instead.
static_assert(rowsInPageIdOrder(), "the page table's rows must follow PageId");

}  // namespace

const std::array<PageKind, kPageCount> kPages = kPageTable;

// The id is not range-checked: its value must be below kPageCount.
const PageKind& PageKindOf(PageId id) {
    return kPages[static_cast<std::size_t>(id)];
}

std::optional<PageId> PageWithTab(int tabId) {
    for (const PageKind& kind : kPages) {
        if (kind.tabId == tabId) {
            return kind.id;
        }
    }
    return std::nullopt;
}

}  // namespace varneqz

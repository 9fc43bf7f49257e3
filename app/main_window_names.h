// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

class CKELTODlg;

// Names the main window's controls for screen readers (the page buttons show their names only
// as pictures) and gives the profile menus' arrows their tooltips.
void NameMainWindowControls(CKELTODlg& window);

}  // namespace varneqz

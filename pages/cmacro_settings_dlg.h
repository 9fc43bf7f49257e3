// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <vector>

#include "macro/macro_recorder.h"
#include "pages/skinned_page.h"
#include "skin/layouts/control_ids.h"
#include "skin/vex_button.h"
#include "skin/vex_check_box.h"
#include "skin/vex_list_box.h"
#include "skin/vex_macro_ctrl.h"

class QKeyEvent;

namespace varneqz {

// The macro page: the macro library, the recorder and the event editor. The page shows and
// edits the window's library, which the other pages reach through the window too.
class CMacroSettingsDlg final : public SkinnedPage {
    Q_OBJECT

public:
    CMacroSettingsDlg(PageHost& host, QWidget* parent);
    ~CMacroSettingsDlg() override;

    // The page lists the library's macros when it is placed (first shown), and the last one
    // ends current then.
    MacroLibrary& library() { return host_.macroLibrary(); }
    // The macro list's rows in order, as the mouse page's menus offer them; before the page
    // has listed them, the library's macros.
    std::vector<MacroMenuRow> macroRows();

    // "Start Record" replaces the current macro's events and locks the two boxes; a start
    // from the event menu inserts at the selection and leaves them.
    void StartRecording(bool replaceEvents);
    void StopRecording();
    bool recording() const { return recorder_.recording(); }

protected:
    void placed() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void macroListNotified(int code, qintptr value);
    void eventListNotified(int code, qintptr value);
    void newMacro();
    void deleteMacro();
    // Sets both boxes and tells the recorder.
    void setBoxes(bool recordDelay, bool recordHold);
    // A key press or release addressed to this page or one of its controls: Enter finishes
    // the open fields; true when the key is to be swallowed.
    bool pageKey(const QKeyEvent& key);

    CVexListBox macroList_{this, macro_page::kMacroList};
    CVexMacroCtrl events_{this, macro_page::kEventList};
    CVexButton newMacro_{this, macro_page::kNewMacro};
    CVexButton deleteMacro_{this, macro_page::kDeleteMacro};
    CVexCheckBox recordDelay_{this, macro_page::kRecordDelay};
    CVexCheckBox recordHold_{this, macro_page::kRecordHold};
    CVexButton startRecord_{this, macro_page::kStartRecord};
    CVexButton stopRecord_{this, macro_page::kStopRecord};
    MacroRecorder recorder_;
};

}  // namespace varneqz

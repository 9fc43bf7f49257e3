// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/cmacro_settings_dlg.h"

#include <QApplication>
#include <QKeyEvent>

#include "pages/cpop_dlg.h"
#include "platform/key_capture_hook.h"
#include "skin/layouts/window_layouts.h"
#include "skin/notify_codes.h"

namespace varneqz {

namespace {

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// What the system would hand on as a system key (Alt held, or Alt itself) is never
// swallowed, so the window's Alt combinations keep working during a recording.
bool isAltCombination(const QKeyEvent& key) {
    return key.key() == Qt::Key_Alt || key.modifiers().testFlag(Qt::AltModifier);
}

using namespace macro_page;
constexpr ControlName kNames[] = {
    {kMacroList, QT_TRANSLATE_NOOP("ControlNames", "Macros")},
    {kEventList, QT_TRANSLATE_NOOP("ControlNames", "Macro events"),
     QT_TRANSLATE_NOOP("ControlNames", "Right-click to add, record or delete events")},
    {kNewMacro, QT_TRANSLATE_NOOP("ControlNames", "New macro")},
    {kDeleteMacro, QT_TRANSLATE_NOOP("ControlNames", "Delete macro")},
    {kRecordDelay, QT_TRANSLATE_NOOP("ControlNames", "Record delays")},
    {kRecordHold, QT_TRANSLATE_NOOP("ControlNames", "Record hold")},
    {kStartRecord, QT_TRANSLATE_NOOP("ControlNames", "Start recording")},
    {kStopRecord, QT_TRANSLATE_NOOP("ControlNames", "Stop recording")},
};

}  // namespace

CMacroSettingsDlg::CMacroSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, MacroSettingsLayout(), parent),
      recorder_(host.macroLibrary(), host.clock()) {
    events_.showLibrary(host.macroLibrary());
    listControls({{kMacroList, &macroList_},
                  {kEventList, &events_},
                  {kNewMacro, &newMacro_},
                  {kDeleteMacro, &deleteMacro_},
                  {kRecordDelay, &recordDelay_},
                  {kRecordHold, &recordHold_},
                  {kStartRecord, &startRecord_},
                  {kStopRecord, &stopRecord_}});
    nameControls(kNames);
    NameFieldWhenMade(macroList_, QT_TRANSLATE_NOOP("ControlNames", "New macro name"));
    NameFieldWhenMade(events_, QT_TRANSLATE_NOOP("ControlNames", "Delay in milliseconds"));
    connect(&macroList_, &SkinControl::notify, this, &CMacroSettingsDlg::macroListNotified);
    connect(&events_, &SkinControl::notify, this, &CMacroSettingsDlg::eventListNotified);
    connect(&newMacro_, &SkinButton::clicked, this, &CMacroSettingsDlg::newMacro);
    connect(&deleteMacro_, &SkinButton::clicked, this, &CMacroSettingsDlg::deleteMacro);
    // A click has toggled the box already.
    connect(&recordDelay_, &SkinButton::clicked, this,
            [this] { setBoxes(recordDelay_.checked(), false); });
    connect(&recordHold_, &SkinButton::clicked, this,
            [this] { setBoxes(false, recordHold_.checked()); });
    connect(&startRecord_, &SkinButton::clicked, this, [this] { StartRecording(true); });
    connect(&stopRecord_, &SkinButton::clicked, this, &CMacroSettingsDlg::StopRecording);
    // Keys reach the focused control first; the application sees them before any control.
    qApp->installEventFilter(this);
}

CMacroSettingsDlg::~CMacroSettingsDlg() {
    KeyCaptureHook::instance().remove(this);
}

// Placing shows every control; "Stop Record" shares its place with "Start Record". The lists
// lay their rows out in their placed size, so the macros are listed now.
void CMacroSettingsDlg::placed() {
    stopRecord_.setVisible(recording());
    events_.BuildEventMenu();
    // Each row selects itself as it comes, so the last macro ends current. Selecting a
    // loaded macro adds none, so the library's list stays as it is meanwhile.
    for (const std::unique_ptr<CMacro>& macro : library().macros()) {
        macroList_.AddRow(macro->name, macro->id);
    }
}

std::vector<MacroMenuRow> CMacroSettingsDlg::macroRows() {
    std::vector<MacroMenuRow> rows;
    if (!isPlaced()) {
        // Until the page is placed nothing can change the library, and the list will show
        // its macros as they are.
        for (const std::unique_ptr<CMacro>& macro : library().macros()) {
            rows.push_back({macro->id, macro->name});
        }
        return rows;
    }
    for (const CBoxItem& row : macroList_.Rows()) {
        rows.push_back({row.id, row.name});
    }
    return rows;
}

void CMacroSettingsDlg::macroListNotified(int code, qintptr value) {
    const auto id = static_cast<std::int32_t>(value);
    if (code == NOTIFY_SELECT) {
        const CBoxItem* row = macroList_.SelectedRow();
        if (row == nullptr) {
            return;
        }
        library().SelectMacro(id, row->name);
        if (library().IsHoldMacro()) {
            setBoxes(false, true);
        } else {
            setBoxes(recordDelay_.checked(), false);
        }
    } else if (code == NOTIFY_DELETED) {
        library().RemoveMacro(id);
    }
}

void CMacroSettingsDlg::eventListNotified(int code, qintptr value) {
    if (code == NOTIFY_START_RECORDING) {
        StartRecording(false);
    } else if (code == MENU_VISIBILITY_CODE) {
        host_.relayMenuVisibility(value);
    }
}

void CMacroSettingsDlg::newMacro() {
    if (recording()) {
        return;
    }
    macroList_.BeginNewName();
    setBoxes(recordDelay_.checked(), false);
}

void CMacroSettingsDlg::deleteMacro() {
    if (recording()) {
        return;
    }
    CPopDlg confirm(PopupMode::DeleteMacro, host_.skinPictures(), this);
    if (confirm.exec() != CPopDlg::kConfirmed) {
        return;
    }
    macroList_.DeleteSelectedRow();
    host_.storeAndReloadMousePage();
}

void CMacroSettingsDlg::setBoxes(bool recordDelay, bool recordHold) {
    recordDelay_.setChecked(recordDelay);
    recordHold_.setChecked(recordHold);
    recorder_.setRecordDelay(recordDelay);
    recorder_.setRecordHold(recordHold);
}

void CMacroSettingsDlg::StartRecording(bool replaceEvents) {
    startRecord_.hide();
    stopRecord_.show();
    macroList_.FinishNewName();
    recorder_.StartRecording();
    if (replaceEvents) {
        library().ClearEvents();
        recordDelay_.setEnabled(false);
        recordHold_.setEnabled(false);
    }
    events_.setRecording(true);
    // Without the hook no key arrives; the page still records until "Stop Record".
    if (!KeyCaptureHook::instance().install(this)) {
        host_.messages().showMessage(u"start hook failed!");
    }
}

void CMacroSettingsDlg::StopRecording() {
    startRecord_.show();
    stopRecord_.hide();
    recordDelay_.setEnabled(true);
    recordHold_.setEnabled(true);
    // The hook hands over the keys still on their way before the recorder stops.
    KeyCaptureHook::instance().remove(this);
    recorder_.StopRecording();
    events_.setRecording(false);
}

bool CMacroSettingsDlg::event(QEvent* event) {
    if (event->type() == KeyHookEvent::hookType()) {
        const auto* key = static_cast<const KeyHookEvent*>(event);
        recorder_.OnHookEvent(key->virtualKey(), key->releaseFlag());
        return true;
    }
    return SkinnedPage::event(event);
}

bool CMacroSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && (widget == this || isAncestorOf(widget))) {
            return pageKey(*static_cast<const QKeyEvent*>(event));
        }
    }
    return SkinnedPage::eventFilter(watched, event);
}

bool CMacroSettingsDlg::pageKey(const QKeyEvent& key) {
    if (isEnter(key)) {
        macroList_.FinishNewName();
        events_.FinishDelay();
    }
    // The hook has handed the key to the recorder already; typing must not work the page.
    return recording() && !isAltCombination(key);
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include "macro/macro_library.h"
#include "skin/skin_control.h"

namespace varneqz {

class CVexEdit;
class CVexMenu;
class CVexScrollCtrl;
struct ScrollBarPictures;
struct CEventItem;

// The macro page's event list: a view of the macro library, which draws the current macro's
// events one per row, keeps the selection, scrolls, opens the event menu on a right click and
// a delay field on the selected event. It tells its parent NOTIFY_START_RECORDING (value 0)
// when a menu choice starts a recording and passes the menu's visibility codes on.
class CVexMacroCtrl : public SkinControl, private MacroLibraryObserver {
    Q_OBJECT

public:
    static constexpr int kEventMenuId = 1000;

    explicit CVexMacroCtrl(QWidget* parent = nullptr, int controlId = 0);
    ~CVexMacroCtrl() override;

    // The library the list shows and edits from now on; the list observes its changes until
    // the list is gone. It must outlive the list. Until then the list shows nothing.
    void showLibrary(MacroLibrary& library);

    void setBackgroundPicture(const QImage& picture);
    // Creates the visible scroll bar along the right edge (replaceListScrollBar).
    void SetupScrollBar(const ScrollBarPictures& pictures);
    // Builds the event menu with its items and sub-menus.
    void BuildEventMenu();

    MacroLibrary& library() { return *library_; }
    CVexMenu* menu() const { return menu_; }
    CVexScrollCtrl* scrollBar() const { return scrollBar_; }
    CVexEdit* delayField() const { return delayField_; }
    // The page's recorder flag: no menu while it records.
    void setRecording(bool recording) { recording_ = recording; }

    // Opens the delay field over the selected event's row.
    void OpenDelayField();
    // Stores a typed delay in the selected event and closes the field. False when the field
    // was not open.
    bool FinishDelay();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Up and Down move the selection, Home and End to the first and last event; the menu key
    // (or Shift+F10) opens the event menu at the selected row, whose keys then work it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // MacroLibraryObserver. The scroll bar's minimum is the rows per page; whenever the bar
    // reports a value, the library moves the rows (ScrollEvents).
    Rect viewRect() const override;
    void eventsChanged() override;
    void macrosRenamed() override;
    void rowsOverflowed(std::int32_t lastRow) override;
    void selectionMoved(std::int32_t row) override;
    void scrollTo(std::int32_t value) override;
    void macroCreated() override;
    void currentMacroChanged(std::int32_t eventCount) override;

    void menuNotified(int code, qintptr value);
    void menuChosen(int itemId);
    // Opens the event menu at a point of the screen, unless the page records.
    void showMenuAt(QPoint globalPos);
    // Draws the event's row, whose texts end where it stops showing, at `visibleRight`; its
    // delay only `withDelay`.
    void paintRow(QPainter& painter, const CEventItem& event, int visibleRight,
                  bool withDelay) const;
    // The library's current macro; none before a library is shown.
    const CMacro* shownMacro() const;

    QImage background_;
    MacroLibrary* library_ = nullptr;
    CVexMenu* menu_ = nullptr;
    CVexEdit* delayField_ = nullptr;
    bool recording_ = false;
    CVexScrollCtrl* scrollBar_ = nullptr;
};

}  // namespace varneqz

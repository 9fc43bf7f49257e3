// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_macro_ctrl.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <limits>

#include "macro/key_names.h"
#include "skin/box_item.h"
#include "skin/event_menu.h"
#include "skin/list_box_rules.h"
#include "skin/list_scroll_bar.h"
#include "skin/notify_codes.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"
#include "skin/vex_edit.h"
#include "skin/vex_menu.h"
#include "skin/vex_scroll_ctrl.h"

namespace varneqz {

namespace {

// Shows the current macro's events as rows and turns mouse, keyboard and menu input into calls on
// the macro library. The library answers through the observer overrides, which repaint the list or
// move the scroll bar; whatever value the bar then reports goes back to the library as
// ScrollEvents, which moves the rows. The row rectangles therefore live in the library's events,
// and painting, the delay field and the menu position read them from there. Library, bar and menu
// are each set by their own call, so the input and observer handlers test those pointers before
// using them.
constexpr int kDelayFieldFontHeight = 13;
constexpr int kRowFontHeight = 13;
// The strip under the scroll bar that the list leaves to it.
constexpr int kScrollBarStrip = 24;
const QColor kLineColour(190, 190, 190);

// A typed delay; digits only, so too many of them can only overflow.
std::int32_t DelayFromText(const QString& text) {
    bool ok = false;
    // Digits can be too large in two ways: 3000000000 fits qulonglong but passes 2147483647, while
    // a thirty-digit number clears ok. Both give the maximum. Empty text would clear ok too, so
    // FinishDelay tests for it before calling.
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > static_cast<qulonglong>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

CVexMacroCtrl::CVexMacroCtrl(QWidget* parent, int controlId) : SkinControl(parent, controlId) {
    // A click takes the focus as ever, and Tab reaches the list too.
    setFocusPolicy(Qt::StrongFocus);
}

CVexMacroCtrl::~CVexMacroCtrl() {
    // The library outlives the list, so it must drop its pointer to this observer before the list
    // is gone.
    if (library_ != nullptr) {
        library_->setObserver(nullptr);
    }
}

void CVexMacroCtrl::showLibrary(MacroLibrary& library) {
    // The earlier library is detached first, or its changes would go on driving this list. Showing
    // the same library again is fine: its observer is cleared and then set once more.
    if (library_ != nullptr) {
        library_->setObserver(nullptr);
    }
    library_ = &library;
    library.setObserver(this);
    update();
}

const CMacro* CVexMacroCtrl::shownMacro() const {
    return library_ != nullptr ? library_->currentMacro() : nullptr;
}

void CVexMacroCtrl::setBackgroundPicture(const QImage& picture) {
    background_ = picture;
    update();
}

void CVexMacroCtrl::SetupScrollBar(const ScrollBarPictures& pictures) {
    scrollBar_ = replaceListScrollBar(*this, scrollBar_, pictures);
    // rowsOverflowed ignores a bar that is not visible, so the bar has to be shown for an overflow
    // to reach it.
    scrollBar_->show();
    // The notification code is ignored and the value alone is passed on. This is the one place
    // here that calls ScrollEvents, so the observer overrides scroll the rows by setting the bar.
    connect(scrollBar_, &CVexScrollCtrl::notify, this, [this](int, qintptr value) {
        if (library_ != nullptr) {
            library_->ScrollEvents(static_cast<std::int32_t>(value));
        }
    });
}

void CVexMacroCtrl::BuildEventMenu() {
    // A second call would otherwise build another menu and connect it as well.
    if (menu_ != nullptr) {
        return;
    }
    menu_ = new CVexMenu(this, kEventMenuId, QSize(kEventMenuWidth, 10));
    connect(menu_, &SkinMenu::notify, this, &CVexMacroCtrl::menuNotified);
    for (const EventMenuEntry& entry : EventMenuEntries()) {
        const std::u16string text(entry.text);
        if (entry.parentId == 0) {
            menu_->AddItem(entry.id, text);
        } else if (SkinMenu* holder = menu_->MenuHolding(entry.parentId)) {
            holder->AddSubItem(entry.id, entry.parentId, text);
        }
    }
    // Runs after the loop has added the entries. Only the width is replaced; the height stays as
    // it is.
    SkinMenu* insertMenu = menu_->SubMenuOf(kInsertMouseEventItem);
    insertMenu->resize(kInsertMouseEventMenuWidth, insertMenu->height());
}

Rect CVexMacroCtrl::viewRect() const {
    return {0, 0, width(), height()};
}

void CVexMacroCtrl::eventsChanged() {
    update();
}

void CVexMacroCtrl::macrosRenamed() {
    update();
}

// NOTIFY_SCROLL_RANGE: a visible bar's maximum and value become the last row, and the bar
// reports it.
void CVexMacroCtrl::rowsOverflowed(std::int32_t lastRow) {
    if (scrollBar_ == nullptr || !scrollBar_->isVisible()) {
        return;
    }
    // The maximum goes first because SetValue keeps to the range: with a maximum of 10 and a last
    // row of 11, the opposite order would stop at 10.
    scrollBar_->setMaximum(lastRow);
    scrollBar_->SetValue(lastRow);
}

// NOTIFY_SCROLL_TO: the bar limits the row to its range and reports it.
void CVexMacroCtrl::selectionMoved(std::int32_t row) {
    if (scrollBar_ != nullptr) {
        scrollBar_->SetValue(row);
    }
}

void CVexMacroCtrl::scrollTo(std::int32_t value) {
    if (scrollBar_ != nullptr) {
        scrollBar_->SetValue(value);
    }
}

void CVexMacroCtrl::macroCreated() {
    if (scrollBar_ != nullptr) {
        // Leaves the bar a single step of travel and puts it at the start: with a minimum of 10,
        // the range becomes 10 to 11 and the value 10.
        scrollBar_->setMaximum(scrollBar_->range().minimum + 1);
        scrollBar_->SetValue(scrollBar_->range().minimum);
    }
}

void CVexMacroCtrl::currentMacroChanged(std::int32_t eventCount) {
    if (scrollBar_ != nullptr) {
        // With 10 rows per page and 25 events the bar runs from 10 to 25 and starts at 10, the top
        // of the list.
        scrollBar_->setMaximum(eventCount);
        scrollBar_->SetValue(scrollBar_->range().minimum);
    }
}

void CVexMacroCtrl::OpenDelayField() {
    const CMacro* macro = shownMacro();
    if (macro == nullptr) {
        return;
    }
    const auto selected = std::find_if(macro->events.begin(), macro->events.end(),
                                       [](const CEventItem& event) { return event.selected == 1; });
    if (selected == macro->events.end()) {
        return;
    }
    // The field is made on first use and kept for later openings. As a child of the list it is
    // deleted with it, and so is the validator with the field. The pattern sets no length limit,
    // which is why DelayFromText has to deal with overflow.
    if (delayField_ == nullptr) {
        delayField_ = new CVexEdit(this, 0);
        delayField_->SetFontHeight(kDelayFieldFontHeight);
        delayField_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), delayField_));
    }
    // The position is taken afresh on each opening, since scrolling changes the row's rectangle.
    delayField_->setGeometry(toQRect(DelayFieldRect(selected->rowRect)));
    delayField_->show();
    delayField_->setFocus();
}

bool CVexMacroCtrl::FinishDelay() {
    if (delayField_ == nullptr || !delayField_->isVisible()) {
        return false;
    }
    // An empty field leaves the event's delay as it was. library_ needs no test here, because the
    // field opens only over an event of a shown library. Clearing the text makes the next opening
    // start empty.
    if (!delayField_->text().isEmpty()) {
        library_->SetSelectedDelay(DelayFromText(delayField_->text()));
        delayField_->clear();
    }
    delayField_->hide();
    update();
    return true;
}

void CVexMacroCtrl::menuNotified(int code, qintptr value) {
    if (code == MENU_VISIBILITY_CODE) {
        emit notify(MENU_VISIBILITY_CODE, value);
        return;
    }
    if (IsEventMenuChoice(code, kEventMenuId)) {
        menuChosen(static_cast<int>(value));
        update();
    }
}

void CVexMacroCtrl::menuChosen(int itemId) {
    if (library_ == nullptr) {
        return;
    }
    const EventMenuAction action = EventMenuActionFor(itemId);
    switch (action.command) {
        case EventMenuCommand::RecordBeforeEvent:
            library_->setInsertAfterSelection(true);
            // Both recording commands insert after the selection, so recording before row 5 means
            // selecting row 4 first. This is done before the notification, because a directly
            // connected parent reacts while the signal is being emitted.
            library_->SelectPreviousEvent();
            emit notify(NOTIFY_START_RECORDING, 0);
            break;
        case EventMenuCommand::RecordAfterEvent:
            library_->setInsertAfterSelection(true);
            emit notify(NOTIFY_START_RECORDING, 0);
            break;
        case EventMenuCommand::EditDelay:
            OpenDelayField();
            break;
        case EventMenuCommand::DeleteEvent:
            library_->DeleteSelectedEvent();
            break;
        case EventMenuCommand::InsertEvents:
            // Inserts one event per flag, in the order listed, so a choice with two flags gives
            // two events with the same kind and code.
            for (const std::uint8_t flag : action.flags) {
                library_->InsertEvent(action.kind, action.code, flag, 0, true);
            }
            break;
        case EventMenuCommand::None:
            break;
    }
}

void CVexMacroCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect rows(0, 0, width() - kScrollBarStrip, height());
    // The clip only hides the strip at the right: in a control 300 wide the rows end at 276, yet
    // the background is still laid out over the full 300.
    painter.setClipRect(rows);
    if (!background_.isNull()) {
        DrawSkinPicture(painter, rect(), background_);
    }
    if (const CMacro* macro = shownMacro()) {
        // paintRow measures with the painter's font and draws the marks with its pen, so both must
        // be set before the loop; the texts get their colour separately.
        painter.setFont(SkinFont(QString::fromLatin1(kDefaultFace), kRowFontHeight));
        painter.setPen(kLineColour);
        // The open delay field stands for the selected event's delay; a long delay drawn under
        // it would show its first digits beside the field.
        const bool editingDelay = delayField_ != nullptr && delayField_->isVisible();
        for (const CEventItem& event : macro->events) {
            paintRow(painter, event, std::min(event.rowRect.right(), rows.width()),
                     !(editingDelay && event.selected == 1));
        }
    }
    paintFocusRing(painter, rows);
}

void CVexMacroCtrl::paintRow(QPainter& painter, const CEventItem& event, int visibleRight,
                             bool withDelay) const {
    const Rect& row = event.rowRect;
    const int x = row.x;
    const int y = row.y;
    const int y2 = row.bottom();
    const int mid = (y + y2) / 2;
    const Argb colour = event.selected == 1 ? kRowSelectedTextColour : kRowTextColour;

    // The code is tried as a mouse event first and as a key only when that gives no text. A mouse
    // event gets a dash, a key press a V pointing down and a release one pointing up. When neither
    // lookup finds a name, the row shows just its delay.
    std::u16string name = MouseEventText(event.code, event.flag);
    if (!name.empty()) {
        painter.drawLine(x + 2, mid, x + 12, mid);
    } else {
        name = KeyName(static_cast<std::uint16_t>(event.code));
        if (!name.empty() && event.flag == kFlagPress) {
            painter.drawPolyline(
                QPolygon({QPoint(x + 2, y + 6), QPoint(x + 7, y2 - 6), QPoint(x + 12, y + 6)}));
        } else if (!name.empty() && event.flag == kFlagRelease) {
            painter.drawPolyline(
                QPolygon({QPoint(x + 2, y2 - 6), QPoint(x + 7, y + 6), QPoint(x + 12, y2 - 6)}));
        }
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const QString delay = QStringLiteral("%1 ms").arg(event.delay);
    // The delay's width is passed even when the delay is not drawn, so the name keeps its place
    // and length while the delay field is open.
    const EventRowTextPlaces places =
        EventRowTexts(row, visibleRight, metrics.horizontalAdvance(delay), !name.empty());
    if (!name.empty()) {
        DrawShortenedSkinText(painter, name, colour, nullptr, places.event);
    }
    if (withDelay) {
        DrawSkinText(painter, delay.toStdU16String(), colour, nullptr, false, true, places.delay);
    }
}

void CVexMacroCtrl::mousePressEvent(QMouseEvent* event) {
    SkinControl::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The delay is stored before the selection can move, so it lands in the event being
        // edited. This press selects nothing itself, but the release that follows still selects
        // the row under the pointer.
        if (FinishDelay()) {
            return;
        }
        if (library_ != nullptr) {
            library_->SelectEventAt(pos.x(), pos.y());
        }
        update();
    } else if (event->button() == Qt::RightButton) {
        showMenuAt(event->globalPosition().toPoint());
    }
}

void CVexMacroCtrl::showMenuAt(QPoint globalPos) {
    if (recording_ || menu_ == nullptr) {
        return;
    }
    // An open menu is closed with its sub-menus first, so that it reopens at the new point with
    // none of them left over.
    if (menu_->isVisible()) {
        menu_->HideChain();
    }
    menu_->ShowAt(MenuPlacement::TopLeft, globalPos);
}

void CVexMacroCtrl::keyPressEvent(QKeyEvent* event) {
    SkinControl::keyPressEvent(event);
    // The focus stays on the list while the menu is open, so the keys arrive here and are handed
    // on. Returning even for a key the menu does not use keeps the selection still underneath it.
    if (menu_ != nullptr && menu_->isVisible()) {
        if (menu_->handleKey(event->key())) {
            event->accept();
        }
        return;
    }
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        event->accept();
        const CMacro* macro = shownMacro();
        // The empty iterator is only a placeholder; rowShown tests macro first, so it is never
        // compared or followed.
        const auto selected =
            macro == nullptr
                ? std::vector<CEventItem>::const_iterator{}
                : std::find_if(macro->events.begin(), macro->events.end(),
                               [](const CEventItem& row) { return row.selected == 1; });
        // The selected row may be scrolled out of view. The menu then opens at the list's top left
        // corner instead of at a point outside it.
        const bool rowShown = macro != nullptr && selected != macro->events.end() &&
                              rect().contains(toQRect(selected->rowRect).bottomLeft());
        showMenuAt(mapToGlobal(rowShown ? toQRect(selected->rowRect).bottomLeft() : QPoint(0, 0)));
        // showMenuAt does nothing while recording, so the menu may still be closed here.
        if (menu_ != nullptr && menu_->isVisible()) {
            menu_->lightFirstItem();
        }
        return;
    }
    // Larger than any real list, yet only half the range of int32, so adding it to a row number
    // does not overflow.
    constexpr std::int32_t kWholeList = 1 << 30;
    std::int32_t step = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Home:
            step = -kWholeList;
            break;
        case Qt::Key_End:
            step = kWholeList;
            break;
        default:
            return;
    }
    event->accept();
    if (library_ != nullptr && !recording_) {
        library_->SelectEventBy(step);
    }
}

void CVexMacroCtrl::mouseReleaseEvent(QMouseEvent* event) {
    SkinControl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        // Selecting again on release means that a drag ends on the row under the pointer, not the
        // one first pressed.
        if (library_ != nullptr) {
            library_->SelectEventAt(pos.x(), pos.y());
        }
        update();
    }
}

// Menus never take the focus, so losing it means the user went elsewhere.
void CVexMacroCtrl::focusOutEvent(QFocusEvent* event) {
    SkinControl::focusOutEvent(event);
    // OpenDelayField also leads here when it takes the focus from the list. The repaint below
    // brings the focus ring up to date.
    if (menu_ != nullptr) {
        menu_->HideChain();
    }
    update();
}

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "macro/list_rules.h"
#include "skin/list_box_rules.h"
#include "skin/list_scroll_bar.h"
#include "skin/notify_codes.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"
#include "skin/vex_edit.h"
#include "skin/vex_scroll_ctrl.h"

namespace varneqz {

namespace {
// Keeps a list of named rows, at most one of them selected, and reports selections and deletions
// through notify. Each row stores its rectangle as currently scrolled: scrolling shifts the
// rectangles themselves, so painting and hit testing need no offset. layOutRows puts them back to
// their unscrolled places and sets up the scroll bar, whose notifications reach scrollTo. New
// names are typed in an edit field placed over the next row's position, which FinishNewName turns
// into a row.
constexpr int kNameFieldFontHeight = 16;
}  // namespace

CVexListBox::CVexListBox(QWidget* parent, int controlId) : SkinControl(parent, controlId) {
    takeKeyboardFocus();
}

void CVexListBox::setBackgroundPicture(const QImage& picture) {
    background_ = picture;
    update();
}

void CVexListBox::SetupScrollBar(const ScrollBarPictures& pictures) {
    scrollBar_ = replaceListScrollBar(*this, scrollBar_, pictures);
    // Stays hidden until the next layOutRows finds it is needed; setting up the bar does not lay
    // out rows already in the list.
    scrollBar_->hide();
    connect(scrollBar_, &CVexScrollCtrl::notify, this,
            [this](int, qintptr value) { scrollTo(value); });
}

void CVexListBox::AddRow(const std::u16string& name, std::int32_t id) {
    addRow(name, id);
}

bool CVexListBox::nameFieldOpen() const {
    return nameField_ != nullptr && nameField_->isVisible();
}

// Gives the place after the last row, measured from where that row is now. This is more than a
// query: where room is short it shifts the existing rows up.
Rect CVexListBox::placeNewRow() {
    std::optional<std::int32_t> lastBottom;
    if (!rows_.empty()) {
        lastBottom = rows_.back().rowRect.bottom();
    }
    const NewRowPlace place = NewRowPlacement(lastBottom, width(), height());
    if (place.moveUp > 0) {
        moveRows(-place.moveUp);
    }
    return place.rect;
}

void CVexListBox::BeginNewName() {
    // A second call while the field is open finishes that name instead of starting another.
    if (nameFieldOpen()) {
        FinishNewName();
        return;
    }
    Rect rect = placeNewRow();
    // Keeps the field from covering the scroll bar.
    if (scrollBar_ != nullptr && scrollBar_->isVisible()) {
        rect.width -= scrollBar_->width();
    }
    if (nameField_ == nullptr) {
        nameField_ = new CVexEdit(this, 0);
        nameField_->SetFontHeight(kNameFieldFontHeight);
    }
    nameField_->setGeometry(toQRect(rect));
    // The 16-pixel face's whole line is taller than the 18-pixel field inside its frame: the
    // name is set in the largest size that shows its descenders.
    nameField_->FitFontToField();
    nameField_->show();
    nameField_->setFocus();
}

// Returns whether a field was open, even if nothing was typed; mousePressEvent uses this to tell
// that the press went to closing the field.
bool CVexListBox::FinishNewName() {
    if (!nameFieldOpen()) {
        return false;
    }
    const std::u16string typed = nameField_->text().toStdU16String();
    if (!typed.empty()) {
        addRow(typed, std::nullopt);
        nameField_->clear();
    }
    nameField_->hide();
    update();
    return true;
}

// A row with an id keeps its name as given; one without gets a new id and a name made unique among
// the rows. Each added row becomes the selected one and is reported, so filling a list sends one
// notification per row.
void CVexListBox::addRow(const std::u16string& name, std::optional<std::int32_t> id) {
    for (CBoxItem& row : rows_) {
        row.selected = 0;
    }
    CBoxItem row;
    // Has to run before the row is appended, because it measures from the last row in the list.
    row.rowRect = placeNewRow();
    if (id) {
        row.id = *id;
        row.name = name;
    } else {
        std::vector<std::int32_t> ids;
        std::vector<std::u16string> names;
        for (const CBoxItem& existing : rows_) {
            ids.push_back(existing.id);
            names.push_back(existing.name);
        }
        row.id = NewRowId(ids);
        row.name = MakeUniqueName(name, names);
    }
    row.selected = 1;
    rows_.push_back(row);
    layOutRows();
    emit notify(NOTIFY_SELECT, row.id);
}

void CVexListBox::DeleteSelectedRow() {
    const auto selected = std::find_if(rows_.begin(), rows_.end(),
                                       [](const CBoxItem& row) { return row.selected == 1; });
    if (selected == rows_.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(selected - rows_.begin());
    // Sent while the row is still in the list, so a handler can still look it up. The handler must
    // not add or remove rows, as that would invalidate the iterator erased next.
    emit notify(NOTIFY_DELETED, selected->id);
    rows_.erase(selected);
    // Takes the row count after the erase. If no row is to follow, the selection is cleared and
    // the notification below carries 0.
    const std::optional<std::size_t> next = ListBoxSelectionAfterDelete(index, rows_.size());
    selectOnly(next);
    emit notify(NOTIFY_SELECT, next ? rows_[*next].id : 0);
    layOutRows();
    update();
}

const CBoxItem* CVexListBox::SelectedRow() const {
    for (const CBoxItem& row : rows_) {
        if (row.selected == 1) {
            return &row;
        }
    }
    return nullptr;
}

void CVexListBox::layOutRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Discards any scrolling; the rows stay at these places until the bar reports a value.
        rows_[i].rowRect = UnscrolledRowRect(i, width());
    }
    if (scrollBar_ == nullptr) {
        update();
        return;
    }
    const ListBoxScrollBar bar = ListBoxLayout(rows_.size(), height());
    if (!bar.visible) {
        scrollBar_->hide();
        update();
        return;
    }
    scrollBar_->show();
    // The maximum goes first because the value belongs to the new range.
    scrollBar_->setMaximum(bar.maximum);
    scrollBar_->SetValue(bar.value);
    update();
}

void CVexListBox::scrollTo(qintptr value) {
    const std::optional<ScrollTarget> target =
        ListBoxScrollTarget(static_cast<std::int32_t>(value), rows_.size(), height());
    if (!target) {
        return;
    }
    // Moves by the difference from where the row is now, so repeating a value shifts nothing. A
    // target bottom of 180 for a row ending at 216 moves all rows by -36.
    moveRows(target->bottom - rows_[target->row].rowRect.bottom());
}

void CVexListBox::moveRows(std::int32_t dy) {
    for (CBoxItem& row : rows_) {
        row.rowRect = row.rowRect.translated(0, dy);
    }
    update();
}

std::optional<std::size_t> CVexListBox::rowAt(QPoint pos) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowRect.contains(pos.x(), pos.y())) {
            return i;
        }
    }
    return std::nullopt;
}

void CVexListBox::selectOnly(std::optional<std::size_t> row) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // An empty optional equals no index, so passing one clears the whole selection.
        rows_[i].selected = row == i ? 1 : 0;
    }
}

void CVexListBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        DrawSkinPicture(painter, rect(), background_);
    }
    // A long name ends a little before the scroll bar or the list's edge, as the name field
    // does, rather than run under it.
    constexpr int kNameGap = 2;
    // With the bar showing at x 180, names end at 178; without it they end 2 pixels before the
    // list's edge.
    const int visibleRight =
        (scrollBar_ != nullptr && scrollBar_->isVisible() ? scrollBar_->x() : width()) - kNameGap;
    for (const CBoxItem& row : rows_) {
        Rect box = row.rowRect;
        box.width = std::min(box.width, visibleRight - box.x);
        DrawShortenedSkinText(painter, row.name,
                              row.selected == 1 ? row.selectedTextColour : row.textColour, nullptr,
                              box);
    }
    paintFocusRing(painter);
}

void CVexListBox::mousePressEvent(QMouseEvent* event) {
    SkinControl::mousePressEvent(event);
    // The button test comes first, so other buttons leave an open name field alone.
    if (event->button() != Qt::LeftButton || FinishNewName()) {
        return;
    }
    if (const std::optional<std::size_t> row = rowAt(event->position().toPoint())) {
        // The press only shows the selection; the release reports it, for the row then under the
        // pointer.
        selectOnly(row);
        update();
    }
}

void CVexListBox::mouseReleaseEvent(QMouseEvent* event) {
    SkinControl::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (const std::optional<std::size_t> row = rowAt(event->position().toPoint())) {
        choose(*row);
    }
}

void CVexListBox::choose(std::size_t row) {
    selectOnly(row);
    emit notify(NOTIFY_SELECT, rows_[row].id);
    update();
}

void CVexListBox::keyPressEvent(QKeyEvent* event) {
    SkinControl::keyPressEvent(event);
    // While a name is being typed the keys must not move the selection.
    if (rows_.empty() || nameFieldOpen()) {
        return;
    }
    const auto selected = std::find_if(rows_.begin(), rows_.end(),
                                       [](const CBoxItem& row) { return row.selected == 1; });
    // With nothing selected this equals the row count, which is no valid index, so the cases below
    // test `selected` first.
    const std::size_t current = static_cast<std::size_t>(selected - rows_.begin());
    const std::size_t last = rows_.size() - 1;
    std::size_t next = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            next = selected == rows_.end() || current == 0 ? 0 : current - 1;
            break;
        case Qt::Key_Down:
            next = selected == rows_.end() ? 0 : std::min(current + 1, last);
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = last;
            break;
        default:
            return;
    }
    event->accept();
    if (scrollBar_ != nullptr && scrollBar_->isVisible()) {
        // Uses the row's present, scrolled rectangle; no value means the bar is left where it is.
        if (const auto value = ListBoxValueShowing(next, rows_[next].rowRect, height())) {
            scrollBar_->SetValue(*value);
        }
    }
    // Up on the first row or Down on the last changes nothing, so no repeated notification goes
    // out.
    if (selected == rows_.end() || next != current) {
        choose(next);
    }
}

}  // namespace varneqz

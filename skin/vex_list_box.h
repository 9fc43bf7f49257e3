// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "skin/box_item.h"
#include "skin/skin_control.h"

namespace varneqz {

class CVexEdit;
class CVexScrollCtrl;
struct ScrollBarPictures;

// The macro list: named rows with one selected, a vertical scroll bar when they do not fit,
// and a field for typing a new row's name. It tells its parent (NOTIFY_SELECT, identifier)
// when a row becomes selected and (NOTIFY_DELETED, identifier) before a row goes.
class CVexListBox : public SkinControl {
    Q_OBJECT

public:
    explicit CVexListBox(QWidget* parent = nullptr, int controlId = 0);

    void setBackgroundPicture(const QImage& picture);
    // Creates the hidden scroll bar along the right edge (replaceListScrollBar).
    void SetupScrollBar(const ScrollBarPictures& pictures);
    // A row with this name and identifier as they are (loading the library).
    void AddRow(const std::u16string& name, std::int32_t id);
    // Opens the new-name field below the last row, or finishes it when it is open.
    void BeginNewName();
    // Adds the typed name as a new row (made unique, with a new identifier) and closes the
    // field. False when the field was not open.
    bool FinishNewName();
    void DeleteSelectedRow();

    const CBoxItem* SelectedRow() const;
    const std::vector<CBoxItem>& Rows() const { return rows_; }
    CVexScrollCtrl* scrollBar() const { return scrollBar_; }
    CVexEdit* nameField() const { return nameField_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Up and Down select the row above or below, Home and End the first and the last, as a
    // click does, scrolling it into view.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool nameFieldOpen() const;
    // Where a new row goes, moving the rows up first when the list is full.
    Rect placeNewRow();
    void addRow(const std::u16string& name, std::optional<std::int32_t> id);
    void layOutRows();
    void scrollTo(qintptr value);
    void moveRows(std::int32_t dy);
    // The first row under the point, or none.
    std::optional<std::size_t> rowAt(QPoint pos) const;
    void selectOnly(std::optional<std::size_t> row);
    // Selects the row and tells the parent, as a click does.
    void choose(std::size_t row);

    QImage background_;
    CVexEdit* nameField_ = nullptr;
    CVexScrollCtrl* scrollBar_ = nullptr;
    std::vector<CBoxItem> rows_;
};

}  // namespace varneqz

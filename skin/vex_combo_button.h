// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QTimer>
#include <string>

#include "base/clock.h"
#include "skin/skin_button.h"

namespace varneqz {

class SkinMenu;

// A drop-down button: a click opens its menu below it (or above it, with open upward), and
// the chosen item's text becomes its caption, shown shortened with an ellipsis where it would
// reach the picture's arrow. The parent gets (control id, item id) for a choice and may clear
// the apply flag while it handles it to keep the caption; the menu's (MENU_VISIBILITY_CODE, 1
// or 0) pass on unchanged.
class CVexComboButton : public SkinButton {
    Q_OBJECT

public:
    static constexpr Argb kNormalCaptionColour = 0xFFFFFFFF;
    static constexpr Argb kHoverCaptionColour = 0xFF4D82C3;
    static constexpr int kWideMenuWidth = 158;
    static constexpr int kCaptionFontHeight = 14;

    // `clock` gives the tick count of the just-closed guard; it must outlive the button.
    explicit CVexComboButton(QWidget* parent = nullptr, int controlId = 0, Clock* clock = nullptr);

    // Normal, over and down; the button has no disable picture.
    void SetPictures(const QImage& normal, const QImage& over, const QImage& down);
    void AddItem(int id, const std::u16string& text);
    void AddSubItem(int id, int parentId, const std::u16string& text);
    void CreateWideMenu();
    void SetSelection(const std::u16string& caption, int code, int parameter);
    // The text of the item with that id in the menu or its sub-menus; empty without one.
    std::u16string GetItemText(int id) const;
    // The caption in the program's own face.
    void SetFont();

    SkinMenu* menu() const { return menu_; }
    const std::u16string& caption() const { return caption_; }
    const QFont& captionFont() const { return captionFont_; }
    int code() const { return code_; }
    int parameter() const { return parameter_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    void setShowCaption(bool show);
    void setOpenUpward(bool upward) { openUpward_ = upward; }
    // The parent clears this while it handles a choice to keep the caption as it is.
    void setApply(bool apply) { apply_ = apply; }
    bool apply() const { return apply_; }
    void setCaptionColours(Argb normal, Argb hover);

    // Timer 1: notes when the menu was last seen open. Runs every 100 ms once the menu has
    // been opened.
    void watchMenu();

protected:
    // The menu class and sizes of this kind of drop-down.
    virtual SkinMenu* createMenu(QSize size, int menuId);
    virtual int wideMenuWidth() const { return kWideMenuWidth; }
    virtual int captionFontHeight() const { return kCaptionFontHeight; }

    bool showsSelected() const override { return selected_; }
    void paintText(QPainter& painter, const ButtonLook& look) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // While the menu is open the keys work it (the menu never takes the focus); Alt+Down,
    // Alt+Up and F4 open or close it, as Space and Enter open it.
    void keyPressEvent(QKeyEvent* event) override;
    // Opens the menu with its first item lit.
    void activate() override;

private:
    void ensureMenu(QSize size);
    // Opens the menu unless a click has just closed it.
    void openMenu();
    // At the button's lower-left corner, or its upper-left corner opening upward.
    void showMenu();
    void menuNotified(int code, qintptr value);

    SkinMenu* menu_ = nullptr;
    bool selected_ = false;
    std::u16string caption_;
    int code_ = -1;
    int parameter_ = -1;
    QFont captionFont_;
    Argb normalCaptionColour_ = kNormalCaptionColour;
    Argb hoverCaptionColour_ = kHoverCaptionColour;
    bool showCaption_ = true;
    bool apply_ = true;
    bool openUpward_ = false;
    bool justClosed_ = false;
    std::uint32_t lastSeenOpen_ = 0;
    SteadyClock steadyClock_;
    Clock* clock_;
    QTimer menuWatch_;
};

}  // namespace varneqz

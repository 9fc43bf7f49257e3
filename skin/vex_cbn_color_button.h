// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "skin/argb.h"
#include "skin/skin_button.h"

namespace varneqz {

class CColorPanel;

// A colour picker: a button drawn from its skin pictures with its colour in the middle, that
// opens its colour panel below itself. A colour chosen on the panel is kept, shown and
// reported to the parent as the control notification (picker id, the colour as 0x00BBGGRR).
// The panel hides with the picker and when the picker is disabled.
class CVexCbnColorButton : public SkinButton {
    Q_OBJECT

public:
    explicit CVexCbnColorButton(QWidget* parent = nullptr, int controlId = 0);

    // The whole colour panel picture; the first call makes the panel.
    void setPanelPicture(const QImage& picture);
    // Null until the picker has its pictures.
    CColorPanel* panel() const { return panel_; }
    ColourRef colour() const { return colour_; }
    // The owner shows the colour of the picker's zone; nothing is reported.
    void setColour(ColourRef colour);
    // Where the colour shows, in the picker's coordinates.
    QRect colourRect() const;

protected:
    bool showsSelected() const override { return false; }
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Opens or closes the colour panel, as a click does; a panel opened so lights its first
    // cell, and the keys work it while it shows.
    void activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void hidePanel();
    void togglePanel();
    void panelChose(int panelId, qintptr colour);

    CColorPanel* panel_ = nullptr;
    ColourRef colour_ = 0;
};

}  // namespace varneqz

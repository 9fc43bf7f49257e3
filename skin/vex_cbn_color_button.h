#pragma once

#include "skin/argb.h"
#include "skin/skin_button.h"

namespace varneqz {

class CColorPanel;

// A colour picker: a button drawn only from its skin pictures that opens its colour panel
// below itself. A colour chosen on the panel is kept and reported to the parent as the
// control notification (picker id, the colour as 0x00BBGGRR); the preview shows it, the
// picker never does. The panel hides with the picker.
class CVexCbnColorButton : public SkinButton {
    Q_OBJECT

public:
    explicit CVexCbnColorButton(QWidget* parent = nullptr, int controlId = 0);

    // The whole colour panel picture; the first call makes the panel.
    void setPanelPicture(const QImage& picture);
    // Null until the picker has its pictures.
    CColorPanel* panel() const { return panel_; }
    ColourRef colour() const { return colour_; }

protected:
    bool showsSelected() const override { return false; }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void togglePanel();
    void panelChose(int panelId, qintptr colour);

    CColorPanel* panel_ = nullptr;
    ColourRef colour_ = 0;
};

}  // namespace varneqz

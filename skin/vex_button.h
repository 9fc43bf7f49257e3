// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <string>

#include "skin/skin_button.h"

namespace varneqz {

// A push button drawn from four state pictures with an optional text. Entering it sends the
// hover notification (value 0) once.
class CVexButton : public SkinButton {
    Q_OBJECT

public:
    static constexpr Argb kNormalTextColour = 0xFFD2D2D2;
    static constexpr Argb kSelectedTextColour = 0xFF4D82C3;
    // The updater's buttons mark their selection in green.
    static constexpr Argb kUpdaterSelectedTextColour = 0xFFB3D335;

    explicit CVexButton(QWidget* parent = nullptr, int controlId = 0);

    void setText(const std::u16string& text);
    const std::u16string& text() const { return text_; }
    void setTextFont(const QFont& font);
    void setSelectedTextColour(Argb colour);
    // The owner marks the button that stands for the current choice; it shows its down
    // picture, also while disabled.
    void setSelected(bool selected);
    bool selected() const { return selected_; }

protected:
    bool showsSelected() const override { return selected_; }
    // A disabled current profile still shows that it is the one being edited; its grey text
    // shows that it is disabled.
    bool selectionOutlastsDisable() const override { return true; }
    void paintText(QPainter& painter, const ButtonLook& look) override;
    void entered() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::u16string text_;
    QFont font_;
    Argb selectedTextColour_ = kSelectedTextColour;
    bool selected_ = false;
};

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <array>

#include "skin/button_look.h"
#include "skin/skin_control.h"

class QPainter;

namespace varneqz {

// What the three skinned buttons share: four state pictures, hover tracking and the drawing
// rules. The platform's click (clicked()) comes when the left button is released on the
// control after being pressed there without the pointer leaving in between.
class SkinButton : public SkinControl {
    Q_OBJECT

public:
    explicit SkinButton(QWidget* parent = nullptr, int controlId = 0);

    // Replaces the held pictures (any may be null).
    void SetPictures(const QImage& normal, const QImage& over, const QImage& down,
                     const QImage& disable);

    int state() const { return state_; }
    bool pressed() const { return pressed_; }
    bool tracking() const { return tracking_; }

signals:
    void clicked();

protected:
    // Selected for buttons, checked for check boxes.
    virtual bool showsSelected() const = 0;
    // Whether the selected look wins over the disabled one.
    virtual bool selectionOutlastsDisable() const { return false; }
    // Text on top of the picture, if the class has one.
    virtual void paintText(QPainter& painter, const ButtonLook& look);
    // The pointer has just come onto the control.
    virtual void entered() {}

    ButtonLook look() const;
    void setPressedState(bool pressed, int state);
    // Sends clicked() when the release finishes a click on the control.
    void finishClick(const QMouseEvent* release);
    // A left-button release that reaches the control finishes the click and shows the normal
    // look; false for any other release.
    bool endLeftRelease(const QMouseEvent* release);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Space (on its release, as a click ends on the button's release) and Enter do on the
    // focused control what a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // What a click does; sends clicked() unless the class does more.
    virtual void activate() { emit clicked(); }

private:
    void pointerLeft();

    std::array<QImage, 4> pictures_;
    bool pressed_ = false;
    bool tracking_ = false;
    int state_ = kButtonNormal;
    bool clickArmed_ = false;
};

}  // namespace varneqz

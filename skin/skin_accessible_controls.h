// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace varneqz {

class CVexButton;
class CVexCbnColorButton;
class CVexCheckBox;
class CVexComboButton;
class CVexMouseStatic;
class CVexProgressCtrl;
class CVexScrollCtrl;
class CVexSliderCtrl;
class CVexSliderCtrl3D;
class CVexStatic;
class SkinTrackControl;

// What every skinned control tells an accessibility client: the name its page gave it
// (accessibleName) or else the text it shows, and its value as text.
class SkinAccessible : public QAccessibleWidget {
public:
    SkinAccessible(QWidget* widget, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;

protected:
    // The name when the page gave none.
    virtual QString shownText() const { return {}; }
    virtual QString valueText() const { return {}; }
};

// The skinned buttons answer "press" as they answer a click.
class SkinButtonAccessible : public SkinAccessible {
public:
    using SkinAccessible::SkinAccessible;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

class PushButtonAccessible final : public SkinButtonAccessible {
public:
    explicit PushButtonAccessible(CVexButton* button);

    QAccessible::State state() const override;

protected:
    QString shownText() const override;

private:
    const CVexButton& button() const;
};

class CheckBoxAccessible final : public SkinButtonAccessible {
public:
    explicit CheckBoxAccessible(CVexCheckBox* box);

    QAccessible::State state() const override;
    QStringList actionNames() const override;

private:
    const CVexCheckBox& box() const;
};

// A drop-down: its value is its caption and its menu is its child.
class ComboButtonAccessible final : public SkinButtonAccessible {
public:
    explicit ComboButtonAccessible(CVexComboButton* combo);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    QString shownText() const override;
    QString valueText() const override;

private:
    CVexComboButton& combo() const;
};

// A colour picker: its value is its colour as "#RRGGBB" and its colour panel is its child.
class ColourButtonAccessible final : public SkinButtonAccessible {
public:
    explicit ColourButtonAccessible(CVexCbnColorButton* picker);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    QString shownText() const override;
    QString valueText() const override;

private:
    CVexCbnColorButton& picker() const;
};

// Sliders and the scroll bar: a value within the control's range. A client's new value is
// limited to the range and set as the owner sets it, so the page hears of it as of a drag.
class TrackAccessible : public SkinAccessible, public QAccessibleValueInterface {
public:
    TrackAccessible(SkinTrackControl* track, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QString valueText() const override;
    virtual int current() const = 0;
    virtual void setLimited(int value) = 0;
    SkinTrackControl& track() const;
};

class SliderAccessible final : public TrackAccessible {
public:
    explicit SliderAccessible(CVexSliderCtrl* slider);

protected:
    int current() const override;
    void setLimited(int value) override;

private:
    CVexSliderCtrl& slider() const;
};

// Three thumbs on one track: the value is the active thumb's (the first while none is), the
// value text lists all three.
class ThreeThumbAccessible final : public TrackAccessible {
public:
    explicit ThreeThumbAccessible(CVexSliderCtrl3D* slider);

protected:
    QString valueText() const override;
    int current() const override;
    void setLimited(int value) override;

private:
    CVexSliderCtrl3D& slider() const;
    int shownThumb() const;
};

// A list's scroll bar is named after its list.
class ScrollBarAccessible final : public TrackAccessible {
public:
    explicit ScrollBarAccessible(CVexScrollCtrl* bar);

protected:
    QString shownText() const override;
    int current() const override;
    void setLimited(int value) override;

private:
    CVexScrollCtrl& bar() const;
};

// Static text, or a picture when it shows no text. A value field (a version, a resolution)
// shows its value and describes what it is.
class StaticAccessible final : public SkinAccessible {
public:
    explicit StaticAccessible(CVexStatic* label);

    QAccessible::Role role() const override;

protected:
    QString shownText() const override;

private:
    const CVexStatic& label() const;
};

class MousePictureAccessible final : public SkinAccessible {
public:
    explicit MousePictureAccessible(CVexMouseStatic* picture);

protected:
    QString shownText() const override;
};

class ProgressAccessible final : public SkinAccessible {
public:
    explicit ProgressAccessible(CVexProgressCtrl* bar);

protected:
    QString valueText() const override;
};

}  // namespace varneqz

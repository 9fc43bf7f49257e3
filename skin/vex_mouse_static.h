// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "base/geometry.h"
#include "skin/argb.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/lighting_animation.h"

namespace varneqz {

// The mouse picture with its two lighting zones: the zones are coloured rectangles on black
// behind the picture, which is transparent where the lights are. Timer 0 animates the
// effect, timer 1 the colour shift; the counters are one set for the whole program.
class CVexMouseStatic : public QWidget {
    Q_OBJECT

public:
    static constexpr Argb kInitialZoneColour = 0x00A1FF22;
    static constexpr int kZoneCount = 2;
    static constexpr int kColourShiftMs = 100;
    // Where the mouse picture lets each zone's light through.
    static constexpr std::array<Rect, kZoneCount> kZoneRects{kWheelZone, kLogoZone};

    // `animation` defaults to the program's one set of counters.
    explicit CVexMouseStatic(QWidget* parent = nullptr, LightingAnimation* animation = nullptr);

    void setPicture(const QImage& picture);
    // Zones are numbered 0 (the wheel) and 1 (the logo).
    void setZoneColour(int zone, Argb colour);
    Argb zoneColour(int zone) const { return zoneColours_[index(zone)]; }
    void setSavedColour(int zone, Argb colour) { savedColours_[index(zone)] = colour; }
    Argb savedColour(int zone) const { return savedColours_[index(zone)]; }
    static const Rect& zoneRect(int zone) { return kZoneRects[index(zone)]; }
    // The zone whose light shows at a point of the control; none elsewhere.
    static std::optional<int> ZoneAt(QPoint pos);
    // What the tooltip says over a zone: which zone it is and its colour.
    QString zoneToolTip(int zone) const;
    void setZoneShown(int zone, bool shown);
    bool zoneShown(int zone) const { return zoneShown_[index(zone)]; }
    int effect() const { return effect_; }
    void setColourShift(bool on) { colourShift_ = on; }
    bool colourShift() const { return colourShift_; }

    // Replaces the alpha of both zone colours and redraws.
    void SetZoneAlpha(int alpha);
    // Stops timer 0 and starts it for the new effect (1000 ms blinking, 100 ms pulsating and
    // breathing); solid shows the zones fully opaque.
    void SetEffect(int effect);
    void startColourShift();
    void stopColourShift();
    bool effectTimerActive() const { return effectTimer_.isActive(); }
    int effectTimerInterval() const { return effectTimer_.interval(); }
    bool colourShiftTimerActive() const { return shiftTimer_.isActive(); }

    // Timer 0: one step of the effect, skipped while the control is hidden.
    void effectTick();
    // Timer 1: one step of the colour shift.
    void colourShiftTick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static std::size_t index(int zone) { return static_cast<std::size_t>(zone); }

    QImage picture_;
    std::array<Argb, kZoneCount> zoneColours_{kInitialZoneColour, kInitialZoneColour};
    std::array<Argb, kZoneCount> savedColours_{kInitialZoneColour, kInitialZoneColour};
    std::array<bool, kZoneCount> zoneShown_{true, true};
    int effect_ = kEffectSolid;
    bool colourShift_ = false;
    LightingAnimation* animation_;
    QTimer effectTimer_;
    QTimer shiftTimer_;
};

}  // namespace varneqz

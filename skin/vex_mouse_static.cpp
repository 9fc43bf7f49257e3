// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/vex_mouse_static.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "skin/colour_name.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {

// Paints two coloured zones on black beneath a mouse picture and animates them with two timers.
// The effect timer changes only the zones' alpha and the shift timer only their red, green and
// blue, so both can run at once. Each takes its steps from a LightingAnimation, which controls
// share unless the constructor is given another. The setters for what is drawn store the value and
// request a repaint, and paintEvent works from the stored values.
constexpr int kBlinkingMs = 1000;
constexpr int kAnimationMs = 100;

LightingAnimation& ProgramLightingAnimation() {
    static LightingAnimation animation;
    return animation;
}

}  // namespace

CVexMouseStatic::CVexMouseStatic(QWidget* parent, LightingAnimation* animation)
    : QWidget(parent), animation_(animation != nullptr ? animation : &ProgramLightingAnimation()) {
    connect(&effectTimer_, &QTimer::timeout, this, &CVexMouseStatic::effectTick);
    // Set once, because startColourShift starts this timer without an interval; the effect timer
    // is given its interval on each start.
    shiftTimer_.setInterval(kColourShiftMs);
    connect(&shiftTimer_, &QTimer::timeout, this, &CVexMouseStatic::colourShiftTick);
}

std::optional<int> CVexMouseStatic::ZoneAt(QPoint pos) {
    for (int zone = 0; zone < kZoneCount; ++zone) {
        if (zoneRect(zone).contains(pos.x(), pos.y())) {
            return zone;
        }
    }
    return std::nullopt;
}

QString CVexMouseStatic::zoneToolTip(int zone) const {
    // The macro only marks the texts for translation. The lookup happens on every call, so the
    // tooltip follows a change of language.
    const char* const kZoneNames[kZoneCount] = {
        QT_TRANSLATE_NOOP("CVexMouseStatic", "Wheel light %1"),
        QT_TRANSLATE_NOOP("CVexMouseStatic", "Logo light %1"),
    };
    return QCoreApplication::translate("CVexMouseStatic", kZoneNames[index(zone)])
        .arg(ColourName(ColourRefFromArgb(zoneColour(zone))));
}

// A tooltip names the zone under the pointer; elsewhere the control's own tooltip, if any.
bool CVexMouseStatic::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<int> zone = ZoneAt(help->pos())) {
            QToolTip::showText(help->globalPos(), zoneToolTip(*zone), this);
            return true;
        }
    }
    return QWidget::event(event);
}

void CVexMouseStatic::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void CVexMouseStatic::setZoneColour(int zone, Argb colour) {
    zoneColours_[index(zone)] = colour;
    update();
}

void CVexMouseStatic::setZoneShown(int zone, bool shown) {
    zoneShown_[index(zone)] = shown;
    update();
}

void CVexMouseStatic::SetZoneAlpha(int alpha) {
    for (Argb& colour : zoneColours_) {
        colour = WithAlpha(colour, alpha);
    }
    update();
}

void CVexMouseStatic::SetEffect(int effect) {
    // Stopping first means an effect without a case here leaves the timer off and the zones at
    // their last alpha. Blinking also keeps that alpha until its first tick, a second later.
    effectTimer_.stop();
    effect_ = effect;
    switch (effect) {
        case kEffectSolid:
            SetZoneAlpha(255);
            break;
        case kEffectBlinking:
            effectTimer_.start(kBlinkingMs);
            break;
        case kEffectPulsating:
        case kEffectBreathing:
            effectTimer_.start(kAnimationMs);
            break;
        default:
            break;
    }
}

void CVexMouseStatic::startColourShift() {
    shiftTimer_.start();
}

void CVexMouseStatic::stopColourShift() {
    shiftTimer_.stop();
}

void CVexMouseStatic::effectTick() {
    // The timer keeps running while the control is hidden, but this control does not advance the
    // shared counters.
    if (!isVisible()) {
        return;
    }
    const std::optional<int> alpha = animation_->effectTick(effect_);
    // No alpha means the effect has no step to show, so the timer stays off until the next
    // SetEffect.
    if (!alpha) {
        effectTimer_.stop();
        return;
    }
    SetZoneAlpha(*alpha);
}

void CVexMouseStatic::colourShiftTick() {
    const ShiftColour colour = animation_->colourShiftTick();
    // Zone 0's alpha is used for both zones, and their separate colours are overwritten: with
    // alpha 128 there and a step of 255, 0, 0, both become red at alpha 128. The saved colours are
    // not touched.
    const Argb shifted = MakeArgb(AlphaOf(zoneColours_[0]), colour.red, colour.green, colour.blue);
    zoneColours_.fill(shifted);
    update();
}

void CVexMouseStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    for (std::size_t i = 0; i < zoneColours_.size(); ++i) {
        if (zoneShown_[i]) {
            // The alpha blends with the black below, so 255 shows the full colour, 128 about half
            // its brightness and 0 leaves black. The picture must come after the zones to cover
            // their edges.
            painter.fillRect(toQRect(kZoneRects[i]), toQColor(zoneColours_[i]));
        }
    }
    if (!picture_.isNull()) {
        DrawSkinPicture(painter, rect(), picture_);
    }
}

}  // namespace varneqz

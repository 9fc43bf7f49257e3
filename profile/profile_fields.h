// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "profile/field_list.h"
#include "profile/profile_record.h"

namespace varneqz {

// What a played event holds, in the order both the profile file and the .macro file store it.
template <class Io, class Event>
void playedEventFields(Io& io, Event& event) {
    io.u8("kind", event.kind, kEventKinds);
    io.i16("code", event.code);
    io.u8("flag", event.flag, kEventFlags);
    io.i32("delay", event.delay, kEventDelays);
}

template <class Io, MaybeConst<CMacroEvent> Event>
void fields(Io& io, Event& event) {
    playedEventFields(io, event);
}

template <class Io, MaybeConst<ProfileMacro> Macro>
void fields(Io& io, Macro& macro) {
    io.i32("id", macro.id, kProfileMacroIds);
    io.text("name", macro.name);
    io.list("events", macro.events);
}

// The fallback function is the program's own and not part of the file.
template <class Io, MaybeConst<ButtonAssignment> Button>
void fields(Io& io, Button& button) {
    io.u8("macroSlot", button.macroSlot, kMacroSlots);
    io.u8("function", button.function, kOfferedFunctions);
    io.i16("parameter", button.parameter);
}

// The profile file after its signature. The file path, slot, acceleration level and the
// buttons' fallback functions are the program's own and not part of the file. Fields no
// control sets (reservedWord, stagePrefix, a button's parameter, an event's code) may hold any
// value of their type.
template <class Io, MaybeConst<ProfileRecord> Record>
void fields(Io& io, Record& record) {
    io.text("name", record.name);
    io.i32("enabled", record.enabled, kOnOff);
    io.i16("reservedWord", record.reservedWord);
    io.i16("reportRate", record.reportRate, kReportRateCodes);
    io.i16("doubleClickValue", record.doubleClickValue, kDoubleClickValues);
    io.i16("wheelLines", record.wheelLines, kWheelLines);
    io.i32("lineScrollOn", record.lineScrollOn, kOnOff);
    io.i32("pageScrollOn", record.pageScrollOn, kOnOff);
    io.i32("accelerationOn", record.accelerationOn, kOnOff);
    io.i32("xySeparate", record.xySeparate, kOnOff);
    io.i32("definedModeOn", record.definedModeOn, kOnOff);
    io.u8("stagePrefix", record.stagePrefix);
    io.i16("stepX1", record.stepX1, kResolutions);
    io.i16("stepY1", record.stepY1, kResolutions);
    io.i16("stepX2", record.stepX2, kResolutions);
    io.i16("stepY2", record.stepY2, kResolutions);
    io.i16("stepX3", record.stepX3, kResolutions);
    io.i16("stepY3", record.stepY3, kResolutions);
    io.u8("pointerSpeed", record.pointerSpeed, kPointerSpeeds);
    io.i8Widened("angleValue", record.angleValue, kAngleValues);
    io.u8("angleSnapLevel", record.angleSnapLevel, kAngleSnapLevels);
    io.u8("liftOffDistance", record.liftOffDistance, kLiftOffDistances);
    io.i16("surfaceQuality", record.surfaceQuality, kSurfaceQualities);
    io.u32Decimal("wheelColour", record.wheelColour, kColourValues);
    io.u32Decimal("zone3Colour", record.zone3Colour, kColourValues);
    io.u32Decimal("zone4Colour", record.zone4Colour, kColourValues);
    io.u32Decimal("logoColour", record.logoColour, kColourValues);
    io.i32("lightMode", record.lightMode, kLightModes);
    io.i32("lightEffect", record.lightEffect, kLightEffects);
    io.array("buttons", record.buttons);
    io.array("macros", record.macros);
}

}  // namespace varneqz

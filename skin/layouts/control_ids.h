// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The control ids of every window, named once. The numbers are the ones the windows' dialog
// templates gave their controls; the layout tables, the windows that create and place the
// controls and the handlers of their notifications all use these names. Each window has its
// own namespace because the numbers repeat between windows.

namespace varneqz {

namespace main_window {
enum ControlId : int {
    kMouseSettingsTab = 1000,
    kSensorTab = 1001,
    kColourSettingsTab = 1002,
    kMacroSettingsTab = 1003,
    kSupportTab = 1004,
    kProfile1 = 1007,
    kProfile2 = 1008,
    kProfile3 = 1009,
    kProfile4 = 1010,
    kProfile5 = 1011,
    // The profile menus run backwards: 1020 belongs to profile 1, 1016 to profile 5.
    kProfileMenu5 = 1016,
    kProfileMenu4 = 1017,
    kProfileMenu3 = 1018,
    kProfileMenu2 = 1019,
    kProfileMenu1 = 1020,
    kResetToDefault = 1031,
    kLanguage = 1032,
    kOk = 1041,
    kApply = 1042,
    kCancel = 1044,
    kVersionLabel = 1080,
};
}  // namespace main_window

namespace mouse_page {
enum ControlId : int {
    kFunction1 = 1012,
    kFunction2 = 1021,
    kFunction3 = 1022,
    kFunction4 = 1023,
    kFunction5 = 1024,
    kFunction6 = 1025,
    kFunction7 = 1026,
    kFunction8 = 1031,
    kFunction9 = 1038,
    // The numbered badges on the mouse drawing; 8 and 9 carry no pictures and are not placed.
    kMarker1 = 1032,
    kMarker2 = 1033,
    kMarker3 = 1013,
    kMarker4 = 1034,
    kMarker5 = 1037,
    kMarker6 = 1035,
    kMarker7 = 1036,
    kMarker8 = 1039,
    kMarker9 = 1041,
    kRate125 = 1028,
    kRate250 = 1027,
    kRate500 = 1029,
    kRate1000 = 1030,
    kDoubleClickSpeed = 1014,
    kScrollSpeed = 1015,
    kPointerAcceleration = 1016,
    kAccelerationOn = 1040,
};
}  // namespace mouse_page

namespace sensor_page {
enum ControlId : int {
    kSeparateXY = 1018,
    kDefinedMode = 1087,
    kXResolution = 1022,
    kYResolution = 1023,
    kPointerSpeed = 1024,
    kLiftOffDistance = 1025,
    kAngleSnap = 1095,
    kAngleValue = 1088,
    kStep1XLabel = 1089,
    kStep2XLabel = 1091,
    kStep3XLabel = 1092,
    kStep1YLabel = 1090,
    kStep2YLabel = 1093,
    kStep3YLabel = 1094,
    kColumnPanel1 = 1096,
    kColumnPanel2 = 1097,
    kColumnPanel3 = 1098,
    kQualityMeter = 1026,
    kQualityPicture = 1027,
    kAnalyzeSurface = 1021,
    kTest = 1020,
    kSave = 1019,
};
}  // namespace sensor_page

namespace colour_page {
enum ControlId : int {
    kAllZonesOn = 1027,
    kAllZonesOff = 1028,
    kChooseZones = 1029,
    kWheelZone = 1030,
    kDpiIndicator = 1031,
    kDpiButtons = 1032,
    kLogoZone = 1033,
    kWheelColourPicker = 1034,
    kZoneButton2 = 1035,
    kZoneButton3 = 1036,
    kLogoColourPicker = 1037,
    // The swatches: row r (1-4) and column c (1-5) is kSwatch11 + (r - 1) * 6 + (c - 1).
    kSwatch11 = 1038,
    kSwatch12 = 1039,
    kSwatch13 = 1040,
    kSwatch14 = 1041,
    kSwatch15 = 1042,
    kSwatch21 = 1044,
    kSwatch22 = 1045,
    kSwatch23 = 1046,
    kSwatch24 = 1047,
    kSwatch25 = 1048,
    kSwatch31 = 1050,
    kSwatch32 = 1051,
    kSwatch33 = 1052,
    kSwatch34 = 1053,
    kSwatch35 = 1054,
    kSwatch41 = 1056,
    kSwatch42 = 1057,
    kSwatch43 = 1058,
    kSwatch44 = 1059,
    kSwatch45 = 1060,
    kEffectSolid = 1043,
    kEffectBlinking = 1049,
    kEffectPulsating = 1055,
    kEffectBreathing = 1061,
    kColourShift = 1062,
    kSolidColour = 1063,
    kRedValue = 1082,
    kGreenValue = 1083,
    kBlueValue = 1084,
    kPreview = 1085,
};
}  // namespace colour_page

namespace macro_page {
enum ControlId : int {
    kMacroList = 1069,
    kEventList = 1070,
    kNewMacro = 1064,
    kDeleteMacro = 1065,
    kRecordDelay = 1066,
    kRecordHold = 1071,
    kStartRecord = 1067,
    kStopRecord = 1068,
};
}  // namespace macro_page

namespace support_page {
enum ControlId : int {
    kFaq = 1086,
    kOnlineSupport = 1071,
    kCheckUpdates = 1072,
    kCheckFirmware = 1073,
    kSoftwareVersion = 1081,
    kFirmwareVersion = 1082,
};
}  // namespace support_page

namespace rename_dialog {
enum ControlId : int {
    kOk = 1072,
    kCancel = 1073,
    kClose = 1074,
    kName = 1075,
};
}  // namespace rename_dialog

// Every mode of the pop-up dialog has the same controls; a mode's layout names the ones it
// shows.
namespace popup {
enum ControlId : int {
    kOk = 1076,
    kCancel = 1077,
    kClose = 1078,
    kTime = 1079,
    kImage = 1080,
};
}  // namespace popup

// The updater's window has the same controls on every screen; a screen's layout names the
// ones it shows.
namespace updater_window {
enum ControlId : int {
    kProgress = 1000,
    kOk = 1001,
    kCancel = 1002,
    kClose = 1003,
    kSoftwareVersion = 1007,
    kMouseVersion = 1008,
    kFileVersion = 1009,
};
}  // namespace updater_window

}  // namespace varneqz

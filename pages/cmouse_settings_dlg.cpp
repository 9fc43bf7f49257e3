// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/cmouse_settings_dlg.h"

#include <algorithm>

#include "macro/key_names.h"
#include "macro/macro_library.h"
#include "pages/assign_key_popup.h"
#include "pages/cpop_dlg.h"
#include "profile/profile_values.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "skin/notify_codes.h"
#include "skin/skin_menu.h"

namespace varneqz {

namespace {

using namespace mouse_page;

// Position i ties everything about one button together: slots_[i] takes its control id from here
// and also stands for DefaultButtons()[i] and record.buttons[i]. Reordering this list alone would
// move assignments to other buttons.
constexpr std::array<int, kButtonCount> kSlotIds{kFunction1, kFunction2, kFunction3,
                                                 kFunction4, kFunction5, kFunction6,
                                                 kFunction7, kFunction8, kFunction9};
constexpr std::array<int, 7> kMarkerIds{kMarker1, kMarker2, kMarker3, kMarker4,
                                        kMarker5, kMarker6, kMarker7};
// "125", "250", "500", "1000" and the report-rate code each stands for.
constexpr std::array<int, 4> kRateIds{kRate125, kRate250, kRate500, kRate1000};
// Runs parallel to kRateIds, so box i stands for code i on loading and saving. A change to one
// array needs the same change in the other.
constexpr std::array<std::int16_t, 4> kRateCodes{kReportRate125, kReportRate250, kReportRate500,
                                                 kReportRate1000};
constexpr std::size_t kRate1000Index = 3;

struct FunctionItem {
    int id;
    const char16_t* text;
};
constexpr FunctionItem kDefaultCommands[] = {
    {kFunctionLeftClick, u"Left Click"},
    {kFunctionRightClick, u"Right Click"},
    {kFunctionScrollClick, u"Scroll Click"},
    {kFunctionForward, u"Forward"},
    {kFunctionBack, u"Back"},
    {kFunctionDpiUp, u"Dpi up"},
    {kFunctionDpiDown, u"Dpi down"},
};
// The ids double as the codes that a slot holds and a profile stores. Two entries are only parents
// of sub-menus: kDefaultCommandsId for the fixed list above, kFunctionMacro for the library's
// macros.
constexpr FunctionItem kMenuItems[] = {
    {CMouseSettingsDlg::kDefaultCommandsId, u"Default Commands"},
    {kFunctionProfileUp, u"Profile switch up"},
    {kFunctionProfileDown, u"Profile switch down"},
    {kFunctionProfileRoll, u"Profile switch roll"},
    {kFunctionScrollUp, u"Scroll up"},
    {kFunctionScrollDown, u"Scroll down"},
    {kFunctionSingleKey, u"Single key assign..."},
    {kFunctionMacro, u"Assign record macro"},
    {kFunctionDisabled, u"Disable Button"},
};
constexpr int kDefaultCommandsWidth = 100;
constexpr int kMacroMenuMargin = 50;
constexpr int kMacroMenuHeight = 20;

// Item ids from kMacroIds on are macros; a macro whose id is a function code, or does not fit
// the profile's 16-bit parameter, cannot be told from a function or kept by a button.
bool isAssignableMacroId(std::int32_t id) {
    return kMacroIds.contains(id);
}

struct SliderSetting {
    ValueRange range;
    int start;
};
constexpr SliderSetting kDoubleClickSetting{kDoubleClickValues, 800};
constexpr SliderSetting kScrollSetting{kWheelLines, 1};
constexpr SliderSetting kAccelerationSetting{kAccelerationLevels, 2};

// The value goes in last, when the slider already has the range and step it belongs to.
void setUp(CVexSliderCtrl& slider, const SliderSetting& setting) {
    slider.setMinimum(setting.range.minimum);
    slider.setMaximum(setting.range.maximum);
    slider.setStep(setting.range.step);
    slider.SetValue(setting.start);
}

constexpr ControlName kNames[] = {
    {kFunction1, QT_TRANSLATE_NOOP("ControlNames", "Button 1 assignment")},
    {kFunction2, QT_TRANSLATE_NOOP("ControlNames", "Button 2 assignment")},
    {kFunction3, QT_TRANSLATE_NOOP("ControlNames", "Button 3 assignment")},
    {kFunction4, QT_TRANSLATE_NOOP("ControlNames", "Button 4 assignment")},
    {kFunction5, QT_TRANSLATE_NOOP("ControlNames", "Button 5 assignment")},
    {kFunction6, QT_TRANSLATE_NOOP("ControlNames", "Button 6 assignment")},
    {kFunction7, QT_TRANSLATE_NOOP("ControlNames", "Button 7 assignment")},
    {kFunction8, QT_TRANSLATE_NOOP("ControlNames", "Button 8 assignment")},
    {kFunction9, QT_TRANSLATE_NOOP("ControlNames", "Button 9 assignment")},
    {kMarker1, QT_TRANSLATE_NOOP("ControlNames", "Button 1")},
    {kMarker2, QT_TRANSLATE_NOOP("ControlNames", "Button 2")},
    {kMarker3, QT_TRANSLATE_NOOP("ControlNames", "Button 3")},
    {kMarker4, QT_TRANSLATE_NOOP("ControlNames", "Button 4")},
    {kMarker5, QT_TRANSLATE_NOOP("ControlNames", "Button 5")},
    {kMarker6, QT_TRANSLATE_NOOP("ControlNames", "Button 6")},
    {kMarker7, QT_TRANSLATE_NOOP("ControlNames", "Button 7")},
    {kRate125, QT_TRANSLATE_NOOP("ControlNames", "Report rate 125 Hz")},
    {kRate250, QT_TRANSLATE_NOOP("ControlNames", "Report rate 250 Hz")},
    {kRate500, QT_TRANSLATE_NOOP("ControlNames", "Report rate 500 Hz")},
    {kRate1000, QT_TRANSLATE_NOOP("ControlNames", "Report rate 1000 Hz")},
    {kDoubleClickSpeed, QT_TRANSLATE_NOOP("ControlNames", "Double-click speed")},
    {kScrollSpeed, QT_TRANSLATE_NOOP("ControlNames", "Scroll speed")},
    {kPointerAcceleration, QT_TRANSLATE_NOOP("ControlNames", "Pointer acceleration")},
    {kAccelerationOn, QT_TRANSLATE_NOOP("ControlNames", "Enable pointer acceleration")},
};

}  // namespace

CMouseSettingsDlg::CMouseSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, MouseSettingsLayout(), parent) {
    // The controls are members built without a parent or id, so both are given here. As members
    // they are destroyed before the QWidget base, which therefore never deletes them as children.
    const auto adopt = [this](auto& control, int id) {
        control.setParent(this);
        control.setControlId(id);
        listControls({{id, &control}});
    };
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        adopt(slots_[i], kSlotIds[i]);
        // The connection is direct because slotChosen vetoes a choice with setApply(false), which
        // has to reach the slot while it is still notifying.
        connect(
            &slots_[i], &SkinControl::notify, this,
            [this, i](int id, qintptr value) {
                // One signal carries two things: with this code the value is about the menu's
                // visibility, otherwise it is the id of the chosen item.
                if (id == MENU_VISIBILITY_CODE) {
                    host_.relayMenuVisibility(value);
                } else {
                    slotChosen(i, static_cast<int>(value));
                }
            },
            Qt::DirectConnection);
    }
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        adopt(markers_[i], kMarkerIds[i]);
    }
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        adopt(rates_[i], kRateIds[i]);
        connect(&rates_[i], &SkinButton::clicked, this, [this, i] { rateClicked(i); });
    }
    adopt(doubleClick_, kDoubleClickSpeed);
    adopt(scroll_, kScrollSpeed);
    adopt(acceleration_, kPointerAcceleration);
    adopt(accelerationOn_, kAccelerationOn);
    connect(&accelerationOn_, &SkinButton::clicked, this,
            &CMouseSettingsDlg::showAccelerationState);
    nameControls(kNames);
}

void CMouseSettingsDlg::fillMenu(CVexComboButton& slot) {
    // The menu takes the slot's width when it is made, before the page is placed.
    const Rect rect = MouseSettingsLayout().find(slot.controlId())->rect;
    slot.resize(rect.width, rect.height);
    slot.SetFont();
    for (const FunctionItem& item : kMenuItems) {
        slot.AddItem(item.id, item.text);
    }
    // The sub-items hang under the kDefaultCommandsId entry, so the loop above has to add that
    // entry first.
    for (const FunctionItem& item : kDefaultCommands) {
        slot.AddSubItem(item.id, kDefaultCommandsId, item.text);
    }
    SkinMenu* defaults = slot.menu()->SubMenuOf(kDefaultCommandsId);
    defaults->resize(kDefaultCommandsWidth, defaults->height());
}

// Has to run before LoadFromProfile, because showButton uses each slot's menu without a null check
// and the menus are filled here.
void CMouseSettingsDlg::Initialise() {
    // The slots start as the profile's defaults.
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const int function = DefaultButtons()[i].function;
        fillMenu(slots_[i]);
        // The text is looked up in the slot's own items, so fillMenu comes first. The parameter
        // starts at 0.
        slots_[i].SetSelection(slots_[i].GetItemText(function), function, 0);
    }
    setUp(doubleClick_, kDoubleClickSetting);
    setUp(scroll_, kScrollSetting);
    setUp(acceleration_, kAccelerationSetting);
    // Matches what showAccelerationState sets while the box is unchecked.
    acceleration_.setState(SkinTrackControl::kDisabled);
    rateClicked(kRate1000Index);
    rebuildMacroMenus();
}

// Runs at start, at each show and at each profile load, so the sub-menus follow the macro page's
// list. The rows are fetched once and shared by all slots.
void CMouseSettingsDlg::rebuildMacroMenus() {
    const std::vector<MacroMenuRow> rows = host_.macroRows();
    for (CVexComboButton& slot : slots_) {
        // A show event may come before Initialise has given the slots their menus.
        if (slot.menu() == nullptr) {
            continue;
        }
        SkinMenu* macros = slot.menu()->SubMenuOf(kFunctionMacro);
        // Emptied first, or each rebuild would list the macros once more.
        macros->Clear();
        for (const MacroMenuRow& row : rows) {
            // A macro left out here can still exist in the library; it just cannot be given to a
            // button.
            if (isAssignableMacroId(row.id)) {
                slot.AddSubItem(row.id, kFunctionMacro, row.name);
            }
        }
        // Measured after the rows are in: a widest name of 80 gives a width of 80 + 50 = 130.
        macros->resize(slot.menu()->WidestText(kFunctionMacro) + kMacroMenuMargin,
                       kMacroMenuHeight);
    }
}

// Macros may have been added or deleted while another page was in front, so the menus are renewed
// before the page appears.
void CMouseSettingsDlg::showEvent(QShowEvent* event) {
    rebuildMacroMenus();
    SkinnedPage::showEvent(event);
}

// Runs while the slot still holds its old function, so code() is what the button did before and
// itemId what was picked. A branch that calls setApply(false) stops the slot from taking the item
// as it is; other items, such as "Forward", are left for the slot to apply.
void CMouseSettingsDlg::slotChosen(std::size_t index, int itemId) {
    CVexComboButton& slot = slots_[index];
    // The count includes this slot. With two buttons on left click either may change; with one,
    // that button is refused any other function. This test comes first so that picking a key or a
    // macro cannot take away the last left click either.
    const auto leftClicks = std::count_if(
        slots_.begin(), slots_.end(), [](const auto& s) { return s.code() == kFunctionLeftClick; });
    if (slot.code() == kFunctionLeftClick && leftClicks <= 1 && itemId != kFunctionLeftClick) {
        slot.setApply(false);
        openAfterMenu(index, PopupMode::LeftClickWarn);
    } else if (itemId == kFunctionSingleKey) {
        // The item alone does not say which key, so the choice is held back and the pop-up gets
        // the slot to work on.
        slot.setApply(false);
        openAfterMenu(index, PopupMode::AssignKey);
    } else if (itemId >= kMacroIds.minimum) {
        // The item id is a macro's id, not a function code. The slot is therefore set by hand,
        // with kFunctionMacro as its code and the macro's id as its parameter, the form
        // SaveToProfile reads back.
        slot.setApply(false);
        const MenuItem* macro = slot.menu()->SubMenuOf(kFunctionMacro)->FindItem(itemId);
        slot.SetSelection(macro != nullptr ? macro->text : std::u16string(), kFunctionMacro,
                          itemId);
    }
}

// The queued call returns at once and runs from the event loop, after slotChosen and the slot's
// notification have finished. Opening the modal pop-up directly would block inside that
// notification. With the page as context, the call is dropped if the page is destroyed first.
void CMouseSettingsDlg::openAfterMenu(std::size_t index, PopupMode mode) {
    QMetaObject::invokeMethod(
        this,
        [this, index, mode] {
            if (mode == PopupMode::AssignKey) {
                AssignKeyPopup(host_.skinPictures(), slots_[index], host_.messages(), this).exec();
            } else {
                CPopDlg(mode, host_.skinPictures(), this).exec();
            }
        },
        Qt::QueuedConnection);
}

// Makes the four boxes act as one choice. Each box is set, the clicked one too, because a click on
// the checked box has just toggled it off. Index 2 gives off, off, on, off.
void CMouseSettingsDlg::rateClicked(std::size_t index) {
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        rates_[i].setChecked(i == index);
    }
}

void CMouseSettingsDlg::showAccelerationState() {
    acceleration_.setState(accelerationOn_.checked() ? SkinTrackControl::kNormal
                                                     : SkinTrackControl::kDisabled);
    acceleration_.update();
}

void CMouseSettingsDlg::showButton(const ProfileRecord& record, std::size_t index) {
    const ButtonAssignment& button = record.buttons[index];
    CVexComboButton& slot = slots_[index];
    if (button.function == kFunctionSingleKey) {
        // For a single key the parameter is the key's code, and the slot shows that key's name.
        slot.SetSelection(KeyName(static_cast<std::uint16_t>(button.parameter)), kFunctionSingleKey,
                          button.parameter);
    } else if (button.function == kFunctionMacro) {
        // The name is taken from the record and not from the library, since the profile carries
        // its own copy of the macro.
        slot.SetSelection(MacroNameForButton(record, index), kFunctionMacro, button.parameter);
    } else if (const MenuItem* item = slot.menu()->FindItem(button.function)) {
        slot.SetSelection(item->text, button.function, slot.parameter());
    }
}

void CMouseSettingsDlg::LoadFromProfile(const ProfileRecord& record) {
    rebuildMacroMenus();
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        showButton(record, i);
    }
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        // A rate that matches no code leaves all four boxes unchecked.
        rates_[i].setChecked(kRateCodes[i] == record.reportRate);
    }
    doubleClick_.SetValue(record.doubleClickValue);
    scroll_.SetValue(record.wheelLines);
    accelerationOn_.setChecked(record.accelerationOn != 0);
    // The box was set from code, so the slider's state is brought into line here.
    showAccelerationState();
    acceleration_.SetValue(record.accelerationLevel);
}

// Writes the controls back into a record that already has contents. The parameter is written only
// for keys and macros; for other functions the record keeps the one it had.
void CMouseSettingsDlg::SaveToProfile(ProfileRecord& record) {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        ButtonAssignment& button = record.buttons[i];
        const CVexComboButton& slot = slots_[i];
        button.function = static_cast<std::uint8_t>(slot.code());
        if (slot.code() == kFunctionSingleKey) {
            button.parameter = static_cast<std::int16_t>(slot.parameter());
        } else if (slot.code() == kFunctionMacro) {
            button.parameter = static_cast<std::int16_t>(slot.parameter());
            // An id outside the assignable range is not looked up and counts as no macro, just
            // like one for which the library returns nothing. AssignMacroCopy then gets null.
            const std::optional<ProfileMacro> macro =
                isAssignableMacroId(slot.parameter())
                    ? host_.macroLibrary().MakeProfileMacro(slot.parameter())
                    : std::nullopt;
            AssignMacroCopy(record, i, macro ? &*macro : nullptr);
            if (button.function != kFunctionMacro) {
                // No such macro: the button fell back to its own function, which the slot
                // shows from now on.
                showButton(record, i);
            }
        }
    }
    // With no box checked the record keeps its rate, so an unlisted rate survives a load followed
    // by a save.
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        if (rates_[i].checked()) {
            record.reportRate = kRateCodes[i];
            break;
        }
    }
    record.doubleClickValue = static_cast<std::int16_t>(doubleClick_.value());
    record.wheelLines = static_cast<std::int16_t>(scroll_.value());
    // Loading takes any nonzero value as on; saving writes it back as 1.
    record.accelerationOn = accelerationOn_.checked() ? 1 : 0;
    record.accelerationLevel = static_cast<std::int16_t>(acceleration_.value());
}

}  // namespace varneqz

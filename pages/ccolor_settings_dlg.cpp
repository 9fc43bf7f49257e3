// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/ccolor_settings_dlg.h"

#include <QRegularExpressionValidator>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "profile/profile_values.h"
#include "skin/colour_name.h"
#include "skin/layouts/window_layouts.h"

namespace varneqz {

namespace {

namespace ids = colour_page;

// The preview's zones.
constexpr int kWheelZoneIndex = 0;
constexpr int kLogoZoneIndex = 1;

// The edits hold at most three digits.
constexpr int kEditDigits = 3;
constexpr int kMaxComponent = 255;

// QT_TRANSLATE_NOOP marks a string for translation but leaves it as it is, which lets the table be
// constexpr; the text is translated when it is used. The swatches are absent because NameSwatch
// builds their names from their colours.
constexpr ControlName kNames[] = {
    {ids::kAllZonesOn, QT_TRANSLATE_NOOP("ControlNames", "All zones on")},
    {ids::kAllZonesOff, QT_TRANSLATE_NOOP("ControlNames", "All zones off")},
    {ids::kChooseZones, QT_TRANSLATE_NOOP("ControlNames", "Choose zones")},
    {ids::kWheelZone, QT_TRANSLATE_NOOP("ControlNames", "Scroll wheel")},
    {ids::kDpiIndicator, QT_TRANSLATE_NOOP("ControlNames", "DPI indicator")},
    {ids::kDpiButtons, QT_TRANSLATE_NOOP("ControlNames", "DPI buttons")},
    {ids::kLogoZone, QT_TRANSLATE_NOOP("ControlNames", "Logo")},
    {ids::kWheelColourPicker, QT_TRANSLATE_NOOP("ControlNames", "Wheel colour"),
     QT_TRANSLATE_NOOP("ControlNames", "Wheel colour: click to choose")},
    {ids::kZoneButton2, QT_TRANSLATE_NOOP("ControlNames", "DPI indicator colour")},
    {ids::kZoneButton3, QT_TRANSLATE_NOOP("ControlNames", "DPI buttons colour")},
    {ids::kLogoColourPicker, QT_TRANSLATE_NOOP("ControlNames", "Logo colour"),
     QT_TRANSLATE_NOOP("ControlNames", "Logo colour: click to choose")},
    {ids::kEffectSolid, QT_TRANSLATE_NOOP("ControlNames", "Solid")},
    {ids::kEffectBlinking, QT_TRANSLATE_NOOP("ControlNames", "Blinking")},
    {ids::kEffectPulsating, QT_TRANSLATE_NOOP("ControlNames", "Pulsating")},
    {ids::kEffectBreathing, QT_TRANSLATE_NOOP("ControlNames", "Breathing")},
    {ids::kColourShift, QT_TRANSLATE_NOOP("ControlNames", "Colour shift")},
    {ids::kSolidColour, QT_TRANSLATE_NOOP("ControlNames", "Solid colour")},
    {ids::kRedValue, QT_TRANSLATE_NOOP("ControlNames", "Red")},
    {ids::kGreenValue, QT_TRANSLATE_NOOP("ControlNames", "Green")},
    {ids::kBlueValue, QT_TRANSLATE_NOOP("ControlNames", "Blue")},
    {ids::kPreview, QT_TRANSLATE_NOOP("ControlNames", "Mouse lighting preview")},
};

// A swatch is named by the colour it gives, which only its picture shows.
void NameSwatch(CVexButton& swatch, const SwatchColour& colour) {
    // The colour name goes in after the lookup, so a translation can place %1 where its grammar
    // wants it.
    const QString name = ControlText(QT_TRANSLATE_NOOP("ControlNames", "Colour %1"))
                             .arg(ColourName(MakeColourRef(colour.red, colour.green, colour.blue)));
    swatch.setAccessibleName(name);
    swatch.setToolTip(name);
}

}  // namespace

// Registers the controls under their layout ids, finishes the swatches and edits, and connects the
// signals last. Nothing is selected here: the starting choices come from Initialise and a
// profile's values from LoadFromProfile.
CColorSettingsDlg::CColorSettingsDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, ColourSettingsLayout(), parent) {
    listControls({
        {ids::kAllZonesOn, &allOn_},
        {ids::kAllZonesOff, &allOff_},
        {ids::kChooseZones, &chooseZones_},
        {ids::kWheelZone, &wheelZone_},
        {ids::kDpiIndicator, &dpiIndicator_},
        {ids::kDpiButtons, &dpiButtons_},
        {ids::kLogoZone, &logoZone_},
        {ids::kWheelColourPicker, &wheelPicker_},
        {ids::kZoneButton2, &zoneButton2_},
        {ids::kZoneButton3, &zoneButton3_},
        {ids::kLogoColourPicker, &logoPicker_},
        {ids::kEffectSolid, &solid_},
        {ids::kEffectBlinking, &blinking_},
        {ids::kEffectPulsating, &pulsating_},
        {ids::kEffectBreathing, &breathing_},
        {ids::kColourShift, &colourShift_},
        {ids::kSolidColour, &solidColour_},
        {ids::kRedValue, &red_},
        {ids::kGreenValue, &green_},
        {ids::kBlueValue, &blue_},
        {ids::kPreview, &preview_},
    });
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            // The other controls get their parent and id in the class definition, but the swatches
            // are default-constructed in an array and receive both here. They are stored row by
            // row, so row 1, column 2 is element kSwatchColumns + 2; wireControls relies on this
            // order to find each swatch's colour.
            CVexButton& swatch = swatches_[static_cast<std::size_t>(row * kSwatchColumns + column)];
            swatch.setParent(this);
            swatch.setControlId(SwatchId(row, column));
            listControls({{swatch.controlId(), &swatch}});
        }
    }
    for (CVexEdit* edit : colourEdits_) {
        // Typing and pasting bring in digits only.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    // The edits are sampled rather than listened to, so a number above 255 can stand in an edit
    // until the next tick corrects it.
    pollTimer_.setInterval(kPollMs);
    tickWhileShown(pollTimer_, [this] { pollColourEdits(); });
    wireControls();
}

// The lambdas capture the loop's pointers, colours and indexes by value, since those variables are
// gone by the time a click arrives. Passing this as the context object ends the connections
// together with the page.
void CColorSettingsDlg::wireControls() {
    for (CVexButton* mode : {&allOn_, &allOff_, &chooseZones_}) {
        connect(mode, &SkinButton::clicked, this, [this, mode] { chooseZoneMode(mode); });
    }
    connect(&wheelZone_, &SkinButton::clicked, this,
            [this] { preview_.setZoneShown(kWheelZoneIndex, wheelZone_.checked()); });
    connect(&logoZone_, &SkinButton::clicked, this,
            [this] { preview_.setZoneShown(kLogoZoneIndex, logoZone_.checked()); });
    // The second argument of notify carries the picked colour as a ColourRef, while the preview
    // works in Argb, hence the conversion.
    connect(&wheelPicker_, &SkinControl::notify, this, [this](int, qintptr colour) {
        setZoneAndSavedColour(kWheelZoneIndex, ArgbFromColourRef(static_cast<ColourRef>(colour)));
    });
    connect(&logoPicker_, &SkinControl::notify, this, [this](int, qintptr colour) {
        setZoneAndSavedColour(kLogoZoneIndex, ArgbFromColourRef(static_cast<ColourRef>(colour)));
    });
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        // Undoes the row-by-row numbering of the constructor: element kSwatchColumns + 2 gives row
        // 1, column 2 of the colour table.
        const SwatchColour& swatch = kSwatchColours[i / kSwatchColumns][i % kSwatchColumns];
        const Argb colour = MakeArgb(0xFF, swatch.red, swatch.green, swatch.blue);
        connect(&swatches_[i], &SkinButton::clicked, this, [this, colour] { applySwatch(colour); });
        NameSwatch(swatches_[i], swatch);
    }
    nameControls(kNames);
    // A button's position in effects_ is the effect number the preview receives, so reordering
    // that array changes what the buttons do.
    for (int effect = 0; effect < static_cast<int>(effects_.size()); ++effect) {
        connect(effects_[static_cast<std::size_t>(effect)], &SkinButton::clicked, this,
                [this, effect] { chooseEffect(effect); });
    }
    // Once the colours shift, the zones show passing colours: choosing the shift again must
    // not take those for the chosen ones.
    connect(&colourShift_, &SkinButton::clicked, this, [this] {
        if (!colourShift_.selected()) {
            chooseColourShift(true);
        }
    });
    connect(&solidColour_, &SkinButton::clicked, this, [this] { chooseColourShift(false); });
}

// The check boxes and colour buttons of the two zones this page does not operate show, with
// their names, that they do nothing.
void CColorSettingsDlg::Initialise() {
    // These calls mark the buttons only; the preview is not told of a mode or an effect. The zone
    // controls start disabled to agree with the "all on" choice.
    allOn_.setSelected(true);
    solid_.setSelected(true);
    solidColour_.setSelected(true);
    enableZoneControls(false);
    for (QWidget* control : std::initializer_list<QWidget*>{&dpiIndicator_, &dpiButtons_,
                                                            &zoneButton2_, &zoneButton3_}) {
        control->setEnabled(false);
    }
}

// Enter stores the page's state in the host's current record, by the same path as any other save.
void CColorSettingsDlg::enterPressed() {
    SaveToProfile(host_.currentProfile());
}

// Handles a click on one of the three mode buttons. LoadFromProfile does not come through here,
// because choosing the select mode clears both zone check boxes and would lose the stored zones.
void CColorSettingsDlg::chooseZoneMode(const CVexButton* chosen) {
    for (CVexButton* mode : {&allOn_, &allOff_, &chooseZones_}) {
        mode->setSelected(mode == chosen);
    }
    const bool select = chosen == &chooseZones_;
    enableZoneControls(select);
    if (select) {
        wheelZone_.setChecked(false);
        logoZone_.setChecked(false);
    }
    // Only "all on" shows the zones at once. After "choose zones" both start hidden, matching the
    // boxes just cleared, and each appears when its box is ticked.
    const bool lit = chosen == &allOn_;
    showZones(lit, lit);
}

// Outside select mode the zone controls do nothing: they show so, with the zones' colours
// still on the pickers.
void CColorSettingsDlg::enableZoneControls(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{&wheelZone_, &logoZone_, &wheelPicker_, &logoPicker_}) {
        control->setEnabled(enabled);
    }
}

// Each picker shows its zone's chosen colour: while the colours shift, the saved one.
void CColorSettingsDlg::showZoneColoursOnPickers() {
    const bool shifting = preview_.colourShift();
    for (const auto& [zone, picker] :
         {std::pair{kWheelZoneIndex, &wheelPicker_}, std::pair{kLogoZoneIndex, &logoPicker_}}) {
        picker->setColour(
            ColourRefFromArgb(shifting ? preview_.savedColour(zone) : preview_.zoneColour(zone)));
    }
}

void CColorSettingsDlg::showZones(bool wheel, bool logo) {
    preview_.setZoneShown(kWheelZoneIndex, wheel);
    preview_.setZoneShown(kLogoZoneIndex, logo);
}

// Takes a position in effects_, 0 to 3, not the value kept in the profile: LoadFromProfile
// subtracts kSolidLight before calling, and SaveToProfile adds it again.
void CColorSettingsDlg::chooseEffect(int effect) {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        effects_[i]->setSelected(static_cast<int>(i) == effect);
    }
    preview_.SetEffect(effect);
}

// While the colours shift the zones show passing colours; the saved colours keep the chosen
// ones, and a return to solid colour shows them again.
void CColorSettingsDlg::chooseColourShift(bool on) {
    colourShift_.setSelected(on);
    solidColour_.setSelected(!on);
    // A swatch sets the zone colours but not the saved ones. While the colours shift, the pickers
    // and SaveToProfile use the saved colours, so a swatch chosen then would have no lasting
    // effect.
    for (CVexButton& swatch : swatches_) {
        swatch.setEnabled(!on);
    }
    // The shift is stopped before the colours are copied, whichever way the switch goes. With a
    // red wheel and a blue logo, turning the shift on saves red and blue; turning it off writes
    // them back over whatever colours the zones were passing through.
    preview_.stopColourShift();
    for (int zone = 0; zone < CVexMouseStatic::kZoneCount; ++zone) {
        if (on) {
            preview_.setSavedColour(zone, preview_.zoneColour(zone));
        } else {
            preview_.setZoneColour(zone, preview_.savedColour(zone));
        }
    }
    // Has to precede showZoneColoursOnPickers, which asks the preview for this flag to decide
    // between saved and current colours.
    preview_.setColourShift(on);
    if (on) {
        preview_.startColourShift();
    }
    showZoneColoursOnPickers();
}

void CColorSettingsDlg::applySwatch(Argb colour) {
    for (int zone = 0; zone < CVexMouseStatic::kZoneCount; ++zone) {
        preview_.setZoneColour(zone, WithAlpha(colour, 0xFF));
    }
    // The edits follow the given colour: one with red 255, green 128 and blue 0 fills them with
    // "255", "128" and "0".
    red_.setText(QString::number(RedOf(colour)));
    green_.setText(QString::number(GreenOf(colour)));
    blue_.setText(QString::number(BlueOf(colour)));
    showZoneColoursOnPickers();
}

// Sets both copies, so a colour picked during a shift is the one shown on the picker, saved to the
// profile and restored when the shift ends.
void CColorSettingsDlg::setZoneAndSavedColour(int zone, Argb colour) {
    preview_.setZoneColour(zone, colour);
    preview_.setSavedColour(zone, colour);
    showZoneColoursOnPickers();
}

void CColorSettingsDlg::pollColourEdits() {
    if (std::none_of(colourEdits_.begin(), colourEdits_.end(),
                     [](const CVexEdit* edit) { return edit->isEnabled(); })) {
        return;
    }
    std::array<QString, 3> texts;
    for (std::size_t i = 0; i < colourEdits_.size(); ++i) {
        CVexEdit& edit = *colourEdits_[i];
        QString text = edit.text();
        // Cutting comes before the range test, so "1234" becomes "123" and stays, while "2560"
        // becomes "256" and then 255. It also keeps toInt within range: a digit string too long
        // for an int would read as 0 and slip past the limit.
        if (text.size() > kEditDigits) {
            text.truncate(kEditDigits);
            edit.setText(text);
            edit.setCursorPosition(kEditDigits);
        }
        if (text.toInt() > kMaxComponent) {
            text = QString::number(kMaxComponent);
            edit.setText(text);
            edit.setCursorPosition(kEditDigits);
        }
        texts[i] = text;
    }
    // Unchanged texts must not colour the zones again, or each tick would overwrite a colour set
    // by other means. The remembered strings start out null, which Qt treats as equal to empty, so
    // edits that are still empty do not turn the zones black on the first tick.
    if (texts == seenTexts_) {
        return;
    }
    // Remembered before the mode is checked: a number typed while "all on" is not selected counts
    // as seen, and choosing "all on" later does not apply it until an edit changes again.
    seenTexts_ = texts;
    if (!allOn_.selected()) {
        return;
    }
    // Text that is not a number reads as 0.
    const Argb colour = MakeArgb(0xFF, texts[0].toInt(), texts[1].toInt(), texts[2].toInt());
    for (int zone = 0; zone < CVexMouseStatic::kZoneCount; ++zone) {
        preview_.setZoneColour(zone, colour);
    }
    showZoneColoursOnPickers();
}

void CColorSettingsDlg::LoadFromProfile(const ProfileRecord& record) {
    const int mode = record.lightMode;
    allOn_.setSelected(mode == kAllZonesLit);
    allOff_.setSelected(mode == kNoZoneLit);
    if (mode == kAllZonesLit || mode == kNoZoneLit) {
        showZones(mode == kAllZonesLit, mode == kAllZonesLit);
    }
    // The select mode is a flag combined with one bit per zone, so it is tested as a bit, whereas
    // the two modes above are compared as whole values.
    const bool select = (mode & kSelectMode) != 0;
    enableZoneControls(select);
    chooseZones_.setSelected(select);
    if (select) {
        wheelZone_.setChecked((mode & kWheelZoneBit) != 0);
        logoZone_.setChecked((mode & kLogoZoneBit) != 0);
        showZones(wheelZone_.checked(), logoZone_.checked());
    }

    // The stored effect holds two things: the colour shift as one bit and the effect number in the
    // rest. They are separated here and joined again in SaveToProfile.
    const bool shift = (record.lightEffect & kColourShiftBit) != 0;
    // The colours this call copies still belong to the previous state of the page; the
    // setZoneAndSavedColour calls at the end replace both the current and the saved ones.
    chooseColourShift(shift);
    const int effect = record.lightEffect & ~kColourShiftBit;
    // The effect buttons stand in the effects' order; any other value chooses none and leaves
    // the preview.
    for (CVexButton* button : effects_) {
        button->setSelected(false);
    }
    if (effect >= kSolidLight && effect <= kBreathingLight) {
        chooseEffect(effect - kSolidLight);
    }

    applySwatch(ArgbFromColourRef(record.logoColour));
    setZoneAndSavedColour(kWheelZoneIndex, ArgbFromColourRef(record.wheelColour));
    setZoneAndSavedColour(kLogoZoneIndex, ArgbFromColourRef(record.logoColour));
}

void CColorSettingsDlg::SaveToProfile(ProfileRecord& record) {
    if (allOn_.selected()) {
        record.lightMode = kAllZonesLit;
    } else if (chooseZones_.selected()) {
        record.lightMode = kSelectMode | (wheelZone_.checked() ? kWheelZoneBit : 0) |
                           (logoZone_.checked() ? kLogoZoneBit : 0);
    } else {
        // Reached with "all off" selected, and also when none of the three mode buttons is.
        record.lightMode = kNoZoneLit;
    }

    const auto chosen = std::find_if(effects_.begin(), effects_.end(),
                                     [](const CVexButton* button) { return button->selected(); });
    // The button's position plus kSolidLight gives the stored value, so the third button,
    // pulsating, is kSolidLight + 2. With no effect button selected the number is 0, and the shift
    // bit may still be added to it.
    int effect =
        chosen == effects_.end() ? 0 : kSolidLight + static_cast<int>(chosen - effects_.begin());
    if (colourShift_.selected()) {
        effect |= kColourShiftBit;
    }
    record.lightEffect = effect;

    // While the colours shift, the zones show passing colours; the chosen ones are saved.
    const bool shifting = preview_.colourShift();
    record.wheelColour = ColourRefFromArgb(shifting ? preview_.savedColour(kWheelZoneIndex)
                                                    : preview_.zoneColour(kWheelZoneIndex));
    record.logoColour = ColourRefFromArgb(shifting ? preview_.savedColour(kLogoZoneIndex)
                                                   : preview_.zoneColour(kLogoZoneIndex));
}

}  // namespace varneqz

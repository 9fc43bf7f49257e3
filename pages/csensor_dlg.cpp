// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/csensor_dlg.h"

#include "device/sensor_values.h"
#include "pages/angle_value_text.h"
#include "pages/surface_analysis_dlg.h"
#include "profile/profile_values.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/window_layouts.h"
#include "skin/menu_item.h"
#include "skin/skin_font.h"
#include "skin/skin_menu.h"

namespace varneqz {

namespace {

constexpr int kSteps = 3;
constexpr std::array<int, kSteps> kStartResolutions{400, 1600, 7000};
constexpr int kStartPointerSpeed = 6;
constexpr int kStartLiftOff = 1;
constexpr int kLabelFontHeight = 13;
constexpr char16_t kSurfaceAnalysisFailedText[] =
    u"The surface analysis failed: the mouse did not answer. The earlier result is kept.";

// The three-thumb and the one-thumb sliders have these three setters in common, so one template
// serves both.
template <class Slider>
void setRange(Slider& slider, ValueRange range) {
    slider.setMinimum(range.minimum);
    slider.setMaximum(range.maximum);
    slider.setStep(range.step);
}

// Writes only a changed text: every rewrite repaints, and the timers run all the time.
void showNumber(CVexStatic& label, int value) {
    // The text is built in the label's own string type, so that it can be compared with what the
    // label shows.
    const std::u16string text = QString::number(value).toStdU16String();
    if (label.CurrentText() != text) {
        label.SetText(text);
    }
}

using namespace sensor_page;
// QT_TRANSLATE_NOOP leaves each literal as it is and only marks it for the translation tools, so a
// lookup at run time has to use the same "ControlNames" context. The six step labels carry
// kDescription, since refreshLabels keeps changing the number they show.
constexpr ControlName kNames[] = {
    {kSeparateXY, QT_TRANSLATE_NOOP("ControlNames", "Set X and Y separately")},
    {kDefinedMode, QT_TRANSLATE_NOOP("ControlNames", "Enable defined mode")},
    {kXResolution, QT_TRANSLATE_NOOP("ControlNames", "X sensitivity steps")},
    {kYResolution, QT_TRANSLATE_NOOP("ControlNames", "Y sensitivity steps")},
    {kPointerSpeed, QT_TRANSLATE_NOOP("ControlNames", "Pointer speed")},
    {kLiftOffDistance, QT_TRANSLATE_NOOP("ControlNames", "Lift-off distance")},
    {kAngleSnap, QT_TRANSLATE_NOOP("ControlNames", "Angle snap"),
     QT_TRANSLATE_NOOP("ControlNames", "Angle snap level, 0 to 15")},
    {kAngleValue, QT_TRANSLATE_NOOP("ControlNames", "Angle")},
    {kStep1XLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 1 resolution"), nullptr,
     ControlName::kDescription},
    {kStep2XLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 2 resolution"), nullptr,
     ControlName::kDescription},
    {kStep3XLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 3 resolution"), nullptr,
     ControlName::kDescription},
    {kStep1YLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 1 Y resolution"), nullptr,
     ControlName::kDescription},
    {kStep2YLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 2 Y resolution"), nullptr,
     ControlName::kDescription},
    {kStep3YLabel, QT_TRANSLATE_NOOP("ControlNames", "Step 3 Y resolution"), nullptr,
     ControlName::kDescription},
    {kColumnPanel1, QT_TRANSLATE_NOOP("ControlNames", "Step 1")},
    {kColumnPanel2, QT_TRANSLATE_NOOP("ControlNames", "Step 2")},
    {kColumnPanel3, QT_TRANSLATE_NOOP("ControlNames", "Step 3")},
    {kQualityMeter, QT_TRANSLATE_NOOP("ControlNames", "Surface quality")},
    {kQualityPicture, QT_TRANSLATE_NOOP("ControlNames", "Surface quality picture")},
    {kAnalyzeSurface, QT_TRANSLATE_NOOP("ControlNames", "Analyze surface")},
    {kTest, QT_TRANSLATE_NOOP("ControlNames", "Test")},
    {kSave, QT_TRANSLATE_NOOP("ControlNames", "Save")},
};

}  // namespace

CSensorDlg::CSensorDlg(PageHost& host, QWidget* parent)
    : SkinnedPage(host, SensorLayout(), parent) {
    listControls({
        {kSeparateXY, &separate_},
        {kDefinedMode, &definedMode_},
        {kXResolution, &xResolution_},
        {kYResolution, &yResolution_},
        {kPointerSpeed, &pointerSpeed_},
        {kLiftOffDistance, &liftOff_},
        {kAngleSnap, &angleSnap_},
        {kAngleValue, &angleValue_},
        {kStep1XLabel, &xLabels_[0]},
        {kStep2XLabel, &xLabels_[1]},
        {kStep3XLabel, &xLabels_[2]},
        {kStep1YLabel, &yLabels_[0]},
        {kStep2YLabel, &yLabels_[1]},
        {kStep3YLabel, &yLabels_[2]},
        {kColumnPanel1, &panels_[0]},
        {kColumnPanel2, &panels_[1]},
        {kColumnPanel3, &panels_[2]},
        {kQualityMeter, &qualityMeter_},
        {kQualityPicture, &qualityPicture_},
        {kAnalyzeSurface, &analyze_},
        {kTest, &test_},
        {kSave, &save_},
    });
    // Has to follow listControls: ids are looked up through control(), which finds only controls
    // already listed.
    nameControls(kNames);
    // The pictures start empty here and are cut in placed(). Only the X labels are marked as
    // onlySeparate; the panels and the Y labels stay visible in both modes and just change their
    // look.
    for (CVexStatic& panel : panels_) {
        separateLooks_.push_back({&panel, false, {}, {}});
    }
    for (CVexStatic& label : xLabels_) {
        separateLooks_.push_back({&label, true, {}, {}});
    }
    for (CVexStatic& label : yLabels_) {
        separateLooks_.push_back({&label, false, {}, {}});
    }
    // Each slider passes itself as the source and the other one as the target, so whichever the
    // user moves leads while the two are tied.
    connect(&xResolution_, &SkinControl::notify, this,
            [this] { resolutionChanged(xResolution_, yResolution_); });
    connect(&yResolution_, &SkinControl::notify, this,
            [this] { resolutionChanged(yResolution_, xResolution_); });
    connect(&separate_, &SkinButton::clicked, this, &CSensorDlg::separateClicked);
    connect(&analyze_, &SkinButton::clicked, this, &CSensorDlg::analyzeSurface);
    // Test and Save differ only in the device command and in the text shown when it fails; both
    // send the lift-off slider's value at the time of the click.
    connect(&test_, &SkinButton::clicked, this,
            [this] { sendLiftOff(test_lift_off_distance, kTestLiftOffFailedText); });
    connect(&save_, &SkinButton::clicked, this,
            [this] { sendLiftOff(save_lift_off_distance, kSaveLiftOffFailedText); });
    // The intervals are set before tickWhileShown, which starts a timer at once if the page is
    // already visible.
    angleTimer_.setInterval(kAngleTimerMs);
    labelTimer_.setInterval(kLabelTimerMs);
    tickWhileShown(angleTimer_, [this] { normaliseAngleValue(); });
    tickWhileShown(labelTimer_, [this] { refreshLabels(); });
}

void CSensorDlg::Initialise() {
    for (CVexSliderCtrl3D* slider : {&xResolution_, &yResolution_}) {
        setRange(*slider, kResolutions);
        // Thumbs count from 1 and the array from 0, so thumb 2 gets entry 1, which is 1600. The
        // moves are not reported (false), because both sliders receive the same values here
        // anyway.
        for (int k = 1; k <= kSteps; ++k) {
            slider->SetThumb(k, kStartResolutions[static_cast<std::size_t>(k - 1)], false);
        }
    }
    setRange(pointerSpeed_, kPointerSpeeds);
    pointerSpeed_.SetValue(kStartPointerSpeed);
    setRange(liftOff_, kLiftOffDistances);
    liftOff_.SetValue(kStartLiftOff);

    angleSnap_.CreateWideMenu();
    // The level is the item's id as well as its text, which lets LoadFromProfile find the item by
    // the stored level.
    for (int level = kAngleSnapLevels.minimum; level <= kAngleSnapLevels.maximum; ++level) {
        angleSnap_.AddItem(level, QString::number(level).toStdU16String());
    }
    angleSnap_.SetSelection(u"0", 0, 0);
    angleSnap_.SetFont();
    angleValue_.SetFont();
    for (std::array<CVexStatic, 3>* labels : {&xLabels_, &yLabels_}) {
        for (CVexStatic& label : *labels) {
            label.SetTextFont(ProgramFont(kLabelFontHeight));
            label.setCentreHorizontally(true);
        }
    }

    qualityMeter_.setVertical(true);
    qualityMeter_.setRange(kSurfaceQualities.minimum, kSurfaceQualities.maximum);
    setQualityLevel(0);

    // The box, the columns and the labels agree from here on, without waiting for the first tick.
    // Before placed() has cut the looks this switches visibility only.
    applyXYLayout();
    refreshLabels();
}

void CSensorDlg::LoadFromProfile(const ProfileRecord& record) {
    // The box is set before any thumb moves: resolutionChanged reads it at each reported move, and
    // the previous profile's tick would decide wrongly whether the sliders are tied.
    separate_.setChecked(record.xySeparate != 0);
    definedMode_.setChecked(record.definedModeOn != 0);
    pointerSpeed_.SetValue(record.pointerSpeed);
    liftOff_.SetValue(record.liftOffDistance);
    // The file's word can hold any number; the meter and the pictures know 0-10.
    setQualityLevel(kSurfaceQualities.limit(record.surfaceQuality));
    // Each report keeps the sliders together while the flag is off, so then both end on
    // the Y values.
    const std::array<int, kSteps> xSteps{record.stepX1, record.stepX2, record.stepX3};
    // Y has to be loaded after X. With the flag off, X steps 400, 800, 1600 and Y steps 800, 1600,
    // 3200, the first loop leaves both sliders on the X steps and the second pulls both to 800,
    // 1600, 3200. With the flag on, each slider keeps its own steps.
    const std::array<int, kSteps> ySteps{record.stepY1, record.stepY2, record.stepY3};
    for (int k = 1; k <= kSteps; ++k) {
        xResolution_.SetThumb(k, xSteps[static_cast<std::size_t>(k - 1)], true);
    }
    for (int k = 1; k <= kSteps; ++k) {
        yResolution_.SetThumb(k, ySteps[static_cast<std::size_t>(k - 1)], true);
    }
    angleValue_.setText(QString::number(record.angleValue));
    // A stored level that has no menu item changes nothing: the combo keeps the selection it had.
    if (const MenuItem* item = angleSnap_.menu()->FindItem(record.angleSnapLevel)) {
        angleSnap_.SetSelection(item->text, item->id, 0);
    }
}

void CSensorDlg::SaveToProfile(ProfileRecord& record) {
    // What the field shows at its next tidying, not a value it is about to lose.
    normaliseAngleValue();
    record.xySeparate = separate_.checked() ? 1 : 0;
    record.definedModeOn = definedMode_.checked() ? 1 : 0;
    // All six steps are written whatever the flag says. While the box is unticked the sliders are
    // kept alike, so the X and Y fields then get equal values.
    record.stepX1 = static_cast<std::int16_t>(xResolution_.value(1));
    record.stepX2 = static_cast<std::int16_t>(xResolution_.value(2));
    record.stepX3 = static_cast<std::int16_t>(xResolution_.value(3));
    record.stepY1 = static_cast<std::int16_t>(yResolution_.value(1));
    record.stepY2 = static_cast<std::int16_t>(yResolution_.value(2));
    record.stepY3 = static_cast<std::int16_t>(yResolution_.value(3));
    record.pointerSpeed = static_cast<std::uint8_t>(pointerSpeed_.value());
    record.liftOffDistance = static_cast<std::uint8_t>(liftOff_.value());
    // The meter is where the page holds the quality level, so an analysis result reaches the
    // profile through this line.
    record.surfaceQuality = static_cast<std::int16_t>(qualityMeter_.value());
    record.angleSnapLevel = static_cast<std::uint8_t>(angleSnap_.code());
    record.angleValue = AngleValueOf(angleValue_.text().toStdU16String());
}

// LoadFromProfile sets the box but does not call applyXYLayout itself, so the columns are brought
// into line here.
void CSensorDlg::pagesLoaded() {
    applyXYLayout();
}

void CSensorDlg::placed() {
    // Set before the closing applyXYLayout, which would otherwise skip the pictures cut below.
    looksCut_ = true;
    const PictureSource& pictures = host_.skinPictures();
    // The cuts have to be made now, because ensurePlaced releases the window's pictures as soon as
    // this returns. The "down" state holds the look for separate X and Y, the normal state the
    // look for both together.
    for (SeparateLook& look : separateLooks_) {
        // The result of find is used unchecked: each control in separateLooks_ needs an entry in
        // SensorLayout().
        const ControlLayout& control = *SensorLayout().find(look.control->controlId());
        look.separate = cutControl(SensorLayout(), control, kStateDown, pictures);
        look.together = cutControl(SensorLayout(), control, kStateNormal, pictures);
    }
    // setQualityLevel uses the level as the picture index, so the pictures have to be added in
    // order of level, starting with level 0.
    for (const SkinPictureFile& file : qualityPictures()) {
        qualityPicture_.AddPicture(pictures.picture(file.name));
    }
    // Placing showed every control, the X labels too.
    applyXYLayout();
}

// Keeps the sliders alike while the box is unticked: dragging X's second thumb from 1600 to 2000
// moves Y's second thumb to 2000 too. The copy is made without a report (false); with one, the
// other slider would call back here and the two would keep answering each other.
void CSensorDlg::resolutionChanged(const CVexSliderCtrl3D& from, CVexSliderCtrl3D& to) {
    if (separate_.checked()) {
        return;
    }
    for (int k = 1; k <= kSteps; ++k) {
        to.SetThumb(k, from.value(k), false);
    }
}

void CSensorDlg::separateClicked() {
    // Whichever way the box went, Y starts from X. With the box unticked each reported Y
    // change pulls X along, while Y's later thumbs still hold their old values, so X is read
    // before the first thumb moves.
    std::array<int, kSteps> x{};
    // Say X is 400, 1600, 7000, Y is 800, 2000, 5000 and the box was just unticked. Setting Y's
    // first thumb to 400 copies all of Y into X, which becomes 400, 2000, 5000; reading X's second
    // step only then would give 2000 and lose the 1600. Once all three Y thumbs are set, X is back
    // at 400, 1600, 7000.
    for (int k = 1; k <= kSteps; ++k) {
        x[static_cast<std::size_t>(k - 1)] = xResolution_.value(k);
    }
    for (int k = 1; k <= kSteps; ++k) {
        yResolution_.SetThumb(k, x[static_cast<std::size_t>(k - 1)], true);
    }
    applyXYLayout();
}

// Can be called at any time and as often as needed, since it derives everything from the box.
// Until the looks are cut it leaves the backgrounds alone, as the stored images are still empty.
void CSensorDlg::applyXYLayout() {
    const bool separate = separate_.checked();
    for (const SeparateLook& look : separateLooks_) {
        if (looksCut_) {
            look.control->SetBackgroundPicture(separate ? look.separate : look.together);
        }
        look.control->setVisible(separate || !look.onlySeparate);
    }
}

// Reads the sliders instead of waiting for their reports, so thumbs moved without a report show up
// too. The X labels are hidden while the box is unticked and are left as they are; they catch up
// at the next tick after it is ticked.
void CSensorDlg::refreshLabels() {
    for (int k = 1; k <= kSteps; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (separate_.checked()) {
            showNumber(xLabels_[i], xResolution_.value(k));
        }
        showNumber(yLabels_[i], yResolution_.value(k));
    }
}

void CSensorDlg::normaliseAngleValue() {
    const QString text = angleValue_.text();
    const QString shown = QString::fromStdU16String(NormalizedAngleText(text.toStdU16String()));
    // Rewriting an unchanged text would move the caret while the user types.
    if (shown != text) {
        angleValue_.setText(shown);
    }
}

// Moves the meter and the picture together so that they cannot show different levels. The level
// has to lie within kSurfaceQualities; LoadFromProfile limits the stored one before passing it on.
void CSensorDlg::setQualityLevel(int level) {
    qualityMeter_.setValue(level);
    qualityPicture_.setPictureIndex(level);
}

void CSensorDlg::analyzeSurface() {
    using End = SurfaceAnalysisOutcome::End;
    // A mouse that does not answer has measured nothing: the page's next Save must not store
    // that as level 0 over the profile's result. Left steps keep the 0 the analysis began with.
    const int earlier = qualityMeter_.value();
    setQualityLevel(0);
    const SurfaceAnalysisOutcome outcome = RunSurfaceAnalysis(host_, this);
    switch (outcome.end) {
        case End::kLeft:
            break;
        case End::kUnanswered:
            setQualityLevel(earlier);
            host_.messages().showMessage(kSurfaceAnalysisFailedText);
            break;
        case End::kMeasured:
            setQualityLevel(outcome.level);
            break;
    }
}

void CSensorDlg::sendLiftOff(DeviceStatus (*command)(DeviceLink&, std::uint8_t),
                             std::u16string_view failure) {
    // The command goes to the mouse only; the profile is not touched and gets the slider's value
    // in SaveToProfile.
    DeviceLink& link = host_.deviceLink();
    // Whenever no handle is open, also after an analysis that did not find the mouse; no
    // mouse, nothing to say.
    if (!link.discoverIfAbsent()) {
        return;
    }
    if (command(link, LiftOffDeviceValue(liftOff_.value())) != DeviceStatus::kSuccess) {
        // showMessage takes a string, not a view, hence the copy.
        host_.messages().showMessage(std::u16string(failure));
    }
}

}  // namespace varneqz

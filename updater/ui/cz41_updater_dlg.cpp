// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/ui/cz41_updater_dlg.h"

#include <QMetaObject>
#include <QScreen>
#include <QThread>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "skin/message_box_look.h"
#include "skin/skin_accessible_names.h"
#include "skin/skin_font.h"

namespace varneqz {

namespace {

using enum updater_window::ControlId;

// Shows the update as a series of screens and keeps the long transfer off the window's thread.
// initialise() runs the check directly on that thread, while the full update and the block
// transfer run in UpdateFlow on worker_. The flow reports back through the UpdaterView methods,
// whose changes pass through onWindowThread, so the widgets and the screen state are changed on
// the window's thread. The worker uses the device as well, so it is joined before the window
// closes the device.
constexpr char16_t kUpdaterVersion[] = u"V1.09";
constexpr char kNoticeTitle[] = "VARNE QZ Firmware Updater Software";
constexpr char kNoticeText[] =
    "VARNE QZ Firmware Updater Software is trying to find the bootloader device, this may take "
    "several minutes";
constexpr int kProgressMaximum = 100;

constexpr ControlName kNames[] = {
    {kProgress, QT_TRANSLATE_NOOP("ControlNames", "Update progress")},
    {kOk, QT_TRANSLATE_NOOP("ControlNames", "OK")},
    {kCancel, QT_TRANSLATE_NOOP("ControlNames", "Cancel")},
    {kClose, QT_TRANSLATE_NOOP("ControlNames", "Close")},
    {kSoftwareVersion, QT_TRANSLATE_NOOP("ControlNames", "Updater version"), nullptr,
     ControlName::kDescription},
    {kMouseVersion, QT_TRANSLATE_NOOP("ControlNames", "Mouse firmware version"), nullptr,
     ControlName::kDescription},
    {kFileVersion, QT_TRANSLATE_NOOP("ControlNames", "New firmware version"), nullptr,
     ControlName::kDescription},
};

// "NeoSans-Light" 11. Where that face is missing the free fallback face stands in at the same
// height: the fields are 11 pixels high and 24 to 38 wide, and a 15-pixel face would cut the
// versions short.
QFont versionFont() {
    return SkinFont(QString::fromLatin1(kUpdaterFace), 11);
}

}  // namespace

// The class declares clock_ before device_ and flow_, so it is built when they take it. Both
// therefore wait on the cancellable clock, not on setup.clock directly.
CZ41UpdaterDlg::CZ41UpdaterDlg(const UpdaterWindowSetup& setup, QWidget* parent)
    : CVexImageDialog(parent),
      programFolder_(setup.programFolder),
      configurationProgramRunning_(setup.configurationProgramRunning),
      clock_(setup.clock),
      device_(setup.backend, clock_),
      flow_(device_, clock_, *this, setup.log),
      progress_(this),
      ok_(this, kOk),
      cancel_(this, kCancel),
      close_(this, kClose),
      softVersion_(this, kSoftwareVersion),
      mouseVersion_(this, kMouseVersion),
      fileVersion_(this, kFileVersion),
      controls_{{{kProgress, &progress_},
                 {kOk, &ok_},
                 {kCancel, &cancel_},
                 {kClose, &close_},
                 {kSoftwareVersion, &softVersion_},
                 {kMouseVersion, &mouseVersion_},
                 {kFileVersion, &fileVersion_}}},
      pictures_(setup.skinFolder) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromLatin1(kUpdaterName));
    progress_.setRange(0, kProgressMaximum);
    for (CVexButton* button : {&ok_, &cancel_, &close_}) {
        button->setSelectedTextColour(CVexButton::kUpdaterSelectedTextColour);
    }
    connect(&ok_, &SkinButton::clicked, this, &CZ41UpdaterDlg::okClicked);
    connect(&cancel_, &SkinButton::clicked, this, &CZ41UpdaterDlg::reject);
    connect(&close_, &SkinButton::clicked, this, &CZ41UpdaterDlg::reject);
    NameControls(kNames, [this](int id) { return control(id); });
}

// The worker uses device_, so it has to end before the device is closed. Destroying worker_ while
// it is still joinable would also terminate the program.
CZ41UpdaterDlg::~CZ41UpdaterDlg() {
    stopWorker();
    device_.closeDevice();
}

void CZ41UpdaterDlg::initialise() {
    for (int id : {kMouseVersion, kFileVersion, kProgress, kClose, kCancel, kOk}) {
        control(id)->hide();
    }
    // An empty function counts as not running. When the configuration program does run, the check
    // is skipped and neither config.ini nor the device is opened.
    if (configurationProgramRunning_ && configurationProgramRunning_()) {
        showScreen(UpdaterScreen::kPleaseExit);
    } else if (flow_.runCheck(programFolder_ / "config.ini") == CheckOutcome::kTransferOnly) {
        startWorker(false);
    }
    // The difference of the two centres is the top left corner: an area of 1920 by 1080 at the
    // origin has its centre at (959, 539), a window of 400 by 200 at (199, 99), so the window
    // moves to (760, 440).
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
}

void CZ41UpdaterDlg::showScreen(UpdaterScreen screen) {
    onWindowThread([this, screen] { placeScreen(static_cast<int>(screen)); });
}

void CZ41UpdaterDlg::setUpdateState(UpdateState state) {
    onWindowThread([this, state] { updateState_ = state; });
}

void CZ41UpdaterDlg::setProgress(int position) {
    onWindowThread([this, position] { progress_.setValue(position); });
}

void CZ41UpdaterDlg::setMouseVersionText(const std::u16string& text) {
    onWindowThread([this, text] {
        // Kept besides the field's own text, because placeScreen writes the field anew on each
        // screen that has it.
        mouseVersionText_ = text;
        mouseVersion_.SetText(text);
    });
}

void CZ41UpdaterDlg::setFileVersionText(const std::u16string& text) {
    onWindowThread([this, text] {
        fileVersionText_ = text;
        fileVersion_.SetText(text);
    });
}

// Does not go through onWindowThread: findMouse calls it during the check, which initialise() runs
// on the window's thread.
void CZ41UpdaterDlg::noticeBootloaderSearch() {
    execMessageBox(QMessageBox::NoIcon, QString::fromLatin1(kNoticeTitle),
                   QString::fromLatin1(kNoticeText), QMessageBox::Ok);
}

QWidget* CZ41UpdaterDlg::control(int id) const {
    return findPlaced(controls_, id);
}

void CZ41UpdaterDlg::reject() {
    if (transferRunning()) {
        return;
    }
    stopWorker();
    device_.closeDevice();
    CVexImageDialog::reject();
}

void CZ41UpdaterDlg::placeScreen(int screen) {
    const WindowLayout& layout = *UpdaterScreenLayout(screen);
    placeWindow(*this, layout, pictures_, controls_);
    // A version may arrive before a screen with its field is placed, so the stored text is filled
    // in here.
    for (CVexStatic* field : {&softVersion_, &mouseVersion_, &fileVersion_}) {
        if (layout.find(field->controlId()) != nullptr) {
            field->SetTextFont(versionFont());
            field->SetText(fieldText(field->controlId()));
        }
    }
    // Set before the signal, so a slot that asks currentScreen() or transferRunning() gets the new
    // screen.
    currentScreen_ = screen;
    emit screenShown(screen);
}

std::u16string CZ41UpdaterDlg::fieldText(int id) const {
    switch (id) {
        case kSoftwareVersion:
            return kUpdaterVersion;
        case kMouseVersion:
            return mouseVersionText_;
        default:
            return fileVersionText_;
    }
}

void CZ41UpdaterDlg::okClicked() {
    if (offersUpdate(updateState_)) {
        // Screen 10 is placed before the worker starts, so transferRunning() already makes
        // reject() do nothing while the first steps run.
        showScreen(UpdaterScreen::kFirmwareUpdate);
        startWorker(true);
        return;
    }
    reject();
}

// No earlier worker may still be joinable here: assigning to a joinable std::thread terminates the
// program.
void CZ41UpdaterDlg::startWorker(bool fullUpdate) {
    worker_ = std::thread([this, fullUpdate] {
        if (fullUpdate) {
            flow_.runFullUpdate();
        } else {
            flow_.runTransferOnly();
        }
    });
}

void CZ41UpdaterDlg::stopWorker() {
    if (worker_.joinable()) {
        // Shortens only the waits; the flow still goes through its remaining steps, and join()
        // waits for them. The flag is not reset, so later waits on clock_ return at once too.
        clock_.cancel();
        worker_.join();
    }
}

void CZ41UpdaterDlg::onWindowThread(std::function<void()> apply) {
    if (QThread::currentThread() == thread()) {
        apply();
        return;
    }
    // Queued and not blocking: stopWorker() may be joining the worker on the window's thread, and
    // a worker waiting for that thread would then never end.
    QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
}

}  // namespace varneqz

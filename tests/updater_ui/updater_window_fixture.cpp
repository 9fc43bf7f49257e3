// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/updater_ui/updater_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QRegion>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "base/little_endian.h"
#include "emulator/bootloader_firmware.h"
#include "profile/text.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_picture.h"
#include "tests/skin/widget_test_support.h"
#include "tests/updater/image_builder.h"

namespace varneqz::test {

namespace {

// Runs the updater window against a virtual mouse in the same process and checks the result by its
// controls and pixels. A test first writes the files and plugs in a mouse, then calls openWindow,
// which builds the window on the current backend, records each screen it announces and lets a
// timer answer the modal notice. The backend wraps the mouse's backend, which wraps the mouse, so
// these are replaced from the outside in and not while a window uses them. Log lines can come from
// the window's worker and are kept under a lock.
constexpr int kAllControls[] = {1000, 1001, 1002, 1003, 1007, 1008, 1009};
constexpr int kNoticeWatchMs = 5;
// Real time, even when the window's clock is virtual; it bounds how long a test hangs when a
// screen never comes.
constexpr int kScreenWaitMs = 10000;

// Versions are held in hundredths: 109 gives "1.09" and 110 gives "1.10". The largest 16-bit value
// gives "655.35", which fits the buffer.
std::string versionName(std::uint16_t version) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version) / 100.0);
    return text;
}

}  // namespace

void LogRecorder::write(std::u16string_view prefix, std::u16string_view message) {
    const std::lock_guard lock(mutex_);
    const std::string bracket = prefix.empty() ? "" : "[" + Utf8FromUtf16(prefix) + "]";
    lines_.push_back(bracket + Utf8FromUtf16(message));
}

// Returns a copy made under the lock, so the caller can compare it while the worker goes on
// writing.
std::vector<std::string> LogRecorder::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

// Plugs in a mouse and unplugs it again, so the mouse and both backends exist from the start and a
// test that plugs in nothing can still open the window and ask for handles or state.
UpdaterWindowTest::UpdaterWindowTest() {
    plugMouse();
    mouse->unplug();
    noticeWatch_.setInterval(kNoticeWatchMs);
    QObject::connect(&noticeWatch_, &QTimer::timeout, [this] { dismissNotice(); });
}

// Members are destroyed in reverse order of declaration, so without the reset screens_ would go
// before the window whose signal handler appends to it.
UpdaterWindowTest::~UpdaterWindowTest() {
    // The window first: it ends its worker before the mouse goes.
    window.reset();
}

void UpdaterWindowTest::writeFirmware(std::uint16_t version, std::size_t dataSize) {
    imageData_ = PatternData(dataSize);
    // The version takes the first two bytes, low byte first: 110 is stored as 6E 00. Shorter data
    // has no room for it and stays plain pattern.
    if (dataSize >= 2) {
        writeLe<std::uint16_t>(imageData_, 0, version);
    }
    ImageFile file(imageData_);
    file.version = version;
    const std::string name = "Fw_" + versionName(version) + ".fub";
    const std::vector<std::uint8_t> bytes = file.bytes();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window can read it.
    std::ofstream(folder.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    writeConfig("[Firmware]\r\nVersion=" + versionName(version) + "\r\nName=" + name + "\r\n");
}

// Replaces an earlier config.ini. Binary mode keeps the line ends exactly as the text gives them.
void UpdaterWindowTest::writeConfig(const std::string& text) {
    std::ofstream(folder.path() / "config.ini", std::ios::binary) << text;
}

// Replaces the whole chain, outermost first, because each backend refers to the object below it.
// Refusals, recording and faults set on the old objects are lost, so set them after this call, and
// do not call it while a window is open.
void UpdaterWindowTest::plugMouse(std::uint16_t version) {
    backend.reset();
    mouseBackend.reset();
    MouseState state;
    state.firmwareVersion = version;
    mouse = std::make_unique<VirtualMouse>(state, windowClock);
    mouseBackend = std::make_unique<VirtualMouseBackend>(*mouse);
    backend = std::make_unique<RefusingBackend>(*mouseBackend);
}

void UpdaterWindowTest::plugBootloader() {
    backend.reset();
    mouseBackend.reset();
    MouseState state;
    state.firmwareVersion = kMouseVersion;
    // The factory makes the mouse start as its bootloader instead of its normal firmware.
    mouse = std::make_unique<VirtualMouse>(state, windowClock, [](PersonalityHost& host) {
        return std::make_unique<BootloaderFirmware>(host);
    });
    mouseBackend = std::make_unique<VirtualMouseBackend>(*mouse);
    backend = std::make_unique<RefusingBackend>(*mouseBackend);
}

void UpdaterWindowTest::openWindow() {
    window = std::make_unique<CZ41UpdaterDlg>(
        UpdaterWindowSetup{folder.path(), QStringLiteral(VARNEQZ_UPDATER_SKINS), *backend,
                           *windowClock, log, [this] { return configurationProgramRunning; }});
    // Connected before initialise, which already shows the first screen; connected later, screens_
    // would miss it.
    QObject::connect(window.get(), &CZ41UpdaterDlg::screenShown,
                     [this](int screen) { screens_.push_back(screen); });
    // The notice is modal and holds initialise until it is answered. Its own event loop lets this
    // timer fire, and dismissNotice then presses OK.
    noticeWatch_.start();
    window->initialise();
    noticeWatch_.stop();
    window->show();
}

// Running events is what applies the changes queued by the worker. The screen is tested between
// rounds of events, so one that is replaced within a round can be missed; use screens() to check
// passing screens.
bool UpdaterWindowTest::waitForScreen(int screen) {
    return QTest::qWaitFor([&] { return window->currentScreen() == screen; }, kScreenWaitMs);
}

void UpdaterWindowTest::expectScreen(int screen) {
    ASSERT_EQ(window->currentScreen(), screen);
    const WindowLayout& layout = *UpdaterScreenLayout(screen);
    const QImage normal = skinPicture(screen, kStateNormal).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(window->size(), normal.size());

    QRegion drawnOn;  // what the fields and the bar draw over their cut of the picture
    for (int id : kAllControls) {
        const ControlLayout* placed = layout.find(id);
        const QWidget* control = window->control(id);
        // isHidden tells whether the control itself was hidden, which does not depend on the
        // window being visible.
        EXPECT_EQ(!control->isHidden(), placed != nullptr) << "control " << id;
        if (placed == nullptr) {
            continue;
        }
        const QRect rect(placed->rect.x, placed->rect.y, placed->rect.width, placed->rect.height);
        EXPECT_EQ(control->geometry(), rect) << "control " << id;
        // Buttons at rest show their cut of the Normal picture, so their pixels stay in the
        // comparison. A test must not leave the pointer on one when it calls this.
        if (placed->kind != ControlKind::Button) {
            drawnOn += rect;
        }
    }
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), normal.size());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Adds 1 for each differing pixel outside the drawn areas, so a bad picture gives one
            // failure with a count instead of thousands.
            differing += !drawnOn.contains(QPoint(x, y)) && shot.pixel(x, y) != normal.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of screen " << screen << " not from its Normal picture";

    // This is the updater's own version; that it has the same digits as the mouse's 109 is no link
    // between them.
    EXPECT_EQ(fieldText(1007), "V1.09");
    // The updater's version is drawn on the field's cut of the picture.
    const QRect version = window->control(1007)->geometry();
    EXPECT_NE(shot.copy(version), normal.copy(version));
}

// The cast is unchecked, so id has to be one of the text fields, not a button or the bar.
std::string UpdaterWindowTest::fieldText(int id) const {
    return Utf8FromUtf16(static_cast<CVexStatic*>(window->control(id))->CurrentText());
}

void UpdaterWindowTest::click(int id) {
    QWidget& control = *window->control(id);
    Click(control, control.rect().center());
}

void UpdaterWindowTest::key(Qt::Key key) {
    QTest::keyClick(window.get(), key);
}

// Meaningful once openWindow has returned, as a window not yet shown is invisible too.
bool UpdaterWindowTest::windowEnded() const {
    return !window->isVisible();
}

std::size_t UpdaterWindowTest::openHandles() const {
    return mouseBackend->openPaths().size();
}

QImage UpdaterWindowTest::skinPicture(int screen, int state) const {
    const PictureGroup& group = UpdaterScreenLayout(screen)->pictures;
    return LoadPicture(
        QDir(QStringLiteral(VARNEQZ_UPDATER_SKINS))
            .filePath(QString::fromStdU16String(std::u16string(group.files[state]))));
}

void UpdaterWindowTest::dismissNotice() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) {
            continue;
        }
        // Recorded before the button is pressed, since the press closes the box.
        notices.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                           box->buttons().size() == 1 && box->button(QMessageBox::Ok) != nullptr});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            // Without an OK button the box must still be closed, or initialise would never return.
            box->reject();
        }
    }
}

}  // namespace varneqz::test

// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ckelto_app.h"

#include <malloc.h>

#include <QApplication>
#include <QTimer>

#include "app/ckelto_dlg.h"
#include "app/first_frame.h"
#include "app/shell_services.h"
#include "base/clock.h"
#include "platform/composite_hid_backend.h"
#include "platform/host_pointer_settings.h"
#include "platform/program_icons.h"
#include "platform/single_instance.h"
#include "platform/system_hotplug_monitor.h"
#include "platform/system_tray_icon.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/picture_memory.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_pictures.h"

namespace varneqz {

namespace {

// When the window has not been painted by then, the shell starts anyway.
constexpr std::chrono::milliseconds kShellLatest{500};

}  // namespace

int CKELTOApp::run(WindowAtStart windowAtStart) {
    // Until the shell takes them over, a stop signal ends a message box of the start: after
    // the skin's failure box the program ends, after any other the start goes on to the shell,
    // which ends the program the usual way.
    StopSignals stopSignals;
    const QMetaObject::Connection startBoxes =
        QObject::connect(&stopSignals, &StopSignals::arrived, [] {
            if (QApplication::activeModalWidget() != nullptr) {
                QApplication::exit(0);
            }
        });
    const QString instanceName = QString::fromLatin1(kConfigurationProgramInstance);
    // A copy that runs already shows its window instead; a hidden start leaves it as it is.
    if (windowAtStart == WindowAtStart::kHidden
            ? IsInstanceRunning(instanceName)
            : SendToRunningInstance(instanceName, kShowRequest)) {
        return 0;
    }
    SingleInstance instance(instanceName);
    if (!instance.acquire()) {
        return 0;
    }
    SetUiLoadFailureText(QStringLiteral("ui load failed!"));
    const QString skinFolder =
        SkinFolder(QString::fromStdU16String(std::u16string(kConfigurationSkinFolder)));
    AddProgramFontFile();
    AddFallbackFontFile(skinFolder);

    const SkinPictureList pictures(skinFolder);
    const std::unique_ptr<HidBackend> backend = CreateSystemHidBackend();
    SteadyClock clock;
    const std::unique_ptr<HostPointerSettings> hostSettings = createHostPointerSettings();
    CKELTODlg window({pictures, *backend, clock, *hostSettings});
    std::unique_ptr<SystemTrayIcon> tray;
    std::unique_ptr<SystemHotplugMonitor> hotplug;
    std::unique_ptr<ShellServices> shell;
    {
        // The cuts of the window and of its first page, and that page's background, share
        // one huge page.
        const PictureArena firstPictures;
        window.initialise();
        if (windowAtStart == WindowAtStart::kShown) {
            window.show();
        }
    }
    // The first frame needs none of these, and they take a while: the hidden sensor and
    // colour pages, the tray icon, which asks the session bus or looks for an XEmbed tray,
    // and the window's icon, looked up in the icon theme. A hidden window paints no frame and
    // waits for the latest.
    RunAfterFirstFrame(window, kShellLatest, [&] {
        window.completePages();
        tray = std::make_unique<SystemTrayIcon>();
        hotplug = std::make_unique<SystemHotplugMonitor>();
        QObject::disconnect(startBoxes);
        shell = std::make_unique<ShellServices>(window, instance, *tray, *hotplug, stopSignals);
        window.setWindowIcon(applicationIcon());
        if (windowAtStart == WindowAtStart::kHidden && !tray->isAvailable()) {
            window.showMinimized();
        }
        malloc_trim(0);
        // After the shell is up: the box waits for the user, the tray and hot-plug need not.
        QTimer::singleShot(0, &window, [&window] { window.tellStartProblems(); });
    });
    return QApplication::exec();
}

}  // namespace varneqz

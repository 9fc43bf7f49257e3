#include "app/ckelto_app.h"

#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/ckelto_dlg.h"
#include "app/shell_services.h"
#include "base/clock.h"
#include "platform/composite_hid_backend.h"
#include "platform/host_pointer_settings.h"
#include "platform/program_icons.h"
#include "platform/single_instance.h"
#include "platform/system_hotplug_monitor.h"
#include "platform/system_tray_icon.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_pictures.h"

namespace varneqz {

int CKELTOApp::run() {
    const QString instanceName = QString::fromLatin1(kConfigurationProgramInstance);
    // A copy that runs already shows its window instead.
    if (SendToRunningInstance(instanceName, kShowRequest)) {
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
    // The free face the texts fall back to when the program's own face is not there.
    AddSkinFontFile(
        QDir(skinFolder).filePath(QString::fromStdU16String(std::u16string(kSkinFontFile))));

    const SkinPictureList pictures(skinFolder);
    const std::unique_ptr<HidBackend> backend = CreateSystemHidBackend();
    SteadyClock clock;
    const std::unique_ptr<HostPointerSettings> hostSettings = createHostPointerSettings();
    CKELTODlg window({pictures, *backend, clock, *hostSettings});
    window.initialise();
    SystemTrayIcon tray;
    SystemHotplugMonitor hotplug;
    ShellServices shell(window, instance, tray, hotplug);
    window.show();
    // Looking the icon up in the icon theme takes a while: the window shows first.
    QTimer::singleShot(0, &window, [&window] {
        window.setWindowIcon(applicationIcon());
        malloc_trim(0);
    });
    return QApplication::exec();
}

}  // namespace varneqz

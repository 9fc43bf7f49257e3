// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/ui/cz41_updater_app.h"


#include "base/clock.h"
#include "platform/composite_hid_backend.h"
#include "platform/program_icons.h"
#include "platform/single_instance.h"
#include "profile/folders.h"
#include "skin/layouts/skin_pictures.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "updater/clog.h"
#include "platform/posix_log_platform.h"
#include "updater/ui/cz41_updater_dlg.h"

namespace varneqz {

// Runs the updater from start to exit. A second copy returns before a log or window exists;
// otherwise the failure text and fonts are set, then the log, HID backend and clock are built and
// handed to the window. Its initialise() does the check, and exec() runs its event loop until it
// closes.
int CZ41UpdaterApp::run() {
    SingleInstance instance(QString::fromLatin1(kUpdaterInstance));
    if (!instance.acquire()) {
        return 0;
    }
    SetUiLoadFailureText(QStringLiteral("UI load failed!"));
    const QString skinFolder =
        SkinFolder(QString::fromStdU16String(std::u16string(kUpdaterSkinFolder)));
    AddUpdaterFontFile();
    AddFallbackFontFile(skinFolder);

    PosixLogPlatform logPlatform;
    CLOG log(PrepareUpdaterLogPath(), logPlatform);
    const std::unique_ptr<HidBackend> backend = CreateSystemHidBackend();
    SteadyClock clock;
    // The window keeps references to the backend, clock and log, so it is declared after them and
    // destroyed before them.
    CZ41UpdaterDlg window(
        {ProgramFolder(), skinFolder, *backend, clock, log,
         [] { return IsInstanceRunning(QString::fromLatin1(kConfigurationProgramInstance)); }});
    window.setWindowIcon(applicationIcon());
    window.initialise();
    window.exec();
    return 0;
}

}  // namespace varneqz

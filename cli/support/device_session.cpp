#include "cli/support/device_session.h"

#include <QString>

#include "cli/support/output.h"
#include "platform/composite_hid_backend.h"

namespace varneqz::cli {

DeviceSession::DeviceSession() : backend_(CreateSystemHidBackend()), link_(*backend_, clock_) {}

bool DeviceSession::openMouse() {
    if (link_.open_device()) {
        return true;
    }
    link_.closeDevice();
    Fail(QString::fromLatin1(kMouseNotFound));
    return false;
}

}  // namespace varneqz::cli

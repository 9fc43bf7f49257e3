#include "platform/hid_errno.h"

#include <cerrno>

#include "device/hid_backend.h"

namespace varneqz {

std::uint32_t HidErrorFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return kHidAccessDenied;
        case EAGAIN:
        case EBUSY:
        case ETIMEDOUT:
        case EINTR:
            return kHidNotReady;
        case EPROTO:
        case EILSEQ:
            return kHidCrcError;
        case EIO:
            return kHidWriteFault;
        case EINVAL:
        case EMSGSIZE:
        case EOVERFLOW:
        case EFAULT:
            return kHidInvalidParameter;
        case ENODEV:
        case ENXIO:
        case ESHUTDOWN:
        case ENOENT:
            return kHidDeviceNotConnected;
        case EPIPE:  // the device stalled the request: it refused the report
        default:
            return kHidGeneralFailure;
    }
}

}  // namespace varneqz

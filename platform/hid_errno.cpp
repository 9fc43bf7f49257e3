// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/hid_errno.h"

#include <cerrno>

namespace varneqz {

// Translates an errno value into a HidError with one switch and no state. Several causes share a
// result: a busy device and an interrupted call both give kNotReady. Unlisted values, 0 among
// them, give kGeneralFailure, so a caller has to establish first that the call failed.
HidError hidErrorFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return HidError::kAccessDenied;
        case EAGAIN:
        case EBUSY:
        case ETIMEDOUT:
        case EINTR:
            return HidError::kNotReady;
        case EPROTO:
        case EILSEQ:
            return HidError::kCrcError;
        case EIO:
            return HidError::kWriteFault;
        case EINVAL:
        case EMSGSIZE:
        case EOVERFLOW:
        case EFAULT:
            return HidError::kInvalidParameter;
        case ENODEV:
        case ENXIO:
        case ESHUTDOWN:
        case ENOENT:
            return HidError::kDeviceNotConnected;
        case EPIPE:  // the device stalled the request: it refused the report
        default:
            return HidError::kGeneralFailure;
    }
}

}  // namespace varneqz

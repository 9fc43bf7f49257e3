#pragma once

#include <cstdint>

namespace varneqz {

// The transport's error code for an errno of the hidraw driver.
std::uint32_t HidErrorFromErrno(int error);

}  // namespace varneqz

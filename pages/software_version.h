#pragma once

namespace varneqz {

// The configuration program's version as the main window and the support page show it.
inline constexpr char16_t kSoftwareVersionText[] = u"1.22";

}  // namespace varneqz

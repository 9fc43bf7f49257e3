// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace varneqz {

// The support page's four buttons.
enum class SupportLink { kFaq, kSupportHome, kMakerHome, kDownloads };

// The address a support button opens: the maker's, when the build was given one; otherwise
// the button's section of the help page shipped with the program, found where the skins are
// (beside the program in a build tree, then under the install prefix the program runs from,
// then in the documentation folder the build installs into).
std::string SupportAddress(SupportLink link, const std::filesystem::path& programFolder);

// The help page that address names, for a program in `programFolder`.
std::filesystem::path HelpPage(const std::filesystem::path& programFolder);

}  // namespace varneqz

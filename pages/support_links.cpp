// SPDX-License-Identifier: GPL-2.0-or-later
#include "pages/support_links.h"

#include <string_view>

#include "base/shipped_file.h"
#include "pages/support_addresses.h"

namespace varneqz {

namespace {

// Picks the address a support button opens. SupportAddress asks linkDefault for the button's pair
// of configured address and help section, and returns a configured address unchanged when it is
// not empty. Otherwise it joins the path from HelpPage and the section into a file address.
// Nothing is kept between calls, so the help page is looked up again each time.
struct LinkDefault {
    std::string_view configured;
    // The help page's section for the button: the id of its heading.
    std::string_view section;
};

LinkDefault linkDefault(SupportLink link) {
    switch (link) {
        case SupportLink::kFaq:
            return {kConfiguredFaqUrl, "questions"};
        case SupportLink::kSupportHome:
            return {kConfiguredSupportHomeUrl, "support"};
        case SupportLink::kMakerHome:
            return {kConfiguredMakerHomeUrl, "updates"};
        case SupportLink::kDownloads:
            return {kConfiguredDownloadsUrl, "firmware"};
    }
    // Reached only for a value outside the enumerators; both views are then empty, and
    // SupportAddress ends its help page address in a bare '#'.
    return {};
}

}  // namespace

std::filesystem::path HelpPage(const std::filesystem::path& programFolder) {
    return FindShippedFile(programFolder, {kHelpFolderBelowPrefix, kHelpFolder}, "help.html");
}

std::string SupportAddress(SupportLink link, const std::filesystem::path& programFolder) {
    const LinkDefault chosen = linkDefault(link);
    if (!chosen.configured.empty()) {
        return std::string(chosen.configured);
    }
    return "file://" + HelpPage(programFolder).string() + "#" + std::string(chosen.section);
}

}  // namespace varneqz

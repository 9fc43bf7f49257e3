// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "profile/profile_record.h"

namespace varneqz {

// A page that shows part of a profile: the mouse, sensor and colour pages. Their controls
// hold the values; the record is copied into them and back.
class SettingsPage {
public:
    virtual ~SettingsPage() = default;

    virtual void Initialise() = 0;
    // Profile -> page.
    virtual void LoadFromProfile(const ProfileRecord& record) = 0;
    // Page -> profile.
    virtual void SaveToProfile(ProfileRecord& record) = 0;
    // Every page has loaded the profile (the sensor page lays its X and Y columns out again).
    virtual void pagesLoaded() {}
};

}  // namespace varneqz

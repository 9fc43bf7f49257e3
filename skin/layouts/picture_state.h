// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// Which picture of a skin group a control shows. The configuration program names the states
// normal, over, down and disable; the updater's screens normal, hover and push.
enum PictureState { kStateNormal = 0, kStateOver = 1, kStateDown = 2, kStateDisable = 3 };
inline constexpr int kPictureStateCount = 4;

}  // namespace varneqz

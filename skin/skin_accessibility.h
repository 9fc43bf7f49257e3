// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

namespace varneqz {

// Lets screen readers and other accessibility clients see the skinned controls as what they
// are: buttons, check boxes, sliders, lists, menus, texts and pictures, with their names,
// states and values. Both programs call it once at start, before their first window.
void InstallSkinAccessibility();

}  // namespace varneqz

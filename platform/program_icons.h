// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QIcon>

namespace varneqz {

// The icons of both programs, named after the application id (com.haldor.VarneQZ): taken
// from the installed icon theme, else from the pictures built into the program (the same
// pictures the build installs into the theme).
QIcon applicationIcon();
QIcon trayIconPicture();

// The built-in pictures alone, every size.
QIcon builtInApplicationIcon();
QIcon builtInTrayIconPicture();

}  // namespace varneqz

// SPDX-License-Identifier: GPL-2.0-or-later
#include "macro/macro_model.h"

varneqz::CMacro probe;

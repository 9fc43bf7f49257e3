// SPDX-License-Identifier: GPL-2.0-or-later
#include "updater/clog.h"

varneqz::LocalTime probe;

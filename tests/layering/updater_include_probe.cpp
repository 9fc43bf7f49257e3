#include "updater/clog.h"

varneqz::LocalTime probe;

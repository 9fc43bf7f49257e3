#include "macro/macro_model.h"

varneqz::CMacro probe;

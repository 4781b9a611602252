// The cell model reaches the view through CWBView, declared with the rest
// of the view interface.
#pragma once

#include "engine/core/book/wb_view.h"

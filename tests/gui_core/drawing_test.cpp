#include "gui_core_fixture.h"

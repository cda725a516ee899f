// The race day's frame: its menu, results and flow.
#include <gtest/gtest.h>

#include "race_day_fixture.h"
#include "race_day_panels.h"

// The race day's riding orders panel.
#include <gtest/gtest.h>

#include "race_day_fixture.h"
#include "race_day_panels.h"

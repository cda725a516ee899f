#include "race_view_fixture.h"

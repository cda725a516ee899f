// The heads-up display: leader speed, distance left, positions panel,
// labels, minimap blob, photo window and result panel.
#include "platform/key_codes.h"
#include "race_view_fixture.h"


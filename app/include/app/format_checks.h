#pragma once
// Texts from the texts files are outside input: one is used as a printf
// format only when its conversions are the ones the caller passes.

// Whether format's conversions are exactly kinds, in order ('i' a number,
// 's' a text; "%%" is no conversion).
bool formatTakes(const char* format, const char* kinds);

#pragma once
// Canonical forms of names read from data files or typed by a player, and the
// line-end trimmer of every text file reader. All work in place on
// zero-terminated 8-bit text with plain ASCII case rules.

// Lower-cases, capitalises the first character and every character after a
// space, and removes trailing spaces. Leading spaces stay.
void normaliseName(char* text);

// Lower-cases, removes trailing and leading spaces, capitalises the first
// character only.
void tidyName(char* text);

// Removes a trailing line feed and then a carriage return before it, so lines
// with CR LF and LF endings read alike.
void trimLineEnd(char* line);

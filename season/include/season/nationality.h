#pragma once
// Nationality lines of the stables, trainers and jockeys files: "NAT:"
// (any case) followed directly by a country word. The code of a word depends
// on the schedule; 0 is always the schedule's home country.

// The code 0..8 of the line for the current schedule, or 9 when the line is
// not a nationality line or its word is not known for the schedule.
int parseNationality(const char* line);

#pragma once
// The jockey feedback after a race and the apprentices' screen.

#include <cstdint>

// The next line of text wrapped at width characters, from start (blanks
// there skipped): [first, end). The line breaks at its last blank within
// the width, else hard at the width, so every call advances. False once
// nothing is left.
bool wrapText(std::int32_t start, const char* text, std::int32_t width, std::int32_t& first,
              std::int32_t& end);

// Screen 23: what the jockeys who rode the players' horses under a riding
// order say of the race-day race.
void buildJockeyFeedbackScreen();
std::int32_t updateJockeyFeedbackScreen();

// Screen 24: the claiming apprentices, hiring and firing one.
void buildApprenticeScreen();
std::int32_t updateApprenticeScreen();
void resetApprenticeChoice();
// The apprentice picked on screen 24 (0 none).
std::int32_t chosenApprenticeOf();

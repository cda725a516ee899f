#pragma once
// The one doorway through which the screens, the race view and the screen
// chrome read and change the game. The object keeps no state of its own:
// every operation works on the world and fills this library's view records,
// which each call overwrites. Commands answer null on success and a text
// otherwise.
//
// The operations are grouped by what they serve; each group's records live
// in a header of its own beside this one.

#include <cstdint>

class gameEngine {
  public:
    // ---- The game's lifecycle, players, region and versions.

    // ---- Day, meeting and race-card views; the calendar.

    // ---- Race control: preparing, running and settling a race; the day's end.

    // ---- Entries, jockey bookings and riding instructions.

    // ---- Bets.

    // ---- Auctions.

    // ---- Horse views and horse commands.

    // ---- Trainers, players, yards and money.

    // ---- Courses, jockeys and leaders.

    // ---- The form book, race files and horse files.

    // ---- Texts, rules and news.

  private:
    char tag[5];
};

#pragma once
// The one object that holds a game: its schedule and players, the calendar
// position and the tables of the racing world.

class gameWorld {
public:
    int gameType = 0;     // 1 betting game, 2 trainer game
    int schedule = 0;     // 1 UK, 2 USA, 3 Australia: the %i of ".\data\%i\"
    int playerCount = 0;  // human players 0..6
    int jumpsRacing = 0;  // 1 when the UK schedule runs jumps races too
    int gameYear = 0;     // 1 for the first season, shown as 2007 + n
    int today = 0;        // running day number, never wrapped at the year end
};

extern gameWorld theWorld;

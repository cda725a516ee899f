#pragma once
// The one object that holds a game: its schedule and players, the calendar
// position and the tables of the racing world. Every table is numbered from 1;
// slot 0 is empty or holds a blank object. The objects are heap objects owned
// by their slots (the world's teardown frees them); the lists beside the world
// hold borrowed pointers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/race_programme.h"
#include "world/showcase_race_table.h"

namespace gc {
class bookmaker;
class horse;
class jockey;
class tipster;
class trainer;
}  // namespace gc
class course;
class day;
class stable;

// One best time of the game by record kind (0 two-year-old races, 1 flat,
// 2 hurdles layouts, 3 jumps courses) and distance in furlongs.
struct raceRecordEntry {
    int bestTime = 0;  // ms, 0 = no record
    int horseId = 0;
    int horseSerial = 0;
    int courseId = 0;
    std::string holder;
    int year = 0;
    std::uint32_t timeSum = 0;
    std::uint32_t runCount = 0;
};

struct raceRecordTable {
    static constexpr int kinds = 4;
    static constexpr int furlongSlots = 100;  // distances 0..99 furlongs
    raceRecordEntry entries[kinds][furlongSlots];

    void clear();
};

class gameWorld {
public:
    static constexpr int horseSlots = 2401;  // 1..2100 home, 2101..2400 foreign
    static constexpr int firstForeignHorse = 2101;
    static constexpr int lastHorse = 2400;
    static constexpr int computerTrainers = 140;
    static constexpr int jockeySlots = 246;  // [0] the blank jockey, 1..245
    static constexpr int lastJockey = 245;
    static constexpr int courseRows = 4;    // 0 current region, 1..3 the regions
    static constexpr int courseSlots = 69;  // ids 1..68
    static constexpr int lastCourse = 68;
    static constexpr int tipsterSlots = 6;   // 1..5
    static constexpr int stableSlots = 147;  // 1..146, 141..146 the players'

    gameWorld();
    ~gameWorld();
    gameWorld(const gameWorld&) = delete;
    gameWorld& operator=(const gameWorld&) = delete;

    int gameType = 0;                 // 1 betting game, 2 trainer game
    int schedule = 0;                 // 1 UK, 2 USA, 3 Australia: the %i of ".\data\%i\"
    int playerCount = 0;              // human players 0..6
    int jumpsRacing = 0;              // 1 when the UK schedule runs jumps races too
    std::uint8_t formFigureMode = 0;  // 1 once the world is reset
    std::int16_t currentMeeting = 0;  // today's meeting the player attends, 0 none
    raceRecordTable raceRecords;
    int gameYear = 0;         // 1 for the first season, shown as 2007 + n
    int today = 0;            // running day number, never wrapped at the year end
    raceProgramme programme;  // the rolling window of up to 37 race days
    day* pToday = nullptr;    // today's programme day, null until the first is loaded

    std::array<gc::horse*, horseSlots> horses{};
    // [0] the blank trainer, [1..140] computer trainers, then player p at 140 + p.
    std::vector<gc::trainer*> trainers;
    std::array<gc::jockey*, jockeySlots> jockeys{};
    std::array<std::array<course*, courseSlots>, courseRows> courses{};
    gc::bookmaker* pBookmaker = nullptr;
    std::array<gc::tipster*, tipsterSlots> tipsters{};
    std::array<stable*, stableSlots> stables{};
    showcaseRaceTable showcaseRaces;
};

extern gameWorld theWorld;

// The lists beside the world, numbered from 1 in table order.
struct worldLists {
    static constexpr int homeTrainerPlaces = 100;
    static constexpr int foreignTrainerPlaces = 40;
    static constexpr int foreignHorsePlaces = 300;
    static constexpr int foreignJockeyPlaces = 25;

    std::array<gc::trainer*, homeTrainerPlaces + 1> homeTrainerList{};
    std::array<gc::trainer*, foreignTrainerPlaces + 1> foreignTrainerList{};
    std::array<gc::horse*, foreignHorsePlaces + 1> foreignHorseList{};
    std::array<gc::jockey*, foreignJockeyPlaces + 1> foreignJockeyList{};

    void clear();
};

extern worldLists theWorldLists;

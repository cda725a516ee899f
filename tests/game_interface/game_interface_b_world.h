#pragma once
// A game loaded from a schedule's shipped data for the game interface's
// tests, its programme rolled for the first day, and the facts of today's
// races that the front end needs.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_game.h"
#include "game_interface/game_lifecycle.h"
#include "util/random.h"
#include "test_support/scratch.h"
#include "world/auction.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/trainer.h"
#include "season/form_book.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"

// The day cycle reseeds the generator from the clock between races: a clock
// that ticks a second at each reading makes every game repeat exactly.
inline std::int32_t clockSeconds = 0;
inline std::int32_t tickingClock() { return ++clockSeconds; }

// A new game as the new-game start makes it: created, its players added,
// today's meetings rolled. The source folder is the current one while the
// game exists (the data files are read by relative paths).
inline gameEngine* newGame(const std::filesystem::path& userFolder, int schedule, int jumps,
                           int players, int gameMode, std::uint32_t seed, meetingTable& today) {
    front_end::prepareUserFolder(userFolder);
    setRandomState(seed);
    clockSeconds = static_cast<std::int32_t>(seed) * 100000;
    setRandomClock(tickingClock);
    const std::string folder = userFolder.string() + "/";
    gameEngine* g = createGame(1, schedule, static_cast<std::uint8_t>(jumps), 0, 0, 0, 0, 0, 1,
                               folder.c_str(), 2);
    if (g == nullptr) return nullptr;
    pGameEngine = g;
    newGameRecord record;
    record.gameMode = gameMode;
    record.playerCount = players;
    record.moneyUnit = 100;
    for (int p = 0; p < players; ++p) {
        std::snprintf(record.names[p], sizeof record.names[p], "Player %d", p + 1);
        record.ages[p] = 40;
    }
    g->addPlayers(record);
    g->getTodayMeetings(today);
    return g;
}

class gameInterfaceWorld : public ::testing::Test {
  protected:
    void startGame(int schedule, int jumps, int players, std::uint32_t seed) {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        started = true;
        g = newGame(user.path(), schedule, jumps, players, 2, seed, table);
        ASSERT_NE(g, nullptr);
    }
    void TearDown() override {
        if (!started) return;
        destroyGame();
        setRandomClock(nullptr);
        std::filesystem::current_path(previous);
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
    bool started = false;
    gameEngine* g = nullptr;
    meetingTable table;
};

// What a refused command must leave as it was: the players' money, every
// programme race's field with its jockeys, tactics and prices, the horses'
// entries, the auction's lots, the bet book and the form book.
inline std::vector<long long> worldSnapshot() {
    std::vector<long long> v;
    for (std::size_t t = 1; t < theWorld.trainers.size(); ++t) {
        if (const gc::trainer* tr = theWorld.trainers[t]) v.push_back(tr->balance);
    }
    for (int row = 1; row <= theWorld.programme.dayCount(); ++row) {
        const day* d = theWorld.programme.getDay(row);
        for (int m = 1; m <= d->meetingCount; ++m) {
            const meeting* mt = d->getMeeting(m);
            v.push_back(mt->nextRace);
            for (int r = 1; r <= mt->raceCount; ++r) {
                const raceDetails* race = d->getRace(m, r);
                v.push_back(race->runners);
                for (int i = 1; i <= race->runners; ++i) {
                    v.push_back(race->pHorseRef[i] != nullptr ? race->pHorseRef[i]->id : -1);
                    v.push_back(race->pJockeyRef[i] != nullptr ? race->pJockeyRef[i]->id : -1);
                    v.push_back(race->tactic[i]);
                    v.push_back(race->price[i]);
                    v.push_back(race->weight[i]);
                }
            }
        }
    }
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        v.push_back(h != nullptr ? h->entryCount : -1);
        v.push_back(h != nullptr && h->pTrainer != nullptr ? h->pTrainer->id : -1);
    }
    for (int j = 1; j <= gameWorld::lastJockey; ++j) {
        const gc::jockey* jk = theWorld.jockeys[static_cast<std::size_t>(j)];
        if (jk == nullptr) continue;
        for (int row = 1; row <= gc::jockey::bookingRows; ++row) {
            for (int r = 1; r <= gc::jockey::bookingRaces; ++r) v.push_back(jk->bookings[row][r]);
        }
    }
    v.push_back(theAuction.lotCount());
    for (int n = 1; n <= theAuction.lotCount(); ++n) {
        int horse = 0, seller = 0, bidder = 0, reserve = 0, bid = 0;
        theAuction.lotDetails(n, horse, seller, bidder, reserve, bid);
        for (int x : {horse, seller, bidder, reserve, bid}) v.push_back(x);
    }
    long long bets = 0;
    for (const bet* b = theWorld.pBookmaker->pFirstBet; b != nullptr; b = b->pNext) ++bets;
    v.push_back(bets);
    v.push_back(theFormBook.cardCount());
    v.push_back(theWorld.today);
    v.push_back(theWorld.schedule);
    return v;
}

// The card facts of the current race (today's, or the trial's), as the race
// view reads them from its card.
struct currentRaceFacts {
    int furlongs = 0;
    int runners = 0;
    int going = 4;
    fixtureCourse kind = fixtureCourse::flat;
};

inline fixtureCourse fixtureOfKind(int kind) {
    return kind == 1 ? fixtureCourse::fences : kind == 2 ? fixtureCourse::hurdles : fixtureCourse::flat;
}

inline bool readCurrentRace(const meetingTable& table, currentRaceFacts& facts) {
    if (gallopTrialRace != 0) {
        const raceCardView& card = table.meetings[1].races[1];
        facts.furlongs = card.distance;
        facts.runners = card.runners;
        facts.going = table.meetings[1].going;
        facts.kind = fixtureOfKind(card.courseKind);
        return card.runners > 0;
    }
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    const day* d = theWorld.pToday;
    if (d == nullptr) return false;
    const meeting* venue = d->getMeeting(m);
    const raceDetails* race = d->getRace(m, r);
    if (venue == nullptr || race == nullptr) return false;
    facts.furlongs = race->distance;
    facts.runners = race->runners;
    facts.going = race->layout == 0 ? venue->mainGoing : venue->linkedGoing;
    const course* layout = racingRules::getCourse(venue->courseId, race->layout);
    facts.kind = fixtureOfKind(layout != nullptr ? layout->kind() : 0);
    return true;
}

inline std::unique_ptr<front_end::raceRun> runCurrentRace(gameEngine* g, meetingTable& table) {
    currentRaceFacts facts;
    if (!readCurrentRace(table, facts)) return nullptr;
    return front_end::runPreparedRace(*g, table, facts.furlongs, facts.runners, facts.going,
                                      facts.kind, nullptr, nullptr);
}

#pragma once
// A game loaded from a schedule's shipped data for the game interface's
// tests, its programme rolled for the first day, and the facts of today's
// races that the front end needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <vector>

#include "../days/play_day.h"
#include "headless_front_end.h"
#include "season/programme_generator.h"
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

// The interface object keeps no state and no operation reads it; until the
// lifecycle creates it, the tests address the world through this one.
inline gameEngine& testEngine() {
    alignas(gameEngine) static unsigned char storage[sizeof(gameEngine)] = {};
    return *std::launder(reinterpret_cast<gameEngine*>(storage));
}

class gameInterfaceWorld : public ::testing::Test {
  protected:
    void startGame(int schedule, int jumps, int players, std::uint32_t seed) {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        ASSERT_TRUE(days_play::startGame(schedule, jumps, players, seed, user.path()));
        started = true;
        gallopTrialRace = 0;
        rollProgramme();
    }
    void TearDown() override {
        if (!started) return;
        gallopTrialRace = 0;
        days_play::endGame();
        std::filesystem::current_path(previous);
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
    bool started = false;
    gameEngine& g = testEngine();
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

inline std::unique_ptr<front_end::raceRun> runCurrentRace(gameEngine& g, meetingTable& table) {
    currentRaceFacts facts;
    if (!readCurrentRace(table, facts)) return nullptr;
    return front_end::runPreparedRace(g, table, facts.furlongs, facts.runners, facts.going,
                                      facts.kind, nullptr, nullptr);
}

#pragma once
// A game loaded from a schedule's shipped data for the game interface's
// tests, its programme rolled for the first day, and the facts of today's
// races that the front end needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "../days/play_day.h"
#include "headless_front_end.h"
#include "season/programme_generator.h"
#include "test_support/scratch.h"
#include "world/course.h"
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

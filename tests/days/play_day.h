#pragma once
// One game day played without display, as the game interface plays it when
// every race is settled at once: the programme rolled and today's races
// declared, each race priced, decided by the race simulation and processed,
// the day closed, a few computer lots put up and the auction settled and
// emptied, and the next day begun. Shared by the whole-game tests and the
// season benchmark.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "race/race_driver.h"
#include "race/race_engine.h"
#include "race/race_traffic.h"
#include "race/race_state.h"
#include "race/world_entrant.h"
#include "season/day_cycle.h"
#include "season/form_book.h"
#include "season/people_loaders.h"
#include "season/programme_generator.h"
#include "season/race_conditions.h"
#include "season/race_result.h"
#include "season/world_init.h"
#include "util/random.h"
#include "world/auction.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace days_play {

// The day cycle reseeds the generator from the clock between races: a clock
// that ticks a second at each reading makes every game repeat exactly.
inline std::int32_t clockSeconds = 0;
inline std::int32_t tickingClock() { return ++clockSeconds; }

// A new game from its first day, the current folder being the one with the
// shipped data and userFolder a scratch folder of its own. False when a
// player could not be added.
inline bool startGame(int schedule, int jumps, int players, std::uint32_t seed,
                      const std::filesystem::path& userFolder) {
    for (int s = 1; s <= 3; ++s) {
        std::filesystem::create_directories(userFolder / "data" / std::to_string(s) /
                                            "edited names");
    }
    std::filesystem::create_directories(userFolder / "saves");
    theGameOptions.setUserFolder((userFolder.string() + "/").c_str());
    theGameOptions.trainingFlag = 1;
    theWorld.schedule = schedule;
    theWorld.jumpsRacing = jumps;
    // The world is drawn from the generator, which its set-up seeds from the
    // clock: the clock and the state are fixed first, so the seed fixes the
    // whole game, the world included.
    clockSeconds = static_cast<std::int32_t>(seed) * 100000;
    setRandomClock(tickingClock);
    setRandomState(seed);
    initialiseWorld(0);
    setRandomState(seed);
    bool added = true;
    for (int p = 1; p <= players; ++p) {
        const std::string name = "Player " + std::to_string(p);
        added = sm_addPlayer(name.c_str(), 40, 100000, 3, 0) && added;
    }
    theDistanceCycle = distanceCycle{};
    theFormBook.reset();
    theAuction.reset();
    racingRules::resetLeaders();
    resetAnnouncedLeaders();
    viewWidth = 1024;
    return added;
}

inline void endGame() {
    setRandomClock(nullptr);
    theAuction.reset();
    theWorld.programme.clearDays();
    theWorld.pToday = nullptr;
    liveRaceReplay.pRaceDetails = nullptr;
    liveRaceReplay.pMeeting = nullptr;
    theFormBook.clear();
    freeWorldData();
}

struct dayTally {
    int races = 0;
    int lotsOffered = 0;
    int lotsSold = 0;
    int liveRaces = 0;
    int liveResultCodes = 0;  // runners of live races that fell, were pulled up ...
    bool unfinished = false;
};

// Whether the current race of today's programme is run over obstacles.
inline bool todayIsJumpsRace() {
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    const raceDetails* race = theWorld.pToday != nullptr ? theWorld.pToday->getRace(m, r) : nullptr;
    return race != nullptr &&
           raceProgramme::raceDiscipline(*theWorld.pToday, m, *race) == 1;
}

// The current race decided at once; false when it could not be set up.
inline bool settleCurrentRace() {
    if (!setProgrammeRace(nullptr)) return false;
    prepareRace(1, 0, 0);
    settlePreparedRace();
    return true;
}

// The current race run frame by frame through the race runtime, as a
// watched race is, so that falls, result codes and penalties come into play.
// The driver must live until the result has been processed, which reads
// the runtime's state; null when the race could not be run.
inline std::unique_ptr<raceDriver> runCurrentRaceLive() {
    if (!setProgrammeRace(nullptr)) return nullptr;
    selectRace();  // names the card; the runtime's own set-up takes it up again
    if (theRace.pRaceDetails == nullptr) return nullptr;
    raceCard& card = *theRace.pRaceDetails;
    const fixtureCourse kind = card.course.discipline == 1   ? fixtureCourse::fences
                               : card.course.discipline == 2 ? fixtureCourse::hurdles
                                                             : fixtureCourse::flat;
    // The driver's step tables are large: it lives on the heap.
    auto driver = std::make_unique<raceDriver>(card, kind);
    driver->startLive();
    driver->runToFinish();
    if (!driver->finished) return nullptr;
    return driver;
}

// With liveEvery n > 0, every jumps race and every n-th other race runs
// through the race runtime. afterRace, when given, is called once each race
// has been processed (its form card is the form book's newest).
inline dayTally playDay(int liveEvery = 0, const std::function<void()>& afterRace = {}) {
    dayTally tally;
    rollProgramme();
    for (int raced = 0; !closeDayIfFinished(); ++raced) {
        // A day holds at most 18 races; a day that will not close is a fault
        // for the caller to see.
        if (raced == day::maxMeetings * meeting::maxRaces) {
            tally.unfinished = true;
            break;
        }
        int m = 0;
        int next = 0;
        racingRules::currentMeeting(m, next);
        if (m == 0) racingRules::setCurrentMeeting(1);
        preRaceUpdate();
        const bool live = liveEvery > 0 && (tally.races % liveEvery == 0 || todayIsJumpsRace());
        std::unique_ptr<raceDriver> driver = live ? runCurrentRaceLive() : nullptr;
        if (live ? driver == nullptr : !settleCurrentRace()) {
            tally.unfinished = true;
            break;
        }
        bool newRecord = false;
        int winnerTime = 0;
        processRaceResult(true, newRecord, winnerTime);
        if (driver != nullptr) {
            for (int i = 1; i <= theRace.runners; ++i) {
                if (theRace.runnerResultCode[i] != 0) ++tally.liveResultCodes;
            }
        }
        if (afterRace) afterRace();
        ++tally.races;
        if (live) ++tally.liveRaces;
        chooseNextMeeting();
    }
    // The computer trainers' own lots come with result processing; a few
    // more are put up here so that every day has an auction to settle.
    for (int k = 0; k < 3; ++k) {
        const gc::trainer* seller = theWorld.trainers[1 + static_cast<std::size_t>(randomInt(100))];
        int slot = 0;
        if (gc::horse* h = seller->pickRandomHorse(slot)) theAuction.addLot(h, k == 0 ? 1 : 0, 0);
    }
    tally.lotsOffered = theAuction.lotCount();
    theAuction.settleAllLots();
    for (int n = 1; n <= theAuction.lotCount(); ++n) {
        int horseId = 0, seller = 0, bidder = 0, reserve = 0, bid = 0;
        theAuction.lotDetails(n, horseId, seller, bidder, reserve, bid);
        if (seller != 0 && bidder != seller && bid > reserve) ++tally.lotsSold;
    }
    theAuction.reset();
    advanceDay();
    return tally;
}

}  // namespace days_play

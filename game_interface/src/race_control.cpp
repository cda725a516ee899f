/*
 * Drives a race for the game interface, from picking it off the programme or the form book to
 * posting its placings. Preparing and traffic set-up select the race, and set-up then rebuilds the
 * runtime's card, course and runner views. Starting a run fills the caller's step table from the
 * live replay record, and each simulated step refreshes its own column of that table. A replay
 * follows the same path, but loads a recorded outcome into the live record instead of simulating.
 * Gallop trials use a spare day and a global flag, which many functions here consult and which
 * result processing clears last.
 */
#include "game_interface/race_control.h"

#include <algorithm>
#include <cstring>

#include "game_interface/game_engine.h"
#include "view_links.h"
#include "race/race_engine.h"
#include "race/race_runtime.h"
#include "race/race_state.h"
#include "race/race_traffic.h"
#include "race/world_entrant.h"
#include "race/world_runtime_runner.h"
#include "season/app_services.h"
#include "season/day_cycle.h"
#include "season/form_book.h"
#include "season/race_result.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

// The runtime reads its own card and course records; they live as long as
// the race, so they are the interface's, not the caller's.
runtimeCardView runtimeCard;
runtimeCourseView runtimeCourse;
// runtimeCard holds pointers into this array, so it needs the same lifetime as the card. Slots are
// used from 1, matching runner numbers.
worldRuntimeRunner runtimeRunners[runnerSlots];

// The spare day holding the trial; taking it from the programme clears it.
day* trialDay = nullptr;

// Depends on the trial flag, so it must be called before that flag is cleared; afterwards it would
// name today's programme instead of the trial's day.
day* programmeDayOfRace() {
    return gallopTrialRace != 0 ? trialDay : theWorld.pToday;
}

// The race the engine runs, named again: the card is rebuilt from the
// programme each time, so set-up and preparing may come in either order.
bool selectProgrammeRace() {
    if (!setProgrammeRace(trialDay)) return false;
    selectRace();
    return theRace.pRaceDetails != nullptr;
}

// A replay runs the form book's loaded race: its card on its course, with
// the recorded outcome in the live record in place of a new one.
bool selectReplayRace() {
    // Static because setCurrentRace is handed the card's address and the race goes on being used
    // after this function returns. One set serves every replay, so selecting another overwrites
    // the last.
    static raceCard card;
    static worldEntrant entrants[runnerSlots];
    static meeting venue;
    // Drop the earlier selection first, so that a failure on any of the returns below leaves no
    // race selected rather than the previous one.
    setCurrentRace(nullptr);
    theRace.pRaceDetails = nullptr;
    const formCard* loaded = theFormBook.currentCard();
    if (loaded == nullptr || loaded->pRaceDetails == nullptr || loaded->pCourse == nullptr)
        return false;
    // Being static, the venue still holds the last replay's values. Both goings take the recorded
    // one, so it makes no difference which of them a reader consults.
    venue = meeting{};
    venue.courseId = loaded->pCourse->id();
    venue.mainGoing = venue.linkedGoing = loaded->going;
    if (!cardFromProgrammeRace(card, entrants, *loaded->pRaceDetails, venue, false)) return false;
    setCurrentRace(&card);
    selectRace();
    if (theRace.pRaceDetails == nullptr) return false;
    const raceReplayRecord& recorded = theFormBook.detailRecord();
    // A record that differs in field size or distance would not fit the rebuilt card's runner and
    // step indices, so the selection is undone and the replay refused.
    if (recorded.runnerCount != theRace.runners || recorded.furlongs != theRace.furlongs) {
        theRace.pRaceDetails = nullptr;
        return false;
    }
    // The live record's meeting and race pointers are put back after the copy, so it takes the
    // recorded outcome while still pointing at the meeting and race it had before.
    meeting* where = liveRaceReplay.pMeeting;
    raceDetails* which = liveRaceReplay.pRaceDetails;
    liveRaceReplay.copyFrom(recorded);
    liveRaceReplay.pMeeting = where;
    liveRaceReplay.pRaceDetails = which;
    return true;
}

// Rebuilds both views from the selected race. They are reset first, so with no race selected they
// stay empty instead of describing an earlier one.
void fillRuntimeViews() {
    runtimeCard = runtimeCardView{};
    runtimeCourse = runtimeCourseView{};
    const raceCard* card = theRace.pRaceDetails;
    if (card == nullptr) return;
    runtimeCard.runners = card->runners;
    runtimeCard.furlongs = card->furlongs;
    runtimeCard.layout = static_cast<std::uint8_t>(card->layout);
    const raceDetails* race = card->source;
    for (int i = 1; i <= card->runners; ++i) {
        runtimeCard.draw[i] = card->draw[i];
        // A card need not have a programme race behind it. Without one, or with an empty
        // reference, the id becomes 0 and the runner is attached to null, yet its slot is still
        // linked.
        gc::horse* h = race != nullptr ? race->pHorseRef[i] : nullptr;
        gc::jockey* j = race != nullptr ? race->pJockeyRef[i] : nullptr;
        runtimeCard.horseRef[i] = h != nullptr ? h->id : 0;
        runtimeCard.jockeyRef[i] = j != nullptr ? j->id : 0;
        runtimeRunners[i].attach(h, j);
        runtimeCard.runner[i] = &runtimeRunners[i];
    }
    // The course's own facts: its kind, event and obstacles through the
    // layout, and the route values from its course line: the straight-course
    // limit in furlongs (the line's digit; routes are planned only up to it,
    // and the race view walks no bend up to it), the favoured side and how
    // strongly.
    const course* layout = racingRules::getCourse(card->course.id, static_cast<std::uint8_t>(card->layout));
    runtimeCourse.number = card->course.id;
    runtimeCourse.layout = layout;
    if (layout != nullptr) {
        runtimeCourse.kind = layout->kind();
        runtimeCourse.routeValues[0] = 0;
        runtimeCourse.routeValues[1] = layout->extraDigit();
        runtimeCourse.routeValues[2] = layout->drawBiasSide();
        runtimeCourse.routeValues[3] = layout->drawBiasStrength();
        runtimeCourse.obstacleValue = layout->fenceCode();
    } else {
        // With no layout found, the kind comes from the card itself and the route and obstacle
        // values keep the defaults of the fresh view.
        runtimeCourse.kind = card->course.discipline;
    }
}

// Index of the step at the finishing line, at four steps to the furlong: a 5-furlong race reaches
// the line at step 20, a 36-furlong one at step 144.
int lineStep() {
    return theRace.furlongs * 4;
}

}  // namespace

// Folds effort levels into classes 1 to 5, in place: 0 and 1 give 1, 2 and 3 give 2, 4 gives 3, 5
// gives 4, and anything higher gives 5. The result is never 0, so a 0 in the step table can stand
// for a step not filled in.
void mapRunnerState(std::uint8_t& effort) {
    if (effort <= 1) {
        effort = 1;
    } else if (effort <= 3) {
        effort = 2;
    } else if (effort == 4) {
        effort = 3;
    } else if (effort == 5) {
        effort = 4;
    } else {
        effort = 5;
    }
}

namespace {

// Takes its argument by value, so the level in the live record stays as it was while the table
// receives the class.
std::uint8_t effortClass(std::uint8_t level) {
    mapRunnerState(level);
    return level;
}

void writeTableConstants(raceStepTable& table) {
    table.unitTop = 370;
    table.unitBottom = 0;
    table.durationAtTop = 2375;
    table.durationAtBottom = 5750;
    table.unitsPerLength = 92;
    table.winnerTime = liveRaceReplay.winnerTimeMs;
}

// Copies the whole live record into the table. Both counts are clamped to the table's size before
// they serve as indices, and a negative count copies nothing. Runners and steps count from 1.
void copyRunnerValues(raceStepTable& table) {
    const int runners = std::clamp(liveRaceReplay.runnerCount, 0, maxRunners);
    const int steps = std::clamp(liveRaceReplay.stepCount(), 0, stepSlots - 1);
    for (int i = 1; i <= runners; ++i) {
        table.total[i] = liveRaceReplay.finishTotals[i];
        table.injured[i] = liveRaceReplay.preRaceInjury[i] != 0 ? 1 : 0;
        table.startDelay[i] = liveRaceReplay.earlySpeedByte[i];
        table.lineOffset[i] = liveRaceReplay.lineBonus[i];
        table.lineFrame[i] = liveRaceReplay.lineBonusB[i];
        for (int s = 1; s <= steps; ++s) {
            table.stepCode[i][s] = effortClass(liveRaceReplay.stepEffort[i][s]);
            table.stepDistance[i][s] = liveRaceReplay.stepPlan[i][s];
        }
        table.manualRide[i] = liveRaceReplay.manualRunnerFlags[i];
    }
}

}  // namespace

// Refills the table from the live record. A meeting or race of 0 means no programme race: course
// and card are then blanked and meetings is never touched, so it may be null.
void fillRaceStepTable(raceStepTable& table, meetingTable* meetings, int meeting, int race) {
    writeTableConstants(table);
    table.courseId = 0;
    table.pRaceCard = nullptr;
    if (meeting != 0 && race != 0) {
        const struct meeting* venue = liveRaceReplay.pMeeting;
        table.courseId = venue != nullptr ? venue->courseId : 0;
        table.pRaceCard = raceCardOfTable(meetings, meeting, race);
    }
    // The copy below writes only the runners and steps the record has. Without this wipe, a
    // shorter race would leave the previous race's effort codes standing after its last step.
    std::memset(table.stepCode, 0, sizeof table.stepCode);
    copyRunnerValues(table);
}

// Returns false and leaves the table untouched when no meeting or race is current.
bool loadRaceStepTable(raceStepTable& table, meetingTable& meetings) {
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    if (m == 0 || r == 0) return false;
    fillRaceStepTable(table, &meetings, m, r);
    return true;
}

// Refreshes one step's column for each runner, together with the running finish totals. A step
// outside the table is ignored, which lets callers ask for steps past the line.
void copyRaceStep(raceStepTable& table, int step) {
    if (step < 0 || step >= stepSlots) return;
    // The winner's time is taken over only at the line step; earlier calls leave the table's value
    // alone.
    if (step == lineStep()) table.winnerTime = liveRaceReplay.winnerTimeMs;
    const int runners = std::clamp(theRace.runners, 0, maxRunners);
    for (int i = 1; i <= runners; ++i) {
        table.total[i] = liveRaceReplay.finishTotals[i];
        table.stepCode[i][step] = effortClass(liveRaceReplay.stepEffort[i][step]);
        table.stepDistance[i][step] = liveRaceReplay.stepPlan[i][step];
    }
}

// Moves the current meeting on to its next race with runners and refreshes that race's card
// prices. Returns false if there is no day, meeting or race to go to.
bool gameEngine::prepareNextRace(meetingTable& table) {
    day* today = theWorld.pToday;
    if (today == nullptr) return false;
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    // At the day's start no meeting is attended yet: the first is.
    if (m == 0 && gallopTrialRace == 0 && today->meetingCount > 0) {
        racingRules::setCurrentMeeting(1);
        racingRules::currentMeeting(m, r);
    }
    meeting* venue = today->getMeeting(m);
    if (venue == nullptr) return false;
    course* c = theWorld.courses[0][static_cast<std::size_t>(std::clamp(venue->courseId, 0, gameWorld::lastCourse))];
    // Must come before the loop that skips empty races. If race 1 had no runners, the loop would
    // move nextRace to 2 and this once-a-meeting update would be missed.
    if (c != nullptr && venue->nextRace == 1) {
        c->updateCourseEvent(theWorld.today, venue->mainGoing, c->kind());
    }
    // Advances the meeting's own counter, so skipped races stay skipped. With races 1 and 2 empty
    // and race 3 filled, nextRace ends at 3.
    while (venue->nextRace <= venue->raceCount) {
        const raceDetails* next = today->getRace(m, venue->nextRace);
        if (next != nullptr && next->runners >= 1) break;
        ++venue->nextRace;
    }
    raceDetails* race = today->getRace(m, venue->nextRace);
    if (race == nullptr) return false;
    preRaceUpdate();
    refreshRaceCardPrices(table, m, venue->nextRace);
    return true;
}

void gameEngine::prepareRace(int mode, int riddenRunner, int rideOption) {
    if (!selectProgrammeRace()) return;
    ::prepareRace(static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(riddenRunner),
                  static_cast<std::uint8_t>(rideOption));
}

// The race must be selected before the views are filled, and the views filled before the runtime
// receives them. The caller's card goes only into the step table; the runtime is given the card
// and course kept here.
void gameEngine::initRaceTraffic(int trackTop, int viewWidthPixels, int trackBottom,
                                 int runnerLength, int spriteOffset, int startX,
                                 raceStepTable* stepTable, raceCardView* card,
                                 raceRunState* runState, courseView* courseRecord,
                                 std::uint8_t captureDetails) {
    (void)courseRecord;
    if (stepTable == nullptr || runState == nullptr) return;
    if (runState->replay != 0) {
        selectReplayRace();
    } else {
        selectProgrammeRace();
    }
    fillRuntimeViews();
    stepTable->pRaceCard = card;
    ::initRaceTraffic(trackTop, viewWidthPixels, trackBottom, runnerLength, spriteOffset, startX,
                      stepTable, &runtimeCard, runState, &runtimeCourse, captureDetails);
}

void gameEngine::startRaceRun(raceStepTable& table, meetingTable& meetings, std::uint8_t replay,
                              raceRunState& runState, int* targetScroll, int* frameScroll,
                              int frameRate) {
    (void)runState;
    if (replay != 0) {
        clearRaceIncidents();
        // The recorded plan and efforts stand for the simulation's.
        const raceCardView* card = table.pRaceCard;
        const int courseId = table.courseId;
        // Filling with meeting 0 and race 0 blanks the course and card, so both are saved before
        // the call and restored after it.
        fillRaceStepTable(table, nullptr, 0, 0);
        table.pRaceCard = card;
        table.courseId = courseId;
    } else {
        // Step 0 runs before the table is loaded, so that the table copies the live record as this
        // call leaves it.
        simulateStep(0, 0, 0);
        loadRaceStepTable(table, meetings);
    }
    startRaceRuntime(replay, targetScroll, frameScroll, nullptr, frameRate);
}

// Simulates one step, then copies it to the table. Steps run from 1 to the line; others, or a call
// with no race selected, do nothing.
void gameEngine::simulateRaceStep(int step, int riddenRunner, std::uint8_t command,
                                  raceStepTable& table) {
    const int line = lineStep();
    if (step < 1 || step > line || theRace.pRaceDetails == nullptr) return;
    simulateStep(step, riddenRunner, command);
    copyRaceStep(table, step);
    // The table also gets the two steps after the line. For 5 furlongs, step 20 copies columns 20,
    // 21 and 22.
    if (step == line) {
        copyRaceStep(table, step + 1);
        copyRaceStep(table, step + 2);
    }
}

void gameEngine::planRaceSegment(int unused1, std::uint8_t bendAhead, std::uint8_t onBend,
                                 std::uint8_t unused4, std::uint8_t reroute, int rerouteValue,
                                 std::uint8_t obstacle, std::uint8_t pushWide, int difficulty,
                                 int terrainKind, int obstacleKind, int waypointIndex,
                                 std::uint8_t lateReshuffle) {
    updateRaceSection(unused1, bendAhead, onBend, unused4, reroute, rerouteValue, obstacle,
                      pushWide, difficulty, terrainKind, obstacleKind, waypointIndex,
                      lateReshuffle);
}

void gameEngine::shiftGapTracker() {
    const raceRunState* rs = theRaceTraffic.pRunState;
    if (rs == nullptr || rs->pScroll == nullptr) return;
    theObstacleTracker.shift(*rs->pScroll);
}

void gameEngine::resyncRunnerTimers() {
    if (theRaceTraffic.pRunState == nullptr) return;
    resetPulledUpDriftTimes();
}

void gameEngine::handleFaller(int runner) {
    if (runner < 1 || runner > theRace.runners || theRaceTraffic.pRunState == nullptr) return;
    runnerFell(runner);
}

int gameEngine::setFinishLineValues(const int lineOffsets[31], const int lineFrames[31]) {
    return finishOrderWithBonuses(lineOffsets, lineFrames);
}

// Posts the result, then either ends the trial or recomputes the leaders, which a trial leaves
// alone. The trial flag is read once at the start, so every later choice agrees.
void gameEngine::processRaceResult(meetingTable& table, bool& newRecord, int& winnerTime) {
    const bool trial = gallopTrialRace != 0;
    ::processRaceResult(true, newRecord, winnerTime);
    std::int32_t trialOrder[runnerSlots] = {};
    if (trial) {
        std::uint8_t dnf[runnerSlots] = {};
        for (int i = 1; i <= std::clamp(liveRaceReplay.runnerCount, 0, maxRunners); ++i) {
            // Any non-zero result code counts as not finishing when the trial's order is sorted.
            dnf[i] = liveRaceReplay.runnerResultCode[i] != 0 ? 1 : 0;
        }
        gFormBook::sortRunners(liveRaceReplay, trialOrder, dnf);
    }
    copyPlacingsToTable(table, programmeDayOfRace(), trial ? trialOrder : nullptr);
    if (trial) {
        // Cleared only after the placings are copied, because programmeDayOfRace still needs the
        // flag to pick the trial's day.
        gallopTrialRace = 0;
    } else {
        recomputeLeaders();
    }
}

// Picks the next meeting, then moves to a new day only if this one could be closed. False means
// the day goes on.
bool gameEngine::advanceRaceDay() {
    chooseNextMeeting();
    if (!closeDayIfFinished()) return false;
    advanceDay();
    return true;
}

void gameEngine::clearRaceStepTable(raceStepTable& table) {
    fillRaceStepTable(table, nullptr, 0, 0);
}

bool gameEngine::isGallopTrial() {
    return gallopTrialRace != 0;
}

// Builds a one-race trial on the spare day. Arguments, horses and trainer are all checked before
// anything is changed, so a refusal leaves the world and the table as they were. When several
// surface flags are set, all-weather wins, then hurdles, then fences; with none it is turf.
bool gameEngine::setUpGallopTrial(int n, const int* horseIds, meetingTable& table,
                                  bool allWeather, bool hurdles, bool fences, int furlongs,
                                  int lead) {
    // Every runner table holds 30 runners, and the lead must be one of them.
    if (horseIds == nullptr || n < 2 || n > maxRunners || furlongs < 5 || furlongs > 36) return false;
    if (lead < 1 || lead > n) return false;
    gc::horse* horses[runnerSlots] = {};
    for (int i = 1; i <= n; ++i) {
        // The caller's list counts from 0 and runners from 1, so horseIds[0] becomes runner 1.
        const int id = horseIds[i - 1];
        if (id < 1 || id > gameWorld::lastHorse) return false;
        horses[i] = theWorld.horses[static_cast<std::size_t>(id)];
        if (horses[i] == nullptr) return false;
        // Compares with the runners already accepted, so a horse listed twice refuses the whole
        // trial.
        for (int k = 1; k < i; ++k) {
            if (horses[k] == horses[i]) return false;
        }
    }
    // The first horse's trainer stands for the whole trial: his flag blocks a second one while it
    // is set, and his stable's ground may set the going.
    gc::trainer* owner = horses[1]->pTrainer;
    if (owner == nullptr || owner->gallopTrialToday != 0) return false;
    owner->gallopTrialToday = 1;
    gallopTrialRace = 1;

    day* spare = theWorld.programme.spareDay();
    trialDay = spare;
    std::uint8_t layout = 0;
    const int courseId = allWeather ? theSeasonTable.allWeatherGallopCourse(layout)
                         : hurdles  ? theSeasonTable.hurdlesGallopCourse(layout)
                         : fences   ? theSeasonTable.fencesGallopCourse(layout)
                                    : theSeasonTable.turfGallopCourse(layout);
    raceTemplate t;
    t.courseId = courseId;
    t.layout = layout;
    t.raceType = 9;
    t.showcaseNumber = 0;
    std::fill(std::begin(t.ageFlags), std::end(t.ageFlags), 1);
    std::fill(std::begin(t.sexFlags), std::end(t.sexFlags), 1);
    t.distance = furlongs;
    t.runners = n;
    for (int i = 1; i <= n; ++i) {
        t.horses[i] = horses[i];
        t.jockeys[i] = theWorld.jockeys[0];
    }
    // Going is 8 on all-weather whatever the stable has. Otherwise the stable's own gallops ground
    // is used if it is at least 1, and 4 if not.
    int going = 4;
    if (allWeather) {
        going = 8;
    } else if (owner->pStable != nullptr && owner->pStable->gallopsGround >= 1) {
        going = owner->pStable->gallopsGround;
    }
    raceDetails* race = spare->addRace(t, theWorld.gameYear,
                                       racingRules::rowToDayOfYear(1) + 1, going);
    // Trial runners have no prices, carry equal weight and are drawn in list order. Only the lead
    // horse gets tactic 7; with lead 2 of 3 runners the tactics are 5, 7, 5.
    for (int i = 1; i <= n; ++i) {
        race->price[i] = 0;
        race->previousPrice[i] = 0;
        race->draw[i] = static_cast<std::uint8_t>(i);
        race->weight[i] = static_cast<std::uint8_t>(day::trialWeight());
        race->tactic[i] = static_cast<std::uint8_t>(i == lead ? 7 : 5);
    }
    fillTrialTable(table, *spare);
    return true;
}

// Restores events only if detail capture is on and the loaded record has a recorder; otherwise it
// returns false and restores nothing.
bool gameEngine::loadReplayEvents() {
    if (!raceDetailCapture() || !theFormBook.detailRecord().pRecorder) return false;
    theFormBook.restoreReplayEvents();
    return true;
}

/*
 * Plays the game's part for the race view: it makes up a race from a seed, drives the real race
 * engine and records the calls it receives. The constructor fills the card and the shown race.
 * initRaceTraffic then stores the view's step table and run state, which the later calls work on
 * instead of their own arguments. Simulated steps pass from the engine's theRace into that table
 * through copyStep, and processRaceResult turns the final totals into placings. The recording
 * sound class likewise only notes what was asked of it.
 */
#include "race_view_standin.h"

#include <algorithm>
#include <cstdio>

#include "race/race_engine.h"
#include "race/race_state.h"
#include "util/random.h"

standInRaceGame::standInRaceGame(unsigned seed, int n, int furlongs, standInCourse kind,
                                 int direction, int courseId) {
    // The seed must be set before the card is drawn, so that the same seed gives the same race.
    setRandomState(seed);
    randomRaceCard(card, entrants, n, furlongs, kind != standInCourse::flat);
    const int courseKind = kind == standInCourse::flat ? 0 : kind == standInCourse::fences ? 1 : 2;
    card.course.discipline = courseKind;
    card.course.id = courseId;
    courseFacts.kind = courseKind;
    courseFacts.number = courseId;
    courseFacts.routeValues[1] = 12;
    courseFacts.routeValues[2] = 1;
    courseFacts.routeValues[3] = 3;
    race.runners = n;
    race.furlongs = furlongs;
    race.courseId = courseId;
    race.courseKind = courseKind;
    race.direction = direction;
    // These limits match the distances for which fixtureWaypointLine writes start points, 5 to 20
    // on the flat and 16 to 36 over jumps.
    race.minDistance = courseKind == 0 ? 5 : 16;
    race.maxDistance = courseKind == 0 ? 20 : 36;
    race.routeLimitFurlongs = courseFacts.routeValues[1];
    race.courseName = "Fixture Park";
    race.yearText = "2008";
    race.goingValue = card.going;
    race.goingText = ", good";
    race.distanceText = std::to_string(furlongs) + "f";
    race.drawText = "none";
    for (int i = 1; i <= n; ++i) {
        raceViewRunner& r = race.runner[i];
        r.stall = card.draw[i];
        char name[32];
        std::snprintf(name, sizeof name, "Runner %i", i);
        r.name = name;
        r.coat = i % 4;
        // Silks run from 1 to 10 and then repeat: runner 9 wears 10, runner 10 wears 1.
        r.silks = 1 + i % 10;
        r.equipment = i % 3 == 0;
        r.priceValue = 2 + i;
        r.priceText = std::to_string(2 + i) + "/1";
    }
}

// Changes the card and the entrant only; the race handed out by shownRace stays as it was.
void standInRaceGame::giveOrder9(int runner) {
    card.tactic[runner] = 9;
    entrants[runner].trainer.referenceNumber = 141;
}

bool standInRaceGame::shownRace(raceViewRace& out) {
    out = race;
    return race.runners > 0;
}

// Needs initRaceTraffic first, because it writes through the stored state. The step count is read
// only after the engine's own prepareRace has run.
void standInRaceGame::prepareRace(int mode, int ridden, int option) {
    prepareCalls.push_back({mode, ridden, option});
    ::prepareRace(static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(ridden),
                  static_cast<std::uint8_t>(option));
    state->sectionCount = theRace.raceSteps;
}

// Keeps the two pointers, so the table and the state must outlive the race. The engine also gets
// the addresses of this object's card, view and course facts, so the object must stay where it is.
void standInRaceGame::initRaceTraffic(int trackTop, int screenWidth, int trackBottom,
                                      int stallWidth, int stallHeight, int startX,
                                      raceStepTable* stepTable, raceRunState* runState,
                                      int captureOption) {
    table = stepTable;
    state = runState;
    traffic = {stallWidth, stallHeight, startX};
    view = runtimeCardView{};
    view.runners = card.runners;
    view.furlongs = card.furlongs;
    for (int i = 1; i <= card.runners; ++i) {
        view.draw[i] = race.runner[i].stall;
        plainRuntimeRunner& r = runners[i];
        const raceEntrant& e = entrants[i];
        // Ratings are forced into 1 to 10. Willingness doubles the attitude first, so 3 becomes 6
        // and 7 is cut from 14 to 10, while the jumping skill is not limited.
        r.riderAbility = std::clamp(e.jockey.ability, 1, 10);
        r.jockeyId = e.jockey.id;
        r.tactical = e.jockey.tactical;
        r.positioning = std::clamp(e.jockey.tactical, 1, 10);
        r.willingness = std::clamp(e.horse.attitude * 2, 1, 10);
        r.jumpingSkill = 9 + 2 * e.horse.quality;
        view.runner[i] = &r;
    }
    viewWidth = screenWidth;
    setCurrentRace(&card);
    ::initRaceTraffic(trackTop, screenWidth, trackBottom, stallWidth, stallHeight, startX, table,
                      &view, state, &courseFacts, static_cast<std::uint8_t>(captureOption));
}

// Copies one step for all runners from the engine to the view's table. Steps outside the table, or
// calls before the table is known, are ignored, which lets callers ask for steps past the end.
void standInRaceGame::copyStep(int step) {
    if (step < 0 || step >= stepSlots || table == nullptr) return;
    const int n = std::clamp(card.runners, 0, runnerSlots - 1);
    for (int i = 1; i <= n; ++i) {
        table->stepDistance[i][step] = theRace.stepPlan[i][step];
        const int effort = theRace.stepEffort[i][step];
        // The step code is the effort held within 1 to 5, so 0 becomes 1 and 9 becomes 5.
        table->stepCode[i][step] = static_cast<std::uint8_t>(effort < 1 ? 1 : effort > 5 ? 5 : effort);
    }
}

void standInRaceGame::startRaceRun(raceStepTable*, bool replay, raceRunState*, int* targetScroll,
                                   int* frameScroll, int calibration) {
    // A replay runs from the table as it was filled before. A new race simulates step 0 first,
    // then copies every slot, so no values of an earlier race remain.
    if (!replay) {
        simulateStep(0, 0, 0);
        for (int s = 0; s < stepSlots; ++s) copyStep(s);
        for (int i = 1; i <= card.runners; ++i) table->startDelay[i] = theRace.earlySpeedByte[i];
    }
    startRaceRuntime(replay ? 1 : 0, targetScroll, frameScroll, nullptr, calibration);
}

void standInRaceGame::simulateRaceStep(int step, int ridden, int command, int, raceStepTable*,
                                       int) {
    // Recorded before the range check, so ignored steps appear in the log as well.
    stepCalls.push_back({step, ridden, command});
    // Four steps to a furlong: a race of 5 furlongs ends at step 20, after which slots 21 and 22
    // are filled too.
    const int last = card.furlongs * 4;
    if (step < 1 || step > last) return;
    simulateStep(step, ridden, static_cast<std::uint8_t>(command));
    copyStep(step);
    if (step == last) {
        copyStep(step + 1);
        copyStep(step + 2);
    }
}

void standInRaceGame::planRaceSegment(int a, int b, int c, int d, int e, int f, int g, int h,
                                      int i, int j, int k, int l, int m) {
    // The order of these 13 values matters, because shownLayout picks them out again by position.
    // They are stored before the narrowing to a byte below.
    planCalls.push_back({a, b, c, d, e, f, g, h, i, j, k, l, m});
    updateRaceSection(a, static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                      static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e), f,
                      static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(h), i, j, k, l,
                      static_cast<std::uint8_t>(m));
}

// Rebuilds the layout from the recorded calls. Before initRaceTraffic the fields taken from the
// state keep their defaults.
drivenLayout standInRaceGame::shownLayout() const {
    drivenLayout out;
    out.runnerLength = traffic[0];
    out.spriteOffset = traffic[1];
    out.startX = traffic[2];
    if (state != nullptr) {
        out.lineX = state->lineX2;
        out.lineOffset = state->lineOffset;
        out.obstacleWidth = state->obstacleWidth;
        out.direction = state->direction;
        out.weather = state->weather;
    }
    // Sections count from 1 in the order of the calls, not by the first argument; entry 0 stays
    // empty.
    out.sections.resize(planCalls.size() + 1);
    for (std::size_t k = 0; k < planCalls.size(); ++k) {
        const std::array<int, 13>& c = planCalls[k];
        sectionFacts& f = out.sections[k + 1];
        auto b = [](int v) { return static_cast<std::uint8_t>(v); };
        f.bendAhead = b(c[1]);
        f.onBend = b(c[2]);
        f.reroute = b(c[4]);
        f.rerouteValue = c[5];
        f.obstacle = b(c[6]);
        f.pushWide = b(c[7]);
        f.difficulty = c[8];
        f.terrainKind = c[9];
        f.obstacleKind = c[10];
        f.waypointIndex = c[11];
        f.lateReshuffle = b(c[12]);
    }
    return out;
}

void standInRaceGame::shiftGapTracker() {
    if (state && state->pScroll) theObstacleTracker.shift(*state->pScroll);
}

void standInRaceGame::resyncRunnerTimers() {
    ++resyncCount;
    resetPulledUpDriftTimes();
}

void standInRaceGame::handleFaller(int runner) {
    fallers.push_back(runner);
    runnerFell(runner);
}

void standInRaceGame::setFinishLineValues(const int* offsets, const int* frames) {
    ++finishLineCalls;
    finishOrderWithBonuses(offsets, frames);
}

void standInRaceGame::processRaceResult(bool& flag, int& raceTime) {
    ++processCount;
    const int n = card.runners;
    // Asks the engine again until its answer passes the number of runners. The guard stops after
    // 100 rounds, so a race that never settles can't hang a test.
    for (int guard = 0; guard < 100 && decideFinishOrder(&card, theRace.raceSteps) <= n; ++guard) {
    }
    afterFinish();
    winningTime();
    computeSectionals();
    endRaceRuntime();
    std::vector<int> order;
    for (int i = 1; i <= n; ++i) order.push_back(i);
    auto down = [this](int r) {
        return state->fell[r] != 0 || state->broughtDown[r] != 0 || state->pulledUp[r] != 0;
    };
    // Runners that fell, were brought down or pulled up go last; the others are ranked by the
    // higher total. With totals 90, 95 and 99 and runner 3 down, the order is 2, 1, 3. Equal
    // totals keep the order of their numbers.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (down(a) != down(b)) return !down(a);
        return theRace.finishTotals[a] > theRace.finishTotals[b];
    });
    // A zero in front makes the index equal to the place.
    placings.assign(1, 0);
    placings.insert(placings.end(), order.begin(), order.end());
    winnerTime = theRace.winnerTimeMs;
    flag = false;
    raceTime = winnerTime;
}

// Returns the lowest numbered runner with a manual flag, or 0 when there is none; the table passed
// in is not used.
int standInRaceGame::riddenRunner(const raceStepTable&) {
    for (int i = 1; i <= card.runners; ++i)
        if (theRace.manualRunnerFlags[i] != 0) return i;
    return 0;
}

int standInRaceGame::placing(int place) {
    return place >= 1 && place < static_cast<int>(placings.size()) ? placings[place] : 0;
}

std::string standInRaceGame::raceTimeText(int ms) {
    char text[32];
    // Hundredths are cut off, not rounded: 83456 ms gives 1m 23.45s.
    std::snprintf(text, sizeof text, "%im %02i.%02is", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    return text;
}

void recordingRaceSound::playClip(int clip) {
    // With missing clips the call leaves no trace. With instant clips it is recorded but counts as
    // finished at once.
    if (missingClips) return;
    clips.push_back(clip);
    playing = !instantClips;
}

void recordingRaceSound::playEffect(int effect, int volume, bool loop) {
    effects.push_back({effect, volume, loop ? 1 : 0});
}

void recordingRaceSound::setEffectVolume(int effect, int volume) {
    volumes.push_back({effect, volume});
}

// Texts 645 and 646 carry a %s for the caller to fill with the time. Numbers not listed give the
// error text, never an empty string.
std::string recordingRaceSound::guiText(int number) {
    switch (number) {
        case 585: return "Stewards' enquiry: see the report.";
        case 645: return "Time: %s (a record)";
        case 646: return "Time: %s";
        case 663: return "ran wide";
        case 664: return "hampered";
        case 665: return "blundered";
        default: return "ERROR: Missing loc_text item!";
    }
}

bool recordingRaceSound::loadNamedSound(const std::string& path) {
    namedLoads.push_back(path);
    return true;
}

// Row 0 of paths is skipped, so writtenBack[0] belongs to runner 1. Each row must be a terminated
// string.
int standInRaceGame::writeBackKitHorses(const char (*paths)[260]) {
    writtenBack.clear();
    for (int r = 1; r <= card.runners; ++r) writtenBack.emplace_back(paths[r]);
    return card.runners;
}

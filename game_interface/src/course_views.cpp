// Courses, jockeys, the season's leaders and league positions, apprentice
// claims and the players' apprentices.

#include <string>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

using engine_internal::jockeyAt;
using engine_internal::playerAt;
using engine_internal::trainerAt;

namespace {

// Copies courses, jockeys, league figures and leaders out of the world tables into plain views for
// the screens, and lets players hire and dismiss apprentices. References pass through checked
// look-ups, so a bad one ends in false, zero or a dash rather than a stray pointer. Leaders and
// positions are worked out by racingRules; the functions here only check and forward. The one
// piece of state kept here is the claim block, which holds refreshApprenticeClaims to one run per
// 30-day block and has to be reset for a new game.
constexpr int firstClaimBlock = 9999;
// The block whose claims were decided last. The starting value would match only from day 299970
// on, so the first refresh goes through.
int claimBlock = firstClaimBlock;

// Index 0 is 2007 and index 3 is 2010. getCalendarYear in the day views adds the same offset, so
// the two must change together.
int calendarYear(int yearIndex) { return yearIndex + 2007; }

// Distances without a record are skipped and keep what the set already held, so the caller must
// hand over a cleared set, as getCourseView does.
void fillRecordSet(courseRecordSet& set, const course& layout, int code) {
    for (int d = course::firstRecordDistance; d <= course::lastRecordDistance; ++d) {
        int year = 0, best = 0, horseId = 0, serial = 0, average = 0;
        if (layout.getCourseRecord(d, code, year, best, horseId, serial, average) == nullptr)
            continue;
        set.bestTime[d] = best;
        set.hasRecord[d] = 1;
        set.horseId[d] = horseId;
        set.horseSerial[d] = serial;
        set.averageTime[d] = average;
        set.year[d] = calendarYear(year);
    }
}

// Writes every distance from first to last inclusive, whether or not a race was run over it,
// unlike fillRecordSet.
void fillStandards(standardFigureSet& set, int kind, int first, int last) {
    for (int d = first; d <= last; ++d) {
        const raceRecordEntry& e = theWorld.raceRecords.entries[kind][d];
        // The mean is cut to a whole number: 3 runs summing to 200 give 66. The test keeps a
        // distance with no runs from dividing by zero.
        set.averageTime[d] = e.runCount != 0 ? static_cast<int>(e.timeSum / e.runCount) : 0;
        set.bestTime[d] = e.bestTime;
        set.horseId[d] = e.horseId;
        set.horseSerial[d] = e.horseSerial;
        set.courseId[d] = e.courseId;
        set.runCount[d] = static_cast<int>(e.runCount);
        // Without a best time the stored year index means nothing, and converting a zero would
        // show 2007.
        set.year[d] = e.bestTime != 0 ? calendarYear(e.year) : 0;
    }
}

}  // namespace

namespace engine_internal {
// Without this, a new game starting in the same 30-day block as the last one would skip its first
// round of claim decisions.
void resetClaimBlock() { claimBlock = firstClaimBlock; }
void resetLeaderCaches() { racingRules::resetLeaders(); }
}  // namespace engine_internal

// Days 0 to 29 are block 0, day 30 opens block 1. The test is for a different block, not a later
// one, so a day set back into an earlier block also triggers the decisions. getTodayMeetings calls
// this before it rolls the programme.
void refreshApprenticeClaims() {
    const int block = theWorld.today / 30;
    if (block == claimBlock) return;
    claimBlock = block;
    for (int n = 1; n <= gameWorld::lastJockey; ++n)
        if (gc::jockey* j = jockeyAt(n)) j->decideClaim();
}

// The view is cleared before the checks, so a false return leaves it empty. It fails on an id out
// of range, an empty course slot or a layout the venue lacks.
bool gameEngine::getCourseView(courseView& view, int courseId, int layout, int region,
                               bool otherRegion) {
    view = courseView{};
    if (courseId < 1 || courseId > gameWorld::lastCourse) return false;
    // With schedule 2 running, region 2 reads row 0 and region 3 reads row 3; otherRegion makes
    // region 2 read row 2 as well. A region outside 1 to 3 falls back to row 0.
    const bool foreignTable = (otherRegion || region != theWorld.schedule) && region >= 1 &&
                              region <= 3;
    const std::size_t row = foreignTable ? static_cast<std::size_t>(region) : 0;
    course* venue = theWorld.courses[row][static_cast<std::size_t>(courseId)];
    if (venue == nullptr) return false;
    // Any layout number but 1 selects layout 0.
    const course* c = venue->getLayout(static_cast<std::uint8_t>(layout == 1 ? 1 : 0));
    if (c == nullptr) return false;
    view.courseId = courseId;
    view.kind = c->kind();
    view.jumps = view.kind != 0 ? 1 : 0;
    view.longestDistance = view.jumps != 0 ? 36 : 20;
    view.shortestDistance = view.jumps != 0 ? 16 : 5;
    view.country = c->country();
    view.countryText = racingRules::countryText(view.country);
    view.name = c->name();
    view.surfaceText = c->surfaceText();
    view.drawBiasText = c->drawText();
    view.description = c->getFullCourseDescription();
    view.turf = c->isAllWeather() ? 0 : 1;
    view.noStands = c->noStands();
    view.noTrees = c->noTrees();
    // Kind 0 uses code 1, kind 1 code 3 and kind 2 code 2. Kind 0 also has a second set of records
    // under code 0, read below.
    const int code = view.kind == 1 ? 3 : view.kind == 2 ? 2 : 1;
    fillRecordSet(view.records, *c, code);
    if (view.kind == 0) fillRecordSet(view.secondRecords, *c, 0);
    view.direction = c->direction();
    view.digit = c->extraDigit();
    view.drawBiasSide = c->drawBiasSide();
    view.drawBiasStrength = c->drawBiasStrength();
    view.maxDistance = static_cast<std::uint8_t>(c->maxDistance());
    view.favouritesWinPercent = static_cast<int>(c->favouritesWinPercent());
    // The first argument follows the same numbering as the record codes above, again with a second
    // set for kind 0.
    if (view.kind == 0) {
        fillStandards(view.standards, 1, 5, 20);
        fillStandards(view.secondStandards, 0, 5, 20);
    } else if (view.kind == 2) {
        // Kind 2 stops at 28 although longestDistance is 36, so slots 29 to 36 keep their cleared
        // values.
        fillStandards(view.standards, 2, 16, 28);
    } else {
        fillStandards(view.standards, 3, 16, 36);
    }
    // Asks the venue, not the chosen layout, and a caller already looking at layout 1 gets 1 in
    // any case.
    view.linkedLayout = (!venue->hasNoLinkedLayout() || layout == 1) ? 1 : 0;
    return true;
}

int gameEngine::getLastFlatCourse() const { return theSeasonTable.flatCourseCount(-1); }
// Relies on course ids listing the flat courses first: with 40 of them, the first jumps course is
// 41.
int gameEngine::getFirstJumpsCourse() const { return theSeasonTable.flatCourseCount(-1) + 1; }
int gameEngine::getCourseCount() const { return theSeasonTable.courseCount; }

// The reference is checked before the view is cleared, so on false the caller's view is left as it
// was.
bool gameEngine::getJockeyView(jockeyView& view, int jockeyRef) {
    const gc::jockey* j = jockeyAt(jockeyRef);
    if (j == nullptr) return false;
    view = jockeyView{};
    view.reference = j->id;
    view.name = j->name();
    view.nationality = static_cast<int>(j->nationality);
    view.nationalityText = racingRules::nationalityText(view.nationality);
    view.age = j->age;
    // Even slots take the plain counters and odd slots the matching "All" totals, the ones the
    // league keys below read.
    const int counters[6] = {j->prizeMoney, j->prizeMoneyAll, j->rides,
                             j->ridesAll,   j->wins,          j->winsAll};
    for (int k = 0; k < 6; ++k) view.rideCounters[k] = counters[k];
    view.furtherValues[0] = j->stewardsReports;
    view.furtherValues[1] = j->baseWeight;
    view.ridingWeight = j->ridingWeight;
    // Zero stands for no retainer or no master.
    view.trainerRefs[0] = j->pRetainer != nullptr ? j->pRetainer->id : 0;
    view.trainerRefs[1] = j->pMaster != nullptr ? j->pMaster->id : 0;
    view.apprenticeClaim = j->apprenticeClaim();
    view.furtherValues2[0] = j->retainerFee;
    view.furtherValues2[1] = j->ridingFee;
    view.tacticalPercent = static_cast<std::uint8_t>(j->tacticalPercent());
    view.positioningPercent = static_cast<std::uint8_t>(j->positioningPercent());
    view.abilityPercent = static_cast<std::uint8_t>(j->abilityPercent());
    view.furtherValue = j->rank;
    for (int c = 1; c <= 3; ++c)
        j->categoryTotals(view.categoryRuns[c - 1], view.categoryPlaces[c - 1],
                          view.categoryWins[c - 1], c);
    view.honoursCount = j->honoursCount();
    view.flatJockey = j->isJumpsJockey == 0 ? 1 : 0;
    view.dayCounts[0] = j->daysSinceRide;
    view.dayCounts[1] = j->daysSinceWin;
    return true;
}

const char* gameEngine::getJockeyName(int jockeyRef) const {
    const gc::jockey* j = jockeyAt(jockeyRef);
    return j != nullptr ? j->name() : "-";
}

bool gameEngine::getJockeyHonour(int jockeyRef, int n, honourView& view) {
    const gc::jockey* j = jockeyAt(jockeyRef);
    const gc::honourRecord* h = j != nullptr ? j->honourFromNewest(n) : nullptr;
    return h != nullptr && getHonourView(view, *h, 0);
}

// The three keys are wins, rides and prize money in that order, from the "All" totals; a missing
// jockey counts as 0.
int gameEngine::getJockeyLeagueKey1(int jockeyRef) const {
    const gc::jockey* j = jockeyAt(jockeyRef);
    return j != nullptr ? j->winsAll : 0;
}
int gameEngine::getJockeyLeagueKey2(int jockeyRef) const {
    const gc::jockey* j = jockeyAt(jockeyRef);
    return j != nullptr ? j->ridesAll : 0;
}
int gameEngine::getJockeyLeagueKey3(int jockeyRef) const {
    const gc::jockey* j = jockeyAt(jockeyRef);
    return j != nullptr ? j->prizeMoneyAll : 0;
}

int gameEngine::getLeadingJockey(int discipline, bool recompute) {
    return racingRules::leadingJockey(discipline, recompute);
}
int gameEngine::getLeadingTrainer(int discipline, bool recompute) {
    return racingRules::leadingTrainer(discipline, recompute);
}
int gameEngine::getLeadingHorse(bool recompute) { return racingRules::leadingHorse(recompute); }
int gameEngine::getLeadingApprentice(int discipline, bool recompute) {
    return racingRules::leadingApprentice(discipline, recompute);
}
int gameEngine::getLeadingSprinter(bool recompute) {
    return racingRules::leadingSprinter(recompute);
}
int gameEngine::getLeadingStayer(bool recompute) { return racingRules::leadingStayer(recompute); }
int gameEngine::getLeadingJumpsHorse(bool recompute) {
    return racingRules::leadingJumpsHorse(recompute);
}

// The results are dropped on purpose: the calls are made for the values racingRules keeps. A new
// kind of leader needs its line here, or it will not be refreshed with the rest.
void gameEngine::recomputeLeaders() {
    racingRules::leadingJockey(0, true);
    racingRules::leadingJockey(1, true);
    racingRules::leadingTrainer(0, true);
    racingRules::leadingTrainer(1, true);
    racingRules::leadingApprentice(0, true);
    racingRules::leadingApprentice(1, true);
    racingRules::leadingHorse(true);
    racingRules::leadingJumpsHorse(true);
    racingRules::leadingSprinter(true);
    racingRules::leadingStayer(true);
}

int gameEngine::getJockeyPosition(int discipline, int jockeyRef) const {
    if (jockeyAt(jockeyRef) == nullptr) return 0;
    return racingRules::jockeyPosition(discipline, jockeyRef);
}

int gameEngine::getTrainerPosition(int discipline, int trainerRow) const {
    if (trainerAt(trainerRow) == nullptr) return 0;
    return racingRules::trainerPosition(discipline, trainerRow);
}

// The rows getTrainerPosition ranks, so that no position lies beyond the
// size: the jumps yards end before the trainers abroad, who train on the
// flat, and the players' trainers are flat trainers.
int gameEngine::getTrainerTableSize(int discipline) const {
    const bool flat = discipline == 0;
    int rows = 0;
    for (int n = 1; n <= racingRules::lastTrainerIndex(); ++n)
        if (const gc::trainer* t = trainerAt(n); t != nullptr && (t->isFlatTrainer != 0) == flat)
            ++rows;
    return rows;
}

// Both ends are inclusive. The split depends on how the jockey table is laid out, and any non-zero
// discipline gets the second range.
void gameEngine::getJockeyRange(int discipline, int& first, int& last) const {
    first = discipline != 0 ? 121 : 1;
    last = discipline != 0 ? 220 : 120;
}

int gameEngine::countClaimingApprentices() const {
    int n = 0;
    for (int k = 1; k <= gameWorld::lastJockey; ++k)
        if (const gc::jockey* j = jockeyAt(k); j != nullptr && j->claimTaken()) ++n;
    return n;
}

bool gameEngine::isApprenticeClaimOn(int jockeyRef) const {
    const gc::jockey* j = jockeyAt(jockeyRef);
    return j != nullptr && j->claimTaken();
}

// Refuses when the player already has an apprentice or the jockey's claim is not taken, so the
// earlier one must be dismissed first.
bool gameEngine::hireApprentice(int player, int jockeyRef) {
    gc::trainer* t = playerAt(player);
    gc::jockey* j = jockeyAt(jockeyRef);
    if (t == nullptr || j == nullptr || t->apprenticeJockey() != nullptr) return false;
    if (!j->claimTaken()) return false;
    // No trainer may have him as apprentice already.
    for (std::size_t row = 1; row < theWorld.trainers.size(); ++row)
        if (theWorld.trainers[row] != nullptr && theWorld.trainers[row]->apprenticeJockey() == j)
            return false;
    return t->setApprenticeJockey(j);
}

bool gameEngine::fireApprentice(int player) {
    gc::trainer* t = playerAt(player);
    if (t == nullptr || t->apprenticeJockey() == nullptr) return false;
    // Read before the slot is emptied, since afterwards the trainer could no longer name him.
    gc::jockey* j = t->apprenticeJockey();
    t->setApprenticeJockey(nullptr);
    // The master link is cut only if it points to this trainer, so a link to another master
    // survives.
    if (j->pMaster == t) j->setMaster(nullptr);
    return true;
}

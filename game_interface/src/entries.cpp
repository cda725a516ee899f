/*
 * Passes the player's entries, withdrawals, jockey bookings and riding orders to the race
 * programme, after checking the arguments where the programme is not left to do so. Row 1 of the
 * programme is today, and the riding orders and instructions concern that row alone. In the
 * booking calls a returned text is a refusal or an error, and null means there is nothing to
 * report. It also turns a jockey's last ride into a report and takes runners out of today's first
 * race.
 */
#include "game_interface/entries.h"

#include <cstdio>
#include <string>

#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "engine_internal.h"
#include "view_links.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

// Returned for arguments out of range, as against the game's own answers, which come from gameText
// or the programme.
constexpr const char* paramError = "#GENERAL PARAM ERROR";
constexpr const char* playerError = "#playerRef param out of range";
constexpr const char* jockeyError = "#jokRef param error";

bool isPlayer(int player) {
    return player >= 1 && player <= theWorld.playerCount;
}

using engine_internal::horseAt;
using engine_internal::jockeyAt;

// A runner of race (meeting, race) of today's programme, 0 when there is none.
raceDetails* todaysRace(int meeting, int race) {
    return theWorld.programme.getRace(1, meeting, race);
}

// Runners count from 1 up to and including the runner count, so an empty or missing race has none.
bool isTodaysRunner(int meeting, int race, int runner) {
    const raceDetails* r = todaysRace(meeting, race);
    return r != nullptr && runner >= 1 && runner <= r->runners;
}

}  // namespace

bool gameEngine::canEnterHorse(int row, int meeting, int race, int horse) {
    return theWorld.programme.canEnter(row, meeting, race, horse);
}

int gameEngine::getLateEntrySupplement(int row, int meeting, int race) {
    return theWorld.programme.lateEntrySupplement(row, meeting, race);
}

const char* gameEngine::declareHorse(int row, int meeting, int race, int horse, int claim) {
    // The claim is tested before anything else, even a bad row.
    if (claim < 0 || claim > theSeasonTable.handicapWeightRange()) return gameText(3);
    if (row < 1 || row > theWorld.programme.dayCount() || horseAt(horse) == nullptr) return paramError;
    return theWorld.programme.declareHorse(row, meeting, race, horse, claim);
}

bool gameEngine::withdrawHorse(int row, int meeting, int race, int horse) {
    return theWorld.programme.withdrawEntry(row, meeting, race, horse);
}

bool gameEngine::canJockeyRide(int jockey, int row, int meeting, int race) {
    const gc::jockey* j = jockeyAt(jockey);
    return j != nullptr && j->isHomeNational() && j->canRide(row, meeting, race);
}

// Null alone does not mean the jockey agreed, since it is also the answer for one who cannot ride
// in this race. Callers should consult canJockeyRide first.
const char* gameEngine::askJockey(int jockey, int row, int meeting, int race, int horse,
                                  int player) {
    if (!isPlayer(player)) return playerError;
    if (jockeyAt(jockey) == nullptr) return jockeyError;
    // A jockey who could not ride at all is not asked; the screens offer
    // only those canJockeyRide admits.
    if (!canJockeyRide(jockey, row, meeting, race)) return nullptr;
    // The programme knows players by trainer row, which follows the computer trainers: player 1 is
    // the first row after them. The player check above keeps that sum within the table.
    return theWorld.programme.checkJockeyBooking(row, meeting, race, jockey, horse,
                                                 gameWorld::computerTrainers + player);
}

const char* gameEngine::bookRunnerJockey(int row, int meeting, int race, int jockey, int runner,
                                         int player) {
    // A zero here means nothing was chosen and is passed over quietly, before any argument can be
    // reported as wrong.
    if (jockey == 0 || meeting == 0 || race == 0) return nullptr;
    if (!isPlayer(player)) return playerError;
    raceDetails* r = theWorld.programme.getRace(row, meeting, race);
    gc::jockey* j = jockeyAt(jockey);
    if (r == nullptr || j == nullptr || runner < 1 || runner > r->runners) return paramError;
    // Fetched before the booking, which may replace the jockey in this slot.
    gc::jockey* old = r->pJockeyRef[runner];
    // Besides saving work, this keeps the last step from cancelling the booking of the very jockey
    // just asked for.
    if (old == j) return nullptr;
    // The new jockey answers first: a refusal keeps the runner's booking.
    const char* answer = theWorld.programme.bookJockey(row, meeting, race, jockey, runner,
                                                       gameWorld::computerTrainers + player);
    if (answer != nullptr) return answer;
    // Reached only once the new jockey has accepted. Neither an empty slot nor the jockey at index
    // 0 is asked to cancel.
    if (old != nullptr && old != theWorld.jockeys[0]) old->cancelBooking(row, meeting, race);
    return nullptr;
}

// True means the arguments were valid and the release was passed on, not that this jockey was in
// fact booked.
bool gameEngine::unbookJockey(int row, int meeting, int race, int jockey, int runner) {
    if (meeting == 0 || race == 0 || jockey == 0) return false;
    const raceDetails* r = theWorld.programme.getRace(row, meeting, race);
    if (r == nullptr || runner < 1 || runner > r->runners) return false;
    theWorld.programme.releaseJockey(row, meeting, race, jockey, runner);
    return true;
}

bool gameEngine::setRidingOrder(int meeting, int race, int runner, int player, int order) {
    return theWorld.programme.setRunnerTactic(meeting, race, runner, player, order);
}

int gameEngine::getRidingOrder(int meeting, int race, int runner) {
    return theWorld.programme.getRunnerTactic(1, meeting, race, runner);
}

bool gameEngine::setRunnerInstructions(int meeting, int race, int runner, std::uint8_t b1,
                                       std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                                       std::uint8_t b5, std::uint8_t b6, std::uint8_t b7,
                                       std::uint8_t b8, int value) {
    if (!isTodaysRunner(meeting, race, runner)) return false;
    // The cell's stored order: the second argument is its seventh byte.
    coursePreferences cell;
    // b1 keeps slot 0, b3 to b7 move down to slots 1 to 5, and b2 goes to slot 6.
    // getRunnerInstructions undoes this order, so the two must change together.
    const std::uint8_t stored[7] = {b1, b3, b4, b5, b6, b7, b2};
    for (int k = 0; k < 7; ++k) cell.options[k] = stored[k];
    cell.choice = b8;
    cell.value = value;
    theWorld.programme.setCoursePreferences(meeting, race, runner, cell);
    return true;
}

bool gameEngine::getRunnerInstructions(int meeting, int race, int runner, std::uint8_t bytes[8],
                                       int& value) {
    // All eight bytes and the value are written even when the result is false, so callers must go
    // by the result and not by the contents.
    coursePreferences cell;
    const bool any = theWorld.programme.getCoursePreferences(meeting, race, runner, cell);
    bytes[0] = cell.options[0];
    bytes[1] = cell.options[6];
    // Slots 1 to 5 go back up by one: b3, stored in slot 1, returns as bytes[2].
    for (int k = 2; k <= 6; ++k) bytes[k] = cell.options[k - 1];
    bytes[7] = cell.choice;
    value = cell.value;
    return any;
}

int gameEngine::getPlacing(int position, int runners, int raceType) {
    return racingRules::placing(position, runners, raceType);
}

// The texts are emptied and the error cleared first, so a failed call leaves two empty strings and
// an error, and a successful one leaves the error null.
void gameEngine::getJockeyRideReport(int jockey, jockeyRideReport& report) {
    report.heading[0] = '\0';
    report.comment[0] = '\0';
    report.error = nullptr;
    const gc::jockey* j = jockeyAt(jockey);
    if (j == nullptr) {
        report.error = jockeyError;
        return;
    }
    // A jockey with no last ride on record gets a game text here, before lastRideReport is asked
    // to describe one.
    if (j->lastRide.pHorse == nullptr) {
        report.error = gameText(1);
        return;
    }
    std::string heading;
    std::string comment;
    j->lastRideReport(heading, comment);
    // A text longer than its buffer is cut short but still ends in a terminator.
    std::snprintf(report.heading, sizeof report.heading, "%s", heading.c_str());
    std::snprintf(report.comment, sizeof report.comment, "%s", comment.c_str());
}

// Only the count is set to 0. The runner slots keep their contents, but loops and checks that go
// by the count see an empty race.
void gameEngine::emptyFirstRace() {
    if (raceDetails* r = todaysRace(1, 1)) r->runners = 0;
}

bool gameEngine::withdrawFromFirstRace(meetingTable& table, int runner) {
    day* today = theWorld.pToday;
    if (today == nullptr) return false;
    const bool withdrawn = today->withdrawRunner(1, 1, 1, runner);
    // The table is refilled whether or not the runner was withdrawn; only a missing day leaves it
    // untouched.
    refillTodaysTable(table);
    return withdrawn;
}

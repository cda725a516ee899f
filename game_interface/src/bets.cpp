/*
 * Takes the players' bets and answers questions about them, on top of the bookmaker, which keeps
 * the bets. A placing call checks the player, the stake, the race and the money, gathers horses
 * and current prices from the race, hands them to the bookmaker and then refreshes the prices on
 * the caller's card. The query calls check the player number and pass the question on. Some calls
 * take a programme row, where row 1 is today, and others a day number; rowToDay turns the first
 * into the second.
 */
#include "game_interface/bets.h"

#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "view_links.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

constexpr const char* paramError = "#GENERAL PARAM ERROR";
constexpr const char* playerError = "#playerRef param out of range";

bool isPlayer(int player) {
    return player >= 1 && player <= theWorld.playerCount;
}

// Has no range check of its own, so callers must test isPlayer first. Players follow the computer
// trainers in the table: player 1 is row computerTrainers + 1.
gc::trainer* playerTrainer(int player) {
    return theWorld.trainers[static_cast<std::size_t>(gameWorld::computerTrainers + player)];
}

// What a bet of the type costs at the stake: each way and reverse forecasts
// are two bets; a multiple is charged its stake once.
std::int64_t betCost(int type, int stake) {
    // The stake is widened before the multiplication, so an each-way stake of 1,500,000,000 gives
    // 3,000,000,000 instead of overflowing an int.
    return (type == betKind::eachWay || type == betKind::reverseForecast ? 2 : 1) *
           static_cast<std::int64_t>(stake);
}

// Compared in 64 bits: twice a large stake does not fit the trainer's test.
bool canAfford(int player, int type, int stake) {
    // An exact match is enough: with a balance of 100, an each-way stake of 50 costs 100 and
    // passes, while 51 costs 102 and is refused.
    return betCost(type, stake) <= playerTrainer(player)->balance;
}

// Returns 0 for a runner number outside 1..runners or a slot without a horse.
int horseOfRunner(const raceDetails& race, int runner) {
    if (runner < 1 || runner > race.runners || race.pHorseRef[runner] == nullptr) return 0;
    return race.pHorseRef[runner]->id;
}

// Shared by both single-bet calls. placed is cleared first, so an early return reports no bet;
// those returns also leave the card as it was.
const char* placeSingle(int player, int row, int meetingNumber, int raceNumber, raceCardView& card,
                        int runner1, int runner2, int type, int& stake, bool& placed) {
    placed = false;
    if (!isPlayer(player)) return playerError;
    if (stake <= 0) return paramError;
    // The money test covers only the single types; another type goes on to the bookmaker, whose
    // answer is returned.
    if (type >= betKind::win && type <= betKind::reverseForecast) {
        if (!canAfford(player, type, stake)) return gameText(0);
    }
    raceDetails* race = theWorld.programme.getRace(row, meetingNumber, raceNumber);
    if (race == nullptr) return paramError;
    // Only forecasts name a second runner. For other types the second horse and runner keep the
    // request's defaults and cell2 is 0, whatever runner2 holds.
    const bool forecast = type == betKind::forecast || type == betKind::reverseForecast;
    betRequest request;
    request.player = player;
    request.day = racingRules::rowToDay(row);
    request.meeting = meetingNumber;
    request.raceNumber = raceNumber;
    request.horse1 = horseOfRunner(*race, runner1);
    request.runner1 = runner1;
    if (forecast) {
        request.horse2 = horseOfRunner(*race, runner2);
        request.runner2 = runner2;
    }
    request.type = type;
    // The price is taken as it stands before the bet is placed. The range test keeps a bad runner
    // number from indexing outside the price array.
    request.cell1 = runner1 >= 1 && runner1 <= race->runners ? race->price[runner1] : 0;
    request.cell2 = forecast && runner2 >= 1 && runner2 <= race->runners ? race->price[runner2] : 0;
    // Row 1 is today, so a bet on row 2 or later is an advance bet.
    request.advance = row > 1;
    request.race = race;
    const char* answer = theWorld.pBookmaker->placeBet(request, stake, placed);
    // Done after placeBet, whether the bet was taken or refused, so the card shows the prices the
    // race holds afterwards.
    refreshCardPrices(card, *race);
    return answer;
}

}  // namespace

const char* gameEngine::betOnCurrentRace(int player, raceCardView& card, int runner1, int runner2,
                                         int type, int& stake, bool& placed) {
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    return placeSingle(player, 1, m, r, card, runner1, runner2, type, stake, placed);
}

const char* gameEngine::betOnRace(int player, int row, int meeting, int race, raceCardView& card,
                                  int runner, int type, int& stake, bool& placed) {
    placed = false;
    // A bad player number skips this type test on purpose of order: placeSingle then answers with
    // the player error instead of the general one.
    if (isPlayer(player) && type != betKind::win && type != betKind::eachWay) return paramError;
    return placeSingle(player, row, meeting, race, card, runner, 0, type, stake, placed);
}

// Legs are read from index 1. The whole bet is refused at the first bad leg, before the money test
// and before the bookmaker is called.
const char* gameEngine::betMultiple(int player, int meeting, int type, int& stake, bool& placed,
                                    meetingView& view, const int legRaces[7],
                                    const int legRunners[7]) {
    placed = false;
    if (!isPlayer(player)) return playerError;
    if ((type != betKind::winMultiple && type != betKind::eachWayMultiple) || stake <= 0) return paramError;
    day* today = theWorld.pToday;
    struct meeting* venue = today != nullptr ? today->getMeeting(meeting) : nullptr;
    if (venue == nullptr) return paramError;
    int races[betLegSlots] = {};
    int runners[betLegSlots] = {};
    int cells[betLegSlots] = {};
    int legs = 0;
    // The first runner of 0 ends the list: runners 3, 5, 0, 2 in slots 1 to 4 make two legs, and
    // the 2 is ignored. Six legs at most are read.
    while (legs < 6 && legRunners[legs + 1] != 0) {
        // legs is raised first, so it serves as both the count so far and the slot of this leg.
        const int k = ++legs;
        const raceDetails* race = today->getRace(meeting, legRaces[k]);
        if (race == nullptr || legRunners[k] < 1 || legRunners[k] > race->runners) return paramError;
        races[k] = legRaces[k];
        runners[k] = legRunners[k];
        cells[k] = race->price[legRunners[k]];
    }
    if (!canAfford(player, type, stake)) return gameText(0);
    const char* answer = theWorld.pBookmaker->placeMultipleBet(
        player, racingRules::rowToDay(1), meeting, type, stake, placed, races, runners, cells, *venue);
    for (int k = 1; k <= legs; ++k) {
        // The view has no card for a race above maxRaces, so such a leg is skipped. getRace needs
        // no null test here because the loop above already found each leg's race.
        if (races[k] <= meetingView::maxRaces) refreshCardPrices(view.races[races[k]], *today->getRace(meeting, races[k]));
    }
    return answer;
}

int gameEngine::countPlayerSingles(int player, int day, int meeting, int race) {
    if (!isPlayer(player)) return 0;
    return theWorld.pBookmaker->countSingleBets(player, day, meeting, race);
}

const char* gameEngine::getPlayerSingle(int player, int n, int& type, int& stake, int& runner1,
                                        int& horse1, int& runner2, int& horse2,
                                        std::uint8_t& firstByte, std::uint8_t& settled, int day,
                                        int meeting, int race) {
    // Null means there is no such bet. firstByte and settled are written only when one is found;
    // the other outputs go straight to the bookmaker.
    if (!isPlayer(player) || n == 0) return nullptr;
    int advance = 0;
    int done = 0;
    const char* text = theWorld.pBookmaker->getSingleBet(player, n, type, stake, runner1, horse1,
                                                         runner2, horse2, advance, done, day,
                                                         meeting, race);
    if (text == nullptr) return nullptr;
    // The bookmaker reports the advance and settled marks as ints, narrowed here to the caller's
    // bytes.
    firstByte = static_cast<std::uint8_t>(advance);
    settled = static_cast<std::uint8_t>(done);
    return text;
}

int gameEngine::countPlayerMultiples(int player, int meeting, int race) {
    if (!isPlayer(player) || meeting == 0) return 0;
    // Multiples are looked up for today only, while the singles count takes the day from its
    // caller.
    return theWorld.pBookmaker->countMultipleBets(player, racingRules::rowToDay(1), meeting, race);
}

bool gameEngine::getPlayerMultiple(int player, int meeting, int n, int& type, int& stake,
                                   int& legs, int legRaces[7], int legRunners[7],
                                   int legHorses[7], float& returns, int& settled, int race) {
    if (!isPlayer(player) || meeting == 0) return false;
    // The bookmaker takes returns and settled before the three leg arrays, unlike this method's
    // own order.
    return theWorld.pBookmaker->getMultipleBet(player, racingRules::rowToDay(1), meeting, n, type,
                                               stake, legs, returns, settled, legRaces,
                                               legRunners, legHorses, race);
}

bool gameEngine::isInPlayerMultiple(int player, int horse, int day, int meeting, int race) {
    if (!isPlayer(player)) return false;
    return theWorld.pBookmaker->isInOpenMultiple(player, horse, day, meeting, race);
}

int gameEngine::countPlayerOpenBets(int player, int day, int meeting, int race) {
    if (!isPlayer(player)) return 0;
    // The answer is the bookmaker's count of advance bets for that day, meeting and race.
    return theWorld.pBookmaker->countAdvanceBets(player, day, meeting, race);
}

bool gameEngine::getPlayerRaceBet(int player, int meeting, int race, int n, int& stake, int& type,
                                  int& returns) {
    if (!isPlayer(player)) return false;
    return theWorld.pBookmaker->getSingleBetResult(player, racingRules::rowToDay(1), meeting, race,
                                                   n, stake, type, returns);
}

bool gameEngine::getPlayerRaceBetHorses(int player, int row, int meeting, int race, int n,
                                        int& horse1, int& horse2) {
    // Takes a programme row, not a day, so the row is checked against the programme's length
    // before it is converted.
    if (!isPlayer(player) || row < 1 || row > theWorld.programme.dayCount()) return false;
    return theWorld.pBookmaker->getSingleBetHorses(player, n, racingRules::rowToDay(row), meeting,
                                                   race, horse1, horse2);
}

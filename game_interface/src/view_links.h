#pragma once
// Where race control, bets and entries refresh the day's view records after
// changing the programme.

#include <cstdint>

struct meetingTable;
struct raceCardView;
class day;
struct raceDetails;

// The card of race r of meeting m in the table, null when the table has none.
raceCardView* raceCardOfTable(meetingTable* table, int meeting, int race);
// After the bookmaker's repricing: the race's favourite flags, prices, card
// symbols and book percentage.
void refreshRaceCardPrices(meetingTable& table, int meeting, int race);
// The six price fields of every runner from the race's current prices.
void refreshCardPrices(raceCardView& card, const raceDetails& race);
// After a race: every meeting's cursor and placings; a trial's order gives
// every race of the spare meeting the trial's first three.
void copyPlacingsToTable(meetingTable& table, const day* d, const std::int32_t* trialOrder);
void fillTrialTable(meetingTable& table, day& spare);
// Today's day again, after a change of its fields.
void refillTodaysTable(meetingTable& table);

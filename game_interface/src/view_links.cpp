/*
 * Copies race data from the day's programme into the view table: card prices and flags, placings,
 * or a whole day's meetings. The source day is either passed in or taken from theWorld.pToday.
 * Meetings, races and runners count from 1, and a missing day or race leaves the table as it was.
 */
#include "view_links.h"

#include <algorithm>

#include "game_interface/day_views.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_details.h"

// Checks the array bounds, not table->meetingCount, so a non-null card may belong to a slot the
// day does not use.
raceCardView* raceCardOfTable(meetingTable* table, int meeting, int race) {
    if (table == nullptr || meeting < 1 || meeting > meetingTable::maxMeetings) return nullptr;
    if (race < 1 || race > meetingView::maxRaces) return nullptr;
    return &table->meetings[meeting].races[race];
}

void refreshRaceCardPrices(meetingTable& table, int meeting, int race) {
    raceCardView* card = raceCardOfTable(&table, meeting, race);
    const raceDetails* source =
        theWorld.pToday != nullptr ? theWorld.pToday->getRace(meeting, race) : nullptr;
    if (card == nullptr || source == nullptr) return;
    // The clamp keeps i inside the card's arrays; a negative count becomes 0 and skips the loop.
    const int runners = std::clamp(source->runners, 0, maxRunners);
    for (int i = 1; i <= runners; ++i) {
        card->favourite[i] = source->favourite[i];
        card->cardSymbol[i] = source->raceDayTemperament[i];
    }
    card->bookPercentage = source->bookPercentage;
    fillRacePrices(*card, *source);
}

void refreshCardPrices(raceCardView& card, const raceDetails& race) {
    fillRacePrices(card, race);
}

void copyPlacingsToTable(meetingTable& table, const day* d, const std::int32_t* trialOrder) {
    if (d == nullptr) return;
    const int meetings = std::min(d->meetingCount, meetingTable::maxMeetings);
    for (int m = 1; m <= meetings; ++m) {
        const meeting* source = d->getMeeting(m);
        // A skipped meeting keeps its earlier cursor and placings.
        if (source == nullptr) continue;
        meetingView& view = table.meetings[m];
        view.nextRace = source->nextRace;
        const int races = std::min(source->raceCount, meetingView::maxRaces);
        for (int r = 1; r <= races; ++r) {
            for (int k = 0; k < 3; ++k) {
                // trialOrder counts from 1 but source placings from 0: for k = 0, trialOrder[1] or
                // placings[r][0] lands in view place 1.
                const int runner = trialOrder != nullptr ? trialOrder[k + 1] : source->placings[r][k];
                view.placings[r][k + 1] = static_cast<std::uint8_t>(runner);
            }
        }
    }
}

void fillTrialTable(meetingTable& table, day& spare) {
    table.meetingCount = std::min(spare.meetingCount, meetingTable::maxMeetings);
    fillMeetingTable(spare, table, false);
}

void refillTodaysTable(meetingTable& table) {
    const day* today = theWorld.pToday;
    if (today == nullptr) return;
    // The cap keeps meetingCount a valid index into table.meetings.
    table.meetingCount = std::min(today->meetingCount, meetingTable::maxMeetings);
    fillMeetingTable(*today, table, false);
}

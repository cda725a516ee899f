#include "view_links.h"

#include <algorithm>
#include <cstdio>

#include "game_interface/day_views.h"
#include "game_interface/horse_views.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"

void refreshCardPrices(raceCardView& card, const raceDetails& race) {
    const gc::bookmaker* book = theWorld.pBookmaker;
    if (book == nullptr) return;
    const int runners = std::clamp(race.runners, 0, maxRunners);
    for (int i = 1; i <= runners; ++i) {
        card.ladderIndex[i] = race.price[i];
        card.priceValue[i] = book->priceValue(race.price[i]);
        const char* text = book->priceText(race.price[i], race.favourite[i], race.jointFavourites);
        std::snprintf(card.priceText[i], sizeof card.priceText[i], "%s", text != nullptr ? text : "");
    }
}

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
    const int runners = std::clamp(source->runners, 0, maxRunners);
    for (int i = 1; i <= runners; ++i) {
        card->favourite[i] = source->favourite[i];
        card->cardSymbol[i] = source->raceDayTemperament[i];
    }
    card->bookPercentage = source->bookPercentage;
    refreshCardPrices(*card, *source);
}

void copyPlacingsToTable(meetingTable& table, const day* d, const std::int32_t* trialOrder) {
    if (d == nullptr) return;
    const int meetings = std::min(d->meetingCount, meetingTable::maxMeetings);
    for (int m = 1; m <= meetings; ++m) {
        const meeting* source = d->getMeeting(m);
        if (source == nullptr) continue;
        meetingView& view = table.meetings[m];
        view.nextRace = source->nextRace;
        const int races = std::min(source->raceCount, meetingView::maxRaces);
        for (int r = 1; r <= races; ++r) {
            for (int k = 0; k < 3; ++k) {
                const int runner = trialOrder != nullptr ? trialOrder[k + 1] : source->placings[r][k];
                view.placings[r][k + 1] = static_cast<std::uint8_t>(runner);
            }
        }
    }
}

void fillTrialTable(meetingTable& table, day& spare) {
    table.meetingCount = std::min(spare.meetingCount, meetingTable::maxMeetings);
    const raceDetails* race = spare.getRace(1, 1);
    meetingView& view = table.meetings[1];
    if (race == nullptr) return;
    view.courseId = spare.getMeeting(1)->courseId;
    view.going = spare.getMeeting(1)->mainGoing;
    view.raceCount = 1;
    view.nextRace = 1;
    raceCardView& card = view.races[1];
    card.runners = race->runners;
    card.distance = race->distance;
    card.raceType = race->raceType;
    card.layout = race->layout;
    const course* layout = racingRules::getCourse(view.courseId, race->layout);
    card.courseKind = layout != nullptr ? layout->kind() : 0;
    for (int i = 1; i <= std::clamp(race->runners, 0, maxRunners); ++i) {
        card.draw[i] = race->draw[i];
        card.weight[i] = race->weight[i];
        card.ridingTactic[i] = race->tactic[i];
        card.horseId[i] = race->pHorseRef[i] != nullptr ? race->pHorseRef[i]->id : 0;
    }
}

void refillTodaysTable(meetingTable& table) {
    const day* today = theWorld.pToday;
    if (today == nullptr) return;
    table.meetingCount = std::min(today->meetingCount, meetingTable::maxMeetings);
    for (int m = 1; m <= table.meetingCount; ++m) {
        const meeting* source = today->getMeeting(m);
        meetingView& view = table.meetings[m];
        view.courseId = source->courseId;
        view.raceCount = std::min(source->raceCount, meetingView::maxRaces);
        view.nextRace = source->nextRace;
        for (int r = 1; r <= view.raceCount; ++r) {
            const raceDetails* race = today->getRace(m, r);
            raceCardView& card = view.races[r];
            card.runners = race->runners;
            card.distance = race->distance;
            for (int i = 1; i < cardRunnerSlots; ++i) {
                const bool runs = i <= race->runners && race->pHorseRef[i] != nullptr;
                card.horseId[i] = runs ? race->pHorseRef[i]->id : 0;
                card.draw[i] = runs ? race->draw[i] : 0;
            }
        }
    }
}

void recomputeCachedLeaders() {
    for (int d = 0; d < 2; ++d) racingRules::leadingJockey(d, true);
    for (int d = 0; d < 2; ++d) racingRules::leadingTrainer(d, true);
    for (int d = 0; d < 2; ++d) racingRules::leadingApprentice(d, true);
    racingRules::leadingHorse(true);
    racingRules::leadingJumpsHorse(true);
    racingRules::leadingSprinter(true);
    racingRules::leadingStayer(true);
}

void fillLotHorse(horseView& view, int horse) {
    view = horseView{};
    view.reference = horse;
    if (const gc::horse* h = theWorld.horses[static_cast<std::size_t>(horse)]) view.name = h->name();
}

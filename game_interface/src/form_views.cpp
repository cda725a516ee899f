// The form book as flat views: cards, their runners' comments, running
// lines, sectional times and beaten distances; searches and queries.

#include "game_interface/form_views.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "game_interface/text_views.h"
#include "season/form_book.h"
#include "season/name_store.h"
#include "util/text_format.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/form_card.h"
#include "world/form_card_list.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

// Divides the stored sectional deficits into lengths for the running line: 184 units are 2
// lengths, 216 are about 2.35.
constexpr int unitsPerLength = 92;

// Clamps the card's count to 0..maxRunners, because the functions here use it as the upper bound
// of 1-based loops over the runner arrays. A count of -1 gives 0 and those loops do nothing.
int cardRunners(const formCard& card) {
    const int n = card.runnerCount();
    return n < 0 ? 0 : n > maxRunners ? maxRunners : n;
}

// The card's horse in the slot it names, or 0 when the slot now holds
// another horse.
int sameHorseId(const formCard& card, int k) {
    // The card keeps one byte of each serial, so the horse's serial is masked before the
    // comparison: serial 423 is 0x1a7 and matches a stored 167 (0xa7).
    const gc::horse* h = card.pRaceDetails->pHorseRef[k];
    if (h == nullptr) return 0;
    return (h->serial & 0xff) == card.serials[k] ? h->id : 0;
}

// Needs card.pRaceDetails, which is dereferenced without a test; fillFormCardView returns early
// when it is null. The view is reset first, so slots above view.runners keep their defaults, and
// so do the price text and value when the world has no bookmaker.
void fillRaceCardPart(raceCardView& view, const formCard& card) {
    const raceDetails& race = *card.pRaceDetails;
    view = raceCardView{};
    view.runners = cardRunners(card);
    view.raceType = race.raceType;
    view.showcaseNumber = race.showcaseNumber;
    view.entryFee = day::entryFee(race.raceType, race.ageFlags, race.showcaseNumber);
    // conditionFlags packs two arrays end to end: bytes 0 to 3 are the age flags and bytes 4 to 8
    // the sex flags.
    std::memcpy(view.conditionFlags, race.ageFlags, 4);
    std::memcpy(view.conditionFlags + 4, race.sexFlags, 5);
    copyTextBounded(view.drawBiasText, sizeof view.drawBiasText,
                    card.pCourse != nullptr ? card.pCourse->drawBiasText(race.distance) : "");
    view.prize = race.prize;
    view.distance = race.distance;
    view.bookPercentage = race.bookPercentage;
    view.layout = race.layout;
    // Set before the conditions text is built, because the next call reads it back to choose its
    // last argument.
    view.courseKind = card.courseKind();
    buildRaceConditionsText(race, view.conditionsText, view.courseKind != 0);
    const gc::bookmaker* bookie = theWorld.pBookmaker;
    for (int k = 1; k <= view.runners; ++k) {
        view.weight[k] = race.weight[k];
        view.draw[k] = race.draw[k];
        const gc::jockey* j = race.pJockeyRef[k];
        view.jockeyId[k] = j != nullptr ? j->id : 0;
        view.ladderIndex[k] = race.price[k];
        view.favourite[k] = race.favourite[k];
        if (bookie != nullptr) {
            const char* price = bookie->priceText(race.price[k], race.favourite[k], race.jointFavourites);
            copyTextBounded(view.priceText[k], sizeof view.priceText[k], price != nullptr ? price : "");
            view.priceValue[k] = bookie->priceValue(race.price[k]);
        }
        view.allowance[k] = race.shortfall[k];
        // Only a surplus counts: a riding weight of 118 against 115 on the card gives 3, while 112
        // against 115 gives -3 and is stored as 0. A runner without a jockey also gets 0. The
        // clamp comes before the cast, since a negative number would wrap in an unsigned byte.
        const int over = j != nullptr ? j->ridingWeight - race.weight[k] : 0;
        view.overweight[k] = static_cast<std::uint8_t>(over > 0 ? over : 0);
        view.horseId[k] = sameHorseId(card, k);
        view.cardSymbol[k] = race.raceDayTemperament[k];
        view.ridingTactic[k] = race.tactic[k];
    }
}

// Walks the finishing order and gives a finisher its margin to the runner placed directly ahead,
// not to the winner. The text is filed under the runner's number: with finishOrder[1] = 5 and
// finishOrder[2] = 3, the gap between them goes to beaten[3], while beaten[5] stays empty because
// nobody is ahead of the first.
void fillBeatenDistances(formCardView& view, const formCard& card) {
    const int n = cardRunners(card);
    for (int i = 1; i <= n; ++i) view.beaten[i][0] = '\0';
    for (int place = 2; place <= n; ++place) {
        const int runner = card.finishOrder[place];
        const int ahead = card.finishOrder[place - 1];
        // An order entry outside 1..n would index outside the runners, so that place is passed
        // over. Its text stays empty, as it does for a runner that did not finish.
        if (runner < 1 || runner > n || ahead < 1 || ahead > n || card.didNotFinish[runner] != 0)
            continue;
        const int gap = card.finishTotals[ahead] - card.finishTotals[runner];
        bool beyond = false;
        // A negative gap is raised to 0 before the cast, since it would otherwise become a huge
        // unsigned margin.
        const char* text = racingRules::marginToText(static_cast<unsigned int>(gap < 0 ? 0 : gap), place, beyond);
        copyTextBounded(view.beaten[runner], beatenTextLength, text != nullptr ? text : "");
    }
}

}  // namespace

// Writes a position with the lengths behind in brackets for each recorded sectional point, so
// third place 216 units back reads 3(2.3). The buffer must hold formLineLength characters. It is
// emptied before the runner number is tested, so a number out of range yields an empty text.
void buildRunningLineText(char* text, int runner, const formCard& card) {
    text[0] = '\0';
    if (runner < 1 || runner > cardRunners(card)) return;
    std::string line;
    for (int k = 0; k < sectionalPoints; ++k) {
        const int position = card.sectionalPosition[runner][k];
        // A point with position 0 is left out altogether rather than shown as a blank.
        if (position == 0) continue;
        char part[32];
        std::snprintf(part, sizeof part, "%i", position);
        line += part;
        const double lengths = card.sectionalBehind[runner][k] / static_cast<double>(unitsPerLength);
        // Cut to one decimal, not rounded: 2.35 lengths read 2.3.
        const double cut = std::floor(lengths * 10.0) / 10.0;
        // The dash stands for exactly 0 units. A tiny deficit is different: 5 units are 0.05
        // lengths, are cut to 0.0 and read (0). Whole numbers drop the decimal, and so does a cut
        // above 9, so 9.5 reads (9).
        if (card.sectionalBehind[runner][k] == 0) {
            std::snprintf(part, sizeof part, "(-) ");
        } else if (cut == std::floor(cut) || cut > 9) {
            std::snprintf(part, sizeof part, "(%i) ", static_cast<int>(cut));
        } else {
            std::snprintf(part, sizeof part, "(%1.1f) ", cut);
        }
        line += part;
    }
    copyTextBounded(text, formLineLength, line.c_str());
}

// Joins the sections that have a time with two spaces and ends with the final time, even when the
// four sections are 0 and skipped. The buffer must hold formLineLength characters.
void buildSectionalTimesText(char* text, const int sectionTimes[4], int finalTime) {
    std::string line;
    for (int k = 0; k < 4; ++k) {
        if (sectionTimes[k] == 0) continue;
        line += racingRules::shortTimeText(sectionTimes[k], 0);
        line += "  ";
    }
    line += racingRules::shortTimeText(finalTime, 0);
    copyTextBounded(text, formLineLength, line.c_str());
}

// Does the copying for the card getters below. Slots 1 to the runner count are filled. Above it
// the four texts and the finish order are cleared, while fields such as rating and age keep what
// the caller's view held, so read those only up to view.card.runners.
void fillFormCardView(formCardView& view, const formCard& card, const formCardList* horseFormList,
                      bool otherRegion) {
    (void)horseFormList;
    (void)otherRegion;
    if (card.pRaceDetails == nullptr) return;
    const raceDetails& race = *card.pRaceDetails;
    view.courseId = card.pCourse != nullptr ? card.pCourse->id() : 0;
    view.region = card.schedule;
    view.goingText = racingRules::goingText(card.going, true);
    view.going = card.going;
    view.dayOfYear = race.day;
    view.year = race.year;
    view.detailAvailable = card.hasDetailFile;
    view.meetingFlag = race.featureFlag;
    view.winnerTime = card.winnerTimeMs;
    const int n = cardRunners(card);
    // formLineText takes a runner number but no card, so it depends on the form book's current
    // card. For a different card its comments would belong to another race, and they are left
    // empty instead.
    const bool current = theFormBook.currentCard() == &card;
    for (int k = 1; k < formViewSlots; ++k) {
        view.comment[k][0] = '\0';
        view.name[k][0] = '\0';
        view.runningLine[k][0] = '\0';
        view.sectionals[k][0] = '\0';
        view.finishOrder[k] = k <= n ? card.finishOrder[k] : 0;
        if (k > n) continue;
        if (current) {
            std::string line;
            theFormBook.formLineText(line, k);
            copyTextBounded(view.comment[k], formCommentLength, line.c_str());
        }
        view.rating[k] = card.ratings[k];
        const char* stored = theNameStore.name(card.nameRefs[k]);
        copyTextBounded(view.name[k], formNameLength, stored != nullptr ? stored : "");
        view.age[k] = card.ages[k];
        view.nationality[k] = card.nationalities[k];
        view.sex[k] = card.sexes[k];
        view.trainerRow[k] = card.trainerIds[k];
        view.serial[k] = card.serials[k];
        view.resultBytes[k][0] = card.colourings[k];
        view.resultBytes[k][1] = card.didNotFinish[k];
        view.resultBytes[k][2] = card.equipment[k];
        // A runner that did not finish keeps the empty sectional and running-line texts set above.
        if (card.didNotFinish[k] != 0) continue;
        // The stored times are scaled by 100 for the text helper, so a stored 125 is passed on as
        // 12500. Entries 0 to 3 are the sections and entry 4 is the final time.
        const int times[4] = {card.sectionalTime[k][0] * 100, card.sectionalTime[k][1] * 100,
                              card.sectionalTime[k][2] * 100, card.sectionalTime[k][3] * 100};
        buildSectionalTimesText(view.sectionals[k], times, card.sectionalTime[k][4] * 100);
        buildRunningLineText(view.runningLine[k], k, card);
    }
    racingRules::sectionalPoints(race.distance, view.callPoints, true);
    fillBeatenDistances(view, card);
    fillRaceCardPart(view.card, card);
}

// Maps a trainer's name to an id by way of the horses. It looks through slots 1 to slots - 1, or
// to gameWorld::lastHorse if that is lower, and takes the first horse whose trainer's name
// matches, ignoring case. A trainer with no horse in that range is not found. With no match, or a
// null or empty name, the caller's trainerRow comes back unchanged.
int findImportTrainer(const char* trainerName, int slots, int trainerRow) {
    if (trainerName != nullptr && trainerName[0] != '\0') {
        for (int s = 1; s < slots && s <= gameWorld::lastHorse; ++s) {
            const gc::horse* h = theWorld.horses[static_cast<std::size_t>(s)];
            if (h == nullptr || h->pTrainer == nullptr) continue;
            if (strcasecmp(h->pTrainer->name(), trainerName) == 0) return h->pTrainer->id;
        }
    }
    return trainerRow;
}

// The card is selected in the form book before the fill, because fillFormCardView supplies runner
// comments just for the card that is current at that moment. When the book returns no card, the
// view is untouched.
const formCard* gameEngine::getFoundCardView(int n, formCardView& view) {
    const formCard* card = theFormBook.selectSearchResult(n);
    if (card == nullptr) return nullptr;
    fillFormCardView(view, *card, nullptr, false);
    return card;
}

int gameEngine::getFoundCardNumber(int n) const {
    return theFormBook.searchResult(n);
}

bool gameEngine::getCardView(int n, formCardView& view) {
    const formCard* card = theFormBook.selectCard(n);
    if (card == nullptr) return false;
    fillFormCardView(view, *card, nullptr, false);
    return true;
}

bool gameEngine::getNewestCardView(formCardView& view) {
    const formCard* card = theFormBook.selectNewestCard();
    if (card == nullptr) return false;
    fillFormCardView(view, *card, nullptr, false);
    return true;
}

bool gameEngine::getShowcaseCardView(formCardView& view, int showcaseNumber, int yearIndex) {
    bool exists = false;
    const formCard* card = theFormBook.findShowcaseCard(yearIndex, showcaseNumber, exists);
    if (card == nullptr) return false;
    fillFormCardView(view, *card, nullptr, true);
    // Replaces the value fillFormCardView took from card.hasDetailFile, so it must come after the
    // fill.
    view.detailAvailable = exists ? 1 : 0;
    return true;
}

bool gameEngine::getCardAgoView(formCardView& view, int n) {
    bool exists = false;
    const formCard* card = theFormBook.showcaseCardAt(n, exists);
    if (card == nullptr) return false;
    fillFormCardView(view, *card, nullptr, true);
    view.detailAvailable = exists ? 1 : 0;
    return true;
}

bool gameEngine::getShowcaseRunningView(formCardView& view, int showcaseNumber, int n) {
    bool exists = false;
    const formCard* card = theFormBook.nthLatestShowcaseCard(showcaseNumber, n, exists);
    if (card == nullptr) return false;
    fillFormCardView(view, *card, nullptr, true);
    view.detailAvailable = 1;
    return true;
}

// Takes the card from the horse's own form list, not from a form book search. The title buffer
// must have room for 100 characters. On false, neither the view nor the title has been written.
bool gameEngine::getHorseFormView(int horse, int n, formCardView& view, char* title, int kind) {
    const gc::horse* h = engine_internal::horseAt(horse);
    if (h == nullptr || h->pFormCards == nullptr || title == nullptr) return false;
    std::string heading;
    const formCard* card = h->pFormCards->card(n, heading, kind);
    if (card == nullptr) return false;
    copyTextBounded(title, 100, heading.c_str());
    fillFormCardView(view, *card, h->pFormCards.get(), true);
    return true;
}

int gameEngine::findFormCards(const char* name, const char* name2, int raceFilter,
                              int positionFilter, int distance, bool prefix, int serialKey,
                              int discipline) {
    // "*" asks how many cards there are, leaving the last search as it was.
    if (name != nullptr && name[0] == '*') return theFormBook.cardCount();
    // Null names are passed on as empty strings, so the form book is not handed a null pointer.
    return theFormBook.searchFormBook(name != nullptr ? name : "", name2 != nullptr ? name2 : "",
                                      raceFilter, positionFilter, distance, prefix, serialKey,
                                      discipline);
}

// The buffer needs formCommentLength characters and is emptied first, so it holds a valid string
// even on false. Besides a runner, a current card is required, because formLineText is not told
// which card to read.
bool gameEngine::getCardRunnerComment(int found, int horse, char* text) {
    text[0] = '\0';
    const int runner = theFormBook.runnerByHorseRef(found, horse);
    if (runner == 0 || theFormBook.currentCard() == nullptr) return false;
    std::string line;
    theFormBook.formLineText(line, runner);
    copyTextBounded(text, formCommentLength, line.c_str());
    return true;
}

// Follows the same steps as getCardRunnerComment, with the runner found by name. The text is
// emptied before the name is tested for null.
bool gameEngine::getCardRunnerCommentByName(int found, const char* name, char* text) {
    text[0] = '\0';
    if (name == nullptr) return false;
    const int runner = theFormBook.runnerByName(found, name);
    if (runner == 0 || theFormBook.currentCard() == nullptr) return false;
    std::string line;
    theFormBook.formLineText(line, runner);
    copyTextBounded(text, formCommentLength, line.c_str());
    return true;
}

int gameEngine::getFormCardCount() {
    return theFormBook.cardCount();
}

int gameEngine::countTodaysCards() {
    return theFormBook.countTodaysCards();
}

int gameEngine::getFormBookCursor() {
    return theFormBook.historyCursor();
}

const char* gameEngine::getFormBookStartText() {
    int dayOfYear = 0;
    const int year = theFormBook.oldestDate(dayOfYear);
    // A day still at 0 after the call means there is no oldest date to show, and the caller gets
    // null instead of a text.
    if (dayOfYear == 0) return nullptr;
    return getDateText(dayOfYear, year);
}

bool gameEngine::loadCardDetail() {
    return theFormBook.loadCurrentDetail();
}

// Both outputs are cleared first. The result depends on n alone, so a nonzero count with n at 0
// still gives false.
bool gameEngine::getRaceHistoryRecord(int who, int showcaseNumber, int& count, int& n) {
    count = 0;
    n = 0;
    theFormBook.raceHistoryRecord(who, showcaseNumber, count, n);
    return n != 0;
}

// Returns a static buffer that the next call overwrites, so copy the text to keep it. The
// percentage is cut, not rounded: 2 wins in 3 runnings read 2/3 (66%). With no runnings the
// division is skipped and the percentage is 0.
const char* gameEngine::getRaceHistorySummary(int showcaseNumber, int& count) {
    static char text[64];
    int runnings = 0;
    int favouriteWins = 0;
    theFormBook.countFavouriteWins(showcaseNumber, runnings, favouriteWins);
    count = runnings;
    const int percent = runnings != 0 ? favouriteWins * 100 / runnings : 0;
    std::snprintf(text, sizeof text, "%i/%i (%i%%)", favouriteWins, runnings, percent);
    return text;
}

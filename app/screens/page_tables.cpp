/*
 * Draws a race card and a list of feature wins as tables, and turns a click in either into the
 * next screen and its parameters. Each link function looks its data up again from the same choice
 * and the clicked row, so the row layout used in drawing has to match the one used in reading. The
 * race card lookups share one static meeting table that loadRace refills. Ranking and rating texts
 * are built here too, with formats from the GUI texts checked against their arguments before use.
 */
#include "page_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/format_checks.h"
#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "screens/form_card_viewer.h"
#include "screens/race_day_screen.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace pages {

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00;
constexpr std::uint32_t ownColour = 0xFFFC0FB9, otherPlayerColour = 0xFFFF23D2;
// The league size printed after a jockey's position; for trainers the size is asked of the game
// instead.
constexpr int jockeyLeagueSize = 220;

// The conversion at format[i] ('%' there): its end, and its kind 'i', 's',
// '%' or 0 for one this formatter does not take.
std::size_t conversionEnd(const char* format, std::size_t i, char& kind) {
    // Skips flags and width, then reads one letter. For "%3i" at 0 it stops at index 2, sets kind
    // to 'i' and returns 3. If the text ends inside the conversion, the index of its terminator is
    // returned, so the caller's loop ends there.
    std::size_t j = i + 1;
    while (format[j] != '\0' && std::strchr("-+ #0123456789", format[j]) != nullptr) ++j;
    const char c = format[j];
    kind = c == 'i' || c == 'd' ? 'i' : c == 's' ? 's' : c == '%' ? '%' : 0;
    return c == '\0' ? j : j + 1;
}

// Handles one conversion at a time, because the arguments come as a list built at run time. It
// takes the next argument without checking that one is left, so kinds and number must match the
// format; formatNumberedText tests the GUI text for that first.
void formatWith(char* out, std::size_t size, const char* format,
                std::initializer_list<textArgument> args) {
    std::string text;
    auto arg = args.begin();
    char piece[400];
    for (std::size_t i = 0; format[i] != '\0';) {
        if (format[i] != '%') {
            text += format[i++];
            continue;
        }
        char kind = 0;
        const std::size_t end = conversionEnd(format, i, kind);
        if (kind == '%') {
            text += '%';
        } else {
            // The flags and width as written; the number at 64 bits.
            std::string conversion(format + i, end - 1 - i);
            // The conversion was copied without its letter, so "%3i" arrives as "%3" and becomes
            // "%3lld", whatever integer letter the text used.
            if (kind == 'i') {
                conversion += "lld";
                std::snprintf(piece, sizeof piece, conversion.c_str(), arg->number);
            } else {
                conversion += 's';
                std::snprintf(piece, sizeof piece, conversion.c_str(), textOr(arg->text));
            }
            text += piece;
            ++arg;
        }
        i = end;
    }
    copyTextBounded(out, size, text.c_str());
}

// Holds the table of the race last looked up. Pointers handed out by loadRace point into it and
// describe another race after the next successful lookup.
static meetingTable raceDay;

// Returns null for an invalid choice, a table that cannot be loaded, or a meeting or race beyond
// the counts. The meeting pointer is optional and is written only on success.
const raceCardView* loadRace(const chosenRace& race, const meetingView** meeting) {
    if (!race.valid() || !game().getMeetingTable(race.row, raceDay)) return nullptr;
    if (race.meeting > std::min(raceDay.meetingCount, meetingTable::maxMeetings)) return nullptr;
    const meetingView& m = raceDay.meetings[race.meeting];
    if (race.race > std::min(m.raceCount, meetingView::maxRaces)) return nullptr;
    if (meeting != nullptr) *meeting = &m;
    return &m.races[race.race];
}

// Row 1 is the race's heading, so row 2 is runner 1. The heading and rows past the last runner
// give 0.
int runnerOfRow(const raceCardView& card, std::int32_t rowKey) {
    const int runner = rowKey - 1;
    return runner >= 1 && runner <= std::min(card.runners, cardRunnerSlots - 1) ? runner : 0;
}

// header is a GUI text number. A link column is drawn in yellow to show that its cells can be
// clicked.
struct cardColumn {
    std::int32_t header, width;
    bool link;
};

}  // namespace

void formatNumberedText(char* out, std::size_t size, int guiText, const char* fallback,
                        std::initializer_list<textArgument> args) {
    const char* format = locText(guiText);
    std::string kinds;
    for (const textArgument& a : args) kinds += a.isText ? 's' : 'i';
    // A GUI text whose conversions differ from the arguments is replaced by the fallback. The
    // trainer ranking, for example, needs the kinds "iisiii".
    formatWith(out, size, formatTakes(format, kinds.c_str()) ? format : fallback, args);
}

void ratingPairText(char* out, std::size_t size, const horseView& horse, int d) {
    // The first number is copied into out before the second is asked for, and the rest is appended
    // with the room that remains.
    formatTextBounded(out, size, "%s/", game().getNonZeroNumberText(horse.valuePair[d]));
    const std::size_t used = std::strlen(out);
    formatTextBounded(out + used, size - used, "%s", game().getNumberText(horse.officialRating[d]));
}

void trainerRankingText(char* out, std::size_t size, int trainerRow, int discipline) {
    gameEngine& g = game();
    formatNumberedText(
        out, size, 501, "%i/%i  %s%i  %i/%i",
        {num(g.getTrainerPosition(discipline, trainerRow)), num(g.getTrainerTableSize(discipline)),
         str(g.getCurrencyText()), num(g.getTrainerLeagueKey1(trainerRow)),
         num(g.getTrainerLeagueKey2(trainerRow)), num(g.getTrainerLeagueKey3(trainerRow))});
}

void jockeyRankingText(char* out, std::size_t size, int jockeyRef, int discipline) {
    gameEngine& g = game();
    formatNumberedText(
        out, size, 509, "%i/%i  %i/%i",
        {num(g.getJockeyPosition(discipline, jockeyRef)), num(jockeyLeagueSize),
         num(g.getJockeyLeagueKey1(jockeyRef)), num(g.getJockeyLeagueKey2(jockeyRef))});
}

// Returns false before creating a table when the race cannot be found. Otherwise row 1 is the
// heading and runner k stands in row k + 1, the layout that runnerOfRow undoes.
bool drawRaceCardTable(const chosenRace& race, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t visibleRows, bool withPrice, int ownJockey) {
    const meetingView* meeting = nullptr;
    const raceCardView* found = loadRace(race, &meeting);
    if (found == nullptr) return false;
    const raceCardView& card = *found;
    courseView course;
    game().getCourseView(course, meeting->courseId, card.layout, 0, false);
    const int discipline = course.kind != 0 ? 1 : 0;
    // A price is shown only for a card with a showcase number. Otherwise column 8 still exists if
    // withPrice is set, but with no width and no heading.
    const bool price = withPrice && card.showcaseNumber != 0;
    const int runners = std::clamp(card.runners, 0, cardRunnerSlots - 1);
    // The name and jockey columns take what the page's width leaves.
    const std::int32_t spare = width - 512;
    // The base widths add up to 512. A width of 712 leaves 200, so name and jockey become 250 and
    // 187; with a price each gives up 25 for its 50. Subtracting spare / 2 in the jockey column
    // keeps the odd pixel of an uneven rest.
    const cardColumn columns[8] = {
        {163, 50, true},
        {165, 150 + spare / 2 - (price ? 25 : 0), true},
        {166, 100, true},
        {168, 30, false},
        {169, 40, false},
        {177, 55, false},
        {171, 87 + spare - spare / 2 - (price ? 25 : 0), true},
        {189, price ? 50 : 0, false},
    };
    const int columnCount = withPrice ? 8 : 7;
    gui().addTable(cardTable, true, 1, x, y, width, visibleRows, runners + 1, columnCount, 14,
                   false, 0);
    char text[300];
    formatTextBounded(text, sizeof text, "%s %s", locText(131), locText(132));
    gui().drawTableCaption(text, false);
    for (int c = 1; c <= columnCount; ++c) {
        const cardColumn& col = columns[c - 1];
        gui().setColumn(c, col.width, col.link ? yellow : white, col.link, false, 0, 0, !(c == 1));
        gui().setCellText(0, c, col.width == 0 ? "" : locText(col.header));
    }
    const char* title = game().getRaceTitle(card, discipline == 1, "");
    formatTextBounded(text, sizeof text, "%s %s  %s",
                      textOr(game().getRaceTime(race.meeting, race.race)), textOr(course.name),
                      joinedTexts(title, ", ", game().getRaceSexText(card)).c_str());
    gui().setCellText(1, 1, text);
    horseView horse;
    trainerView trainer;
    jockeyView jockey;
    for (int k = 1; k <= runners; ++k) {
        const int row = k + 1;
        // A runner that cannot be fetched leaves its row empty, so the later rows still match
        // their runner numbers.
        if (!game().getHorseView(horse, card.horseId[k], nullptr, true)) continue;
        gui().setCellText(row, 1, textOr(horse.formFigures[discipline]));
        gui().setCellText(row, 2, textOr(horse.name));
        if (card.badgeCode[k] > 0) gui().setCellImage(329 + card.badgeCode[k], row, 2, 0);
        markLeadingHorse(row, 2, true, horse, false);
        // The country icon appears only for a horse from elsewhere than the course's country.
        if (horse.nationality != course.country)
            setRegionCellIcon(row, 2, horse.nationality, false);
        const int owner = game().findPlayerByTrainerRef(horse.trainerRef);
        if (owner != 0)
            gui().setRowColour(
                row, 2, owner == gameSetupBlock.viewedPlayer ? ownColour : otherPlayerColour);
        if (game().getTrainerView(trainer, horse.trainerRef)) {
            gui().setCellText(row, 3, textOr(trainer.name));
            markLeadingTrainer(row, 3, trainer);
        }
        gui().setCellNumber(row, 4, horse.age);
        // The weight shown is what is left after the allowance: 130 with an allowance of 5 is
        // passed on as 125.
        const int carried = card.weight[k] - card.allowance[k];
        gui().setCellText(row, 5, game().getWeightText(carried, true));
        ratingPairText(text, sizeof text, horse, discipline);
        gui().setCellText(row, 6, text);
        if (game().isTopRatedRunner(card, k, discipline)) gui().setCellImage(235, row, 6, 0);
        if (game().getJockeyView(jockey, card.jockeyId[k])) {
            gui().setCellText(row, 7, formatNameWeight(jockey, 0));
            markLeadingJockey(row, 7, jockey);
            // Highlights the jockey the caller named; 0 turns this off.
            if (ownJockey != 0 && jockey.reference == ownJockey)
                gui().setRowColour(row, 7, ownColour);
        }
        if (price) gui().setCellText(row, 8, card.priceText[k]);
    }
    gui().finishTable(cardTable);
    return true;
}

// Returns 0 when the click leads nowhere. The column numbers are those of drawRaceCardTable, and
// the parameters are set only once a target is certain.
std::int32_t raceCardLink(const chosenRace& race, std::int32_t rowKey, std::int32_t column,
                          int excludedTrainer, int excludedJockey) {
    const raceCardView* card = loadRace(race, nullptr);
    if (card == nullptr) return 0;
    const int runner = runnerOfRow(*card, rowKey);
    if (runner == 0) return 0;
    const int horse = card->horseId[runner];
    screenParams& p = gameSetupBlock.params;
    switch (column) {
        case 1:
            p.horseQuery = textOr(game().getHorseName(horse));
            p.queryFlag = 0;
            p.personId = 0;
            setListModeByView();
            return screenFormCard;
        case 2:
            p.horseId = horse;
            return screenHorseData;
        case 3: {
            const int trainer = game().getHorseTrainer(horse);
            // A horse without a trainer gives no link, nor does the trainer the caller excluded.
            // The jockey column below follows the same rule.
            if (trainer == 0 || trainer == excludedTrainer) return 0;
            p.personId = trainer;
            return screenStablePage;
        }
        case 7: {
            const int jockey = card->jockeyId[runner];
            if (jockey == 0 || jockey == excludedJockey) return 0;
            p.personId = jockey;
            return screenJockeyPage;
        }
        default:
            return 0;
    }
}

void drawFeatureWinsTable(bool ofJockey, int who, int count, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t raceWidth, std::int32_t visibleRows) {
    if (count <= 0) return;
    gui().addTable(featureTable, true, 1, x, y, width, visibleRows, count, 6, 14, false, 0);
    gui().drawTableCaption(locText(203), false);
    // The date takes a little from the horse and going columns, so that it shows whole.
    const cardColumn columns[6] = {{267, 105, false}, {198, 120, true}, {271, raceWidth, true},
                                   {397, 135, false}, {399, 100, true}, {189, 60, false}};
    for (int c = 1; c <= 6; ++c) {
        gui().setColumn(c, columns[c - 1].width, columns[c - 1].link ? yellow : white,
                        columns[c - 1].link, false, 0, 0, true);
        gui().setCellText(0, c, locText(columns[c - 1].header));
    }
    honourView honour;
    courseView course;
    char text[300];
    for (int n = 1; n <= count; ++n) {
        // Wins are numbered from 1 and win n goes in row n, even after one that could not be
        // fetched. featureWinLink can therefore pass the clicked row straight back as the number.
        const bool got = ofJockey ? game().getJockeyHonour(who, n, honour)
                                  : game().getTrainerHonour(who, n, honour);
        if (!got) continue;
        gui().setCellText(n, 1, honour.dateText);
        gui().setCellText(n, 2, textOr(honour.text));
        formatTextBounded(text, sizeof text, "%s %s",
                          textOr(game().getDistanceText(honour.distance)), honour.title);
        gui().setCellText(n, 3, text);
        formatTextBounded(text, sizeof text, "%s, %i ran.", textOr(honour.goingTexts[0]),
                          honour.runners);
        gui().setCellText(n, 4, text);
        if (game().getCourseView(course, honour.courseId, honour.layout, 0, false))
            gui().setCellText(n, 5, textOr(course.name));
        formatTextBounded(text, sizeof text, "%s%lli", game().getCurrencyText(),
                          static_cast<long long>(honour.prize));
        gui().setCellText(n, 6, text);
    }
    gui().finishTable(featureTable);
}

std::int32_t featureWinLink(bool ofJockey, int who, std::int32_t rowKey, std::int32_t column) {
    honourView honour;
    const bool got = ofJockey ? game().getJockeyHonour(who, rowKey, honour)
                              : game().getTrainerHonour(who, rowKey, honour);
    if (!got) return 0;
    screenParams& p = gameSetupBlock.params;
    switch (column) {
        case 2:
            // The win keeps a second value beside the horse's reference, and the two are compared
            // first. If they no longer mean the same horse, a message appears and no other horse's
            // page is opened.
            if (!game().isSameHorse(honour.lastInts[0], honour.lastInts[1])) {
                gui().showTimedMessage(locText(500), 5, 0, 0);
                return 0;
            }
            p.horseId = honour.lastInts[0];
            return screenHorseData;
        case 3: {
            // The card is loaded straight into viewerCard() before the parameters change, so a
            // failed load leaves them as they were. Clearing the horse and person afterwards keeps
            // an earlier query from going along to the form card.
            if (!game().getShowcaseCardView(viewerCard(), honour.raceNumber, honour.season))
                return 0;
            p.cardNumber = 0;
            p.cardLoaded = 1;
            p.horseQuery.clear();
            p.horseId = 0;
            p.personId = 0;
            return screenFormCard;
        }
        case 5:
            p.courseId = honour.courseId;
            return screenRacecourses;
        default:
            return 0;
    }
}

}  // namespace pages

// The office's panels: the player's stable, today's meetings with the
// selected course's details and track, and the race card.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "app/day_flow.h"
#include "app/horse_details.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_chrome.h"
#include "screens/screen_access.h"

namespace {

gameSetup& setup() {
    return gameSetupBlock;
}
// Marks the viewed player's horses on the race card, and in the stable table the next entry of a
// horse that runs today.
constexpr std::uint32_t ownHorseColour = 0xFFFC0FB9;
constexpr std::uint32_t otherPlayerColour = 0xFFFF23D2;
constexpr int meetingBulletWidth = 16;  // picture 4

// For an empty or all-blank text the search returns npos, and npos + 1 wraps to 0, so everything
// is erased. Leading blanks stay.
std::string withoutTrailingBlanks(const char* text) {
    std::string s = textOr(text);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The result may point to one static buffer that the next call overwrites, so use it before
// calling again. Zero and negative values give a dash.
const char* figureText(int value) {
    static char text[16];
    if (value <= 0) return "-";
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// "wins/runs  prize" of the season or the whole career in discipline.
void recordText(char* out, std::size_t size, const horseView& horse, int discipline, bool career) {
    const int d = discipline == 1 ? 1 : 0;
    // Season figures sit at 0 and 1, career figures at 2 and 3, with the second of each pair for
    // discipline 1. The runs lie four further on: a career in discipline 1 reads wins at 3, runs
    // at 7 and the prize at 3 of counterPairsAB.
    const int at = career ? 2 + d : d;
    std::snprintf(out, size, "%i/%i  %s%i", horse.counterPairsCF[at], horse.counterPairsCF[4 + at],
                  game().getCurrencyText(), horse.counterPairsAB[at]);
}

// Column 1 of the race card holds each race's heading, which runs on
// across the row.
void columns(const int* widths, const int* headers, const int* tips, int count,
             bool firstRunsOn = false) {
    for (int c = 1; c <= count; ++c) {
        // Table columns count from 1 and the arrays from 0. The last argument is false just for a
        // first column whose text may run on across its neighbours.
        gui().setColumn(c, widths[c - 1], 0, true, true, tips[c - 1], 0, !(firstRunsOn && c == 1));
        gui().setCellText(0, c, locText(headers[c - 1]));
    }
}

bool ownedByPlayer(int horse, int player) {
    return game().isPlayerTrainerRef(game().getHorseTrainer(horse), player);
}

// Returns the first player whose trainer has the horse, or 0 when it belongs to none of them;
// callers use 0 to leave the name uncoloured.
int ownerPlayer(int horse) {
    const int count = std::clamp(setup().playerCount, 1, 6);
    for (int p = 1; p <= count; ++p)
        if (ownedByPlayer(horse, p)) return p;
    return 0;
}

// A horse's form figures, note marker and name with its bracketed rating,
// in three cells from column first.
void horseCells(int row, int first, const horseView& horse, int ref, int discipline) {
    gui().setCellText(row, first,
                      horse.formFigures[discipline] ? horse.formFigures[discipline] : "");
    if (gui().noteText(ref, setup().viewedPlayer)) gui().setCellImage(1000, row, first + 1, 0);
    char text[200];
    std::snprintf(text, sizeof text, "%s (%s)", horse.name ? horse.name : "",
                  figureText(horse.officialRating[discipline]));
    gui().setCellText(row, first + 2, text);
}

}  // namespace

void drawStableTable() {
    // Simple training drops the last three columns, which show the training settings. The arrays
    // below keep all 13 entries and the first ten are used.
    const int columnCount = setup().simpleTraining ? 10 : 13;
    static const int widths[13] = {60, 6, 177, 40, 90, 115, 50, 255, 17, 32, 20, 20, 30};
    static const int headers[13] = {163, 1, 181, 168, 173, 174, 177, 185, 201, 1, 654, 1, 1};
    static const int tips[13] = {75, 0, 76, 79, 80, 80, 65, 82, 34, 0, 229, 230, 231};
    const trainerView& player = sharedTrainerView;
    const int count = std::clamp(player.horseCount, 0, trainerView::horseSlots - 1);
    const int discipline = setup().viewDiscipline == 1 ? 1 : 0;
    gui().bindCanvas();
    gui().addTable(1, true, 1, 101, 108, 918, 14, count, columnCount, 15, false, 0);
    gui().drawTableCaption(locText(187), false);
    columns(widths, headers, tips, columnCount);
    char text[200];
    for (int row = 1; row <= count; ++row) {
        const int ref = player.horses[row];
        horseView horse;
        // Skipping leaves the row blank but keeps row and stable slot equal, which the click
        // handling depends on.
        if (!game().getHorseView(horse, ref, nullptr, true)) continue;
        horseCells(row, 1, horse, ref, discipline);
        if (game().isHorseInAuction(ref)) gui().setCellImage(352, row, 3, 0);
        std::snprintf(text, sizeof text, "%i", horse.age);
        gui().setCellText(row, 4, text);
        // Sexes 1 to 5 map to pictures 340 to 344; any other value gets no picture.
        if (horse.sex >= 1 && horse.sex <= 5) gui().setCellImage(339 + horse.sex, row, 4, 0);
        recordText(text, sizeof text, horse, discipline, false);
        gui().setCellText(row, 5, text);
        recordText(text, sizeof text, horse, discipline, true);
        gui().setCellText(row, 6, text);
        horseRatingsText(horse, discipline, text, sizeof text);
        gui().setCellText(row, 7, text);
        if (horse.entryCount > 0) {
            // The call fills text and also reports whether that entry is for today, which decides
            // the colour.
            const bool today = horseNextEntryText(horse, discipline, text, sizeof text);
            gui().setCellText(row, 8, text);
            if (today) gui().setRowColour(row, 8, ownHorseColour);
        }
        // An injured horse shows picture 100 and the days left in column 10. A fit one shows its
        // readiness, 0 to 5, as pictures 102 to 107 and leaves column 10 empty.
        if (horse.injuryDays > 0) {
            gui().setCellImage(100, row, 9, 0);
            std::snprintf(text, sizeof text, "%i", horse.injuryDays);
            gui().setCellText(row, 10, text);
        } else {
            gui().setCellImage(102 + std::clamp<int>(horse.readiness, 0, 5), row, 9, 0);
        }
        if (columnCount == 13) {
            gui().setCellImage(49 + game().getHorseTrainingLevel(ref), row, 11, 0);
            gui().setCellImage(59 + game().getHorseTrainingEmphasis(ref), row, 12, 0);
            gui().setCellImage(65 + game().getHorseSpecialTraining(ref), row, 13, 0);
        }
    }
    gui().finishTable(1);
    // Comes after finishTable, when the rows are complete; the saved state is the one
    // updateOfficeScreen stored for this player.
    gui().restoreTableSort(setup().stableSort[std::clamp(setup().viewedPlayer, 1, 6) - 1]);
}

void drawTodaysMeetings() {
    const bool betting = setup().bettingGame != 0;
    // A betting game has no stable table, so this panel and the race card below both move up by
    // 250 pixels.
    const int y = betting ? 75 : 325;
    if (!betting) drawStableTable();
    gui().stampImage(".\\gfx\\misc\\tod_meets.png", 100, 99, y, 1.0f);
    // The race card's rows let the canvas show through: the picture's foot,
    // under the card, would cross them as a stray box.
    const int cardTop = betting ? 240 : 490;
    gui().restoreBackdrop(99, cardTop - 20, 830, 120);
    gui().bindCanvas();
    gui().selectStyle(2);
    gui().printAt(locText(70), 103, y + 2);
    const int meetings = std::clamp(todayMeetings.meetingCount, 0, meetingTable::maxMeetings);
    // Without meetings an empty table 2 is still created, so that the scroll calls in
    // buildOfficeScreen and updateOfficeScreen have a table to refer to.
    if (meetings == 0) {
        selectedMeeting = 0;
        gui().addTable(2, true, 1, 96, y, 883, 12, 0, 1, 15, false, 0);
        gui().finishTable(2);
        return;
    }
    selectedMeeting = std::clamp(selectedMeeting, 1, meetings);
    courseView course;
    for (int i = 1; i <= meetings; ++i) {
        // Just the selected meeting can show its second layout; the others are listed under their
        // main one.
        game().getCourseView(course, todayMeetings.meetings[i].courseId,
                             i == selectedMeeting && courseVariantShown ? 1 : 0, 0, false);
        // Bullet i selects a meeting and bullet 9 + i, below, opens its betting slip. With a
        // single meeting there is nothing to select, so the first gets state 0 while the second
        // stays.
        gui().addBullet(4, i, 2, 255, 103, y + 32 * i, meetings == 1 ? 0 : 4, false,
                        course.name ? course.name : "", 0, 0, 84, 0, 0, 0);
        gui().addBullet(10, 9 + i, 2, 255, 259, y + 32 * i - 4, 4, false, nullptr, 0, 0, 37, 0, 0,
                        0);
        // The hidden bullet takes its label with it; the course is still named
        // where the label stands.
        if (meetings == 1) {
            gui().bindCanvas();
            gui().selectStyle(2);
            gui().printAt(textOr(course.name), 103 + meetingBulletWidth + 4, y + 32 * i - 2);
        }
    }
    const meetingView& meeting = todayMeetings.meetings[selectedMeeting];
    // The loop left course holding the last meeting's course, so the selected one is fetched again
    // before the details are written.
    game().getCourseView(course, meeting.courseId, courseVariantShown ? 1 : 0, 0, false);
    // Bullet 50 switches layouts and is offered only where a linked layout exists and the course
    // is of kind 0. Its label and tip change with the layout now shown.
    if (course.linkedLayout && course.kind == 0)
        gui().addBullet(4, 50, 2, 255, 100, y + 102, 4, false,
                        locText(courseVariantShown ? 158 : 159), 0, 0,
                        courseVariantShown ? 166 : 167, 0, 0, 0);

    showcaseDayView features;
    game().getShowcaseDayAhead(0, features);
    int featureRows = 0;
    // The first meeting's titles start at 1 and those of any other meeting at 8, so the six
    // entries read are 1 to 6 or 8 to 13.
    const int base = selectedMeeting == 1 ? 1 : 8;
    // Counted ahead because the table needs its number of rows when it is created. The loop that
    // fills the rows must skip the same empty titles.
    for (int k = 0; k < 6; ++k)
        if (features.titles[base + k][0] != '\0') ++featureRows;
    // The track plan goes on the canvas before the details table, whose rows
    // are drawn from the canvas under them: stamped after, the rows hid it
    // until something redrew them. Within the rows, a little smaller: the
    // tallest plan is a row and a half taller than the seven rows.
    char track[64];
    std::snprintf(track, sizeof track, ".\\gfx\\race\\tracks%i\\%i.png",
                  std::clamp(setup().schedule, 1, 3), meeting.courseId);
    gui().stampImage(track, 100, 784, y + 43, 0.95f);
    gui().bindCanvas();
    // The caption tab stands on the panel's top edge, clear of the stable
    // table's frame (or the header's in a betting game) above; one row less
    // keeps the foot clear of the race card's headings.
    gui().addTable(3, true, 1, 299, y + 41, 716, 7, 5 + featureRows, 6, 14, false, 0);
    gui().drawTableCaption("Racecourse details", false);
    gui().setColumnStyles(18, 15, 16, 17, 0, 0, 0, 0);
    static const int detailWidths[6] = {200, 20, 240, 180, 40, 36};
    for (int c = 1; c <= 6; ++c)
        gui().setColumn(c, detailWidths[c - 1], 0, c == 4, false, 0, 0, true);
    char text[220];
    // The second layout uses its own going when there is one, then falls back to the meeting's
    // going, then to an empty text.
    std::snprintf(text, sizeof text, "%s    (%s)", course.name ? course.name : "",
                  courseVariantShown && meeting.linkedGoingText ? meeting.linkedGoingText
                  : meeting.goingText                           ? meeting.goingText
                                                                : "");
    gui().setCellText(1, 1, text);
    if (course.kind != 0) gui().setCellImage(310, 1, 1, 0);
    gui().setCellText(2, 3, course.surfaceText ? course.surfaceText : "");
    gui().setCellText(3, 3, course.drawBiasText ? course.drawBiasText : "");
    // Row 5 is the heading of the feature races and they follow from row 6. Two features therefore
    // fill rows 6 and 7, the last of the 5 + 2 rows asked for above.
    if (featureRows > 0) gui().setCellText(5, 2, locText(57));
    int row = 6;
    for (int k = 0; k < 6; ++k) {
        const int at = base + k;
        if (features.titles[at][0] == '\0') continue;
        std::snprintf(text, sizeof text, "%s (%s%i)", features.titles[at], game().getCurrencyText(),
                      features.prizes[at]);
        gui().setCellText(row, 4, text);
        gui().setCellNumber(row, 5, features.raceTypes[at]);
        gui().setCellNumber(row, 6, features.raceNumbers[at]);
        ++row;
    }
    gui().finishTable(3);
    drawRaceCardTable(101, 490, nullptr, 13, 1);
    game().getPlayerView(sharedTrainerView, setup().viewedPlayer);
}

// Joins the parts and leaves out empty ones with their spacing. "2.30", "Maiden Stakes ",
// "Fillies. " and "8 ran" become "2.30 Maiden Stakes   Fillies.  (8 ran)".
std::string raceHeadingText(const char* time, const char* title, const char* sexText,
                            const char* runners) {
    // The sex conditions come as a sentence of their own, full stop and a
    // trailing blank included, or empty when the race has none.
    std::string sex = withoutTrailingBlanks(sexText);
    if (!sex.empty() && sex.back() != '.') sex += '.';
    std::string out = textOr(time);
    const std::string titleText = withoutTrailingBlanks(title);
    if (!titleText.empty()) out += " " + titleText;
    if (!sex.empty()) out += "   " + sex;
    out += "  (";
    out += textOr(runners);
    out += ")";
    return out;
}

void drawRaceCardTable(std::int32_t x, std::int32_t y, const char* caption,
                       std::int32_t columnCount, std::int32_t) {
    int visible = 18;
    // In a betting game a card of up to 16 columns ignores the caller's y and takes the room left
    // by the stable table. A wider one keeps its own position and height.
    if (setup().bettingGame && columnCount <= 16) {
        visible = 34;
        y = 240;
    }
    const int m = std::clamp(selectedMeeting, 1, meetingTable::maxMeetings);
    const meetingView& meeting = todayMeetings.meetings[m];
    const int races = std::clamp(meeting.raceCount, 0, meetingView::maxRaces);
    // Each race takes one heading row plus its runners, so races of 8 and 10 runners need 9 + 11 =
    // 20 rows. The limit of 199 below matches rowHorse and rowJockey, and both drawing loops check
    // it.
    int rows = 0;
    for (int r = 1; r <= races; ++r)
        rows += 1 + std::clamp(meeting.races[r].runners, 0, cardRunnerSlots - 1);
    rows = std::min(rows, 199);
    int widths[17] = {20, 60, 6, 210, 122, 30, 40, 125, 0, 120, 65, 55, 60, 42, 100, 50, 0};
    int headers[17] = {1, 163, 1, 164, 166, 168, 169, 171, 1, 174, 175, 177, 197, 1, 202, 1, 1};
    const int tips[17] = {0, 75, 0, 76, 77, 79, 187, 78, 0, 80, 81, 65, 196, 197, 68, 0, 0};
    // Beyond 13 columns, column 13 becomes the previous price and the current price moves to
    // column 14.
    if (columnCount > 13) {
        widths[13] = 52;
        headers[13] = 221;
    }
    const bool jumpsView = setup().viewDiscipline == 1;
    if (jumpsView) {
        // Column 11 is left unfilled in the jumps view, so it shrinks to nothing and 57 of its 65
        // pixels go to the horse, trainer and jockey columns.
        widths[10] = 0;
        headers[10] = 1;
        widths[3] = 247;
        widths[4] = 132;
        widths[7] = 135;
    }
    gui().bindCanvas();
    gui().addTable(2, true, 1, x, y, columnCount <= 13 ? 913 : 1013, visible, rows, columnCount, 15,
                   false, 0);
    gui().drawTableCaption(caption ? caption : locText(58), false);
    columns(widths, headers, tips, columnCount, true);
    const int discipline = jumpsView ? 1 : 0;
    char text[260];
    int row = 0;
    for (int r = 1; r <= races && row < rows; ++r) {
        raceCardView& card = todayMeetings.meetings[m].races[r];
        ++row;
        // Clears what an earlier card left in this row, so a click on the heading finds no horse.
        rowHorse[row] = rowJockey[row] = 0;
        const char* title = game().getRaceTitle(card, jumpsView, "");
        const std::string heading =
            raceHeadingText(game().getRaceTime(m, r), title, game().getRaceSexText(card),
                            formatCount(card.runners, locText(208)));
        gui().setCellText(row, 1, heading.c_str());
        for (int k = 1; k <= std::clamp(card.runners, 0, cardRunnerSlots - 1) && row < rows; ++k) {
            ++row;
            const int ref = card.horseId[k];
            // Stored before the horse is fetched, so that the row does not keep the horse of the
            // previous card if the fetch fails.
            rowHorse[row] = ref;
            rowJockey[row] = card.jockeyId[k];
            horseView horse;
            if (!game().getHorseView(horse, ref, nullptr, true)) continue;
            horseCells(row, 2, horse, ref, discipline);
            if (card.badgeCode[k] > 0) gui().setCellImage(329 + card.badgeCode[k], row, 4, 0);
            const int owner = ownerPlayer(ref);
            if (owner != 0)
                gui().setRowColour(
                    row, 4, owner == setup().viewedPlayer ? ownHorseColour : otherPlayerColour);
            const char* trainer = game().getTrainerName(game().getHorseTrainer(ref));
            gui().setCellText(row, 5, trainer ? trainer : "");
            std::snprintf(text, sizeof text, "%i", horse.age);
            gui().setCellText(row, 6, text);
            // The picture is drawn only where a race mixes the sexes; elsewhere the heading's sex
            // conditions already tell it.
            if (game().isMixedSexRace(card) && horse.sex >= 1 && horse.sex <= 5)
                gui().setCellImage(339 + horse.sex, row, 6, 0);
            gui().setCellText(row, 7, game().getWeightText(card.weight[k], true));
            const char* jockey = game().getJockeyName(card.jockeyId[k]);
            gui().setCellText(row, 8, jockey ? jockey : "");
            recordText(text, sizeof text, horse, discipline, true);
            gui().setCellText(row, 10, text);
            if (!jumpsView) {
                std::snprintf(text, sizeof text, "%i/%i/%i", horse.classPlaces[0][1],
                              horse.classPlaces[0][2], horse.classPlaces[0][3]);
                gui().setCellText(row, 11, text);
            }
            horseRatingsText(horse, discipline, text, sizeof text);
            gui().setCellText(row, 12, text);
            if (game().isTopRatedRunner(card, k, discipline)) gui().setCellImage(235, row, 12, 0);
            const int priceColumn = columnCount > 13 ? 14 : 13;
            if (columnCount > 13) gui().setCellText(row, 13, card.previousPriceText[k]);
            gui().setCellText(row, priceColumn, card.priceText[k]);
            if (card.favourite[k]) gui().setCellImage(272, row, priceColumn, 0);
            if (columnCount > 14) gui().setCellImage(262, row, 15, 0);
            // The widest cards also carry the race and runner numbers, which together identify the
            // card entry a row came from.
            if (columnCount >= 16) gui().setCellNumber(row, 16, r);
            if (columnCount >= 17) gui().setCellNumber(row, 17, k);
        }
    }
    gui().finishTable(2);
}

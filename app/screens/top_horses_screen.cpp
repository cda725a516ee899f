/*
 * Ranks up to a hundred horses by the viewed player's chosen measure, after filtering them by sex,
 * age and home training, and shows them in a table above the filter bullets. A build gives the
 * player default filters if none are set, ranks the horses into the shared state and only then
 * draws the table from that ranking. The stored filters decide the ranking, while the bullets are
 * their copy on screen. An update compares the two, writes the bullets back and asks for this
 * screen again when the choice changed. Clicked rows are turned into horses through the same
 * ranking.
 */
#include "app/top_horses_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

constexpr std::int32_t rankTable = 1, filterTable = 2;
// Each number is both a bullet's id and its index in the player's filter array. The loops run over
// ranges such as bySeasonEarnings to byRating or twoYearOlds to anyAge, so the members of a group
// must stay next to each other.
enum topItem : std::int32_t {
    bySeasonEarnings = 1,
    byCareerEarnings = 2,
    byRating = 3,
    males = 4,
    females = 5,
    twoYearOlds = 6,
    threeYearOlds = 7,
    threeAndOlder = 8,
    fourAndOlder = 9,
    anyAge = 10,
    homeTrained = 11,
};
// Must equal the last item's number, since the filter loops run from 1 up to and including it.
constexpr int itemCount = 11;
constexpr int maxRanked = 100;
constexpr int horseCount = 2400;
constexpr std::int32_t bulletImage = 5;
constexpr std::uint32_t white = 0xFFFFFFFF, ownColour = 0xFFFC0FB9, otherPlayerColour = 0xFFFF23D2;

struct itemLayout {
    std::int32_t id, x, y, label;  // label: GUI text, 0 given by the code
};
// The sex, age and home groups sit further right than the texts' first
// sizes had them, so that the longer labels do not run into the next group.
constexpr std::int32_t sexX = 200, ageX = 385, homeX = 535;
constexpr itemLayout itemLayouts[] = {
    {bySeasonEarnings, 26, 665, 0},  {byCareerEarnings, 26, 679, 0},
    {byRating, 26, 693, 332},        {males, sexX, 665, 333},
    {females, sexX, 679, 334},       {twoYearOlds, ageX, 665, 113},
    {threeYearOlds, ageX, 679, 114}, {threeAndOlder, ageX, 693, 115},
    {fourAndOlder, ageX, 707, 116},  {anyAge, ageX, 721, 192},
    {homeTrained, homeX, 665, 0},
};

// One width for each discipline. Both sets add up to 994, inside the table's 1005, so a column can
// grow only at another's expense. A header of 1 means a blank heading.
struct columnLayout {
    std::int32_t flatWidth, jumpsWidth, header;
};
// The trainer's column takes ten pixels of the age's, which holds a figure
// and a sign: a long name fits whole.
constexpr columnLayout columns[] = {
    {35, 35, 193}, {64, 64, 163}, {160, 195, 181}, {140, 140, 166}, {60, 70, 182}, {40, 50, 173},
    {60, 70, 1},   {40, 40, 174}, {70, 70, 1},     {65, 0, 175},    {65, 65, 177}, {195, 195, 185},
};

// Ranks count from 1 and ranked[0] stays unused. Entries above rankedCount may be left from an
// earlier, longer ranking and must not be read.
struct topHorsesState {
    int rankedCount = 0;
    int ranked[maxRanked + 1] = {};
    std::int32_t listScroll = 0;
};

topHorsesState state;

int viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// Points into the setup itself, so writing through it changes the stored filters. A viewed player
// outside 1 to 6 uses row 0.
std::uint8_t* playerFilters() {
    const int p = gameSetupBlock.viewedPlayer;
    return gameSetupBlock.topHorseFilters[p >= 1 && p <= 6 ? p : 0];
}
bool on(int item) {
    return playerFilters()[item] != 0;
}

// Acts only when all eleven items are off, and so leaves an existing choice alone. The defaults
// rank both sexes and all ages by season earnings.
void ensureTopHorseDefaults() {
    std::uint8_t* f = playerFilters();
    for (int k = 1; k <= itemCount; ++k)
        if (f[k]) return;
    f[bySeasonEarnings] = f[males] = f[females] = f[anyAge] = 1;
}

// Must be called before storeTopHorseFilters, which makes the two sides equal.
bool topHorseFiltersChanged() {
    for (int k = 1; k <= itemCount; ++k)
        if (gui().isBulletChecked(k) != on(k)) return true;
    return false;
}

// Sees to it that the measure, sex and age groups each have at least one bullet checked, then
// copies all bullets into the setup. An empty age group falls back to two-year-olds, not to any
// age. The home item may stay off.
void storeTopHorseFilters() {
    auto none = [](int first, int last) {
        for (int k = first; k <= last; ++k)
            if (gui().isBulletChecked(k)) return false;
        return true;
    };
    if (none(bySeasonEarnings, byRating)) gui().checkBullet(bySeasonEarnings);
    if (none(males, females)) gui().checkBullet(males);
    if (none(twoYearOlds, anyAge)) gui().checkBullet(twoYearOlds);
    for (int k = 1; k <= itemCount; ++k) playerFilters()[k] = gui().isBulletChecked(k) ? 1 : 0;
}

void buildRankTable() {
    const int d = viewDiscipline();
    // Twenty-nine rows: with thirty the frame's foot ran under the filters'
    // caption tab.
    gui().addTable(rankTable, true, 1, 10, 120, 1005, 29, state.rankedCount, 12, 16, false, 0);
    gui().drawTableCaption(locText(329), false);
    auto widthOf = [d](int c) {
        return d == 1 ? columns[c - 1].jumpsWidth : columns[c - 1].flatWidth;
    };
    // Column 10 is filled on the flat only, so in the jumps view its heading is blank and its
    // width is 0.
    auto headerOf = [d](int c) { return d == 1 && c == 10 ? 1 : columns[c - 1].header; };
    for (int c = 1; c <= 12; ++c) {
        const std::int32_t width = widthOf(c);
        const std::int32_t header = headerOf(c);
        // A heading over two columns (the second's is blank, as the season's
        // and the career's money) is cut only where it outruns both.
        const bool spans = c < 12 && headerOf(c + 1) == 1;
        const bool link = c >= 2 && c <= 4;
        // The heading is set while the column has the width of both, and the true width follows at
        // once. On the flat, column 6 is 40 + 60 = 100 wide for its heading and then 40.
        gui().setColumn(c, spans ? width + widthOf(c + 1) : width, white, link, false, 0, 0, true);
        gui().setCellText(0, c, header == 1 ? "" : locText(header));
        if (spans) gui().setColumn(c, width, white, link, false, 0, 0, true);
    }
    char text[200];
    const char* money = game().getCurrencyText();
    for (int r = 1; r <= state.rankedCount; ++r) {
        horseView h;
        // A horse that cannot be read leaves its row empty; the rows below keep their ranks.
        if (!game().getHorseView(h, state.ranked[r], nullptr, true)) continue;
        gui().setCellNumber(r, 1, r);
        gui().setCellText(r, 2, textOr(h.formFigures[d]));
        formatText200(text, "%s (%s)", textOr(h.name), game().getNumberText(h.figurePairs[d]));
        gui().setCellText(r, 3, text);
        markLeadingHorse(r, 3, true, h, false);
        trainerView t;
        if (h.trainerRef != 0 && game().getTrainerView(t, h.trainerRef)) {
            if (game().testFlag(t.nationality))
                formatText200(text, "%s %s", textOr(t.name), textOr(t.nationalityText));
            else
                formatText200(text, "%s", textOr(t.name));
            gui().setCellText(r, 4, text);
            setRegionCellIcon(r, 4, t.nationality, false);
            markLeadingTrainer(r, 4, t);
            // The viewed player is tested first, because the second test finds any player's
            // trainer and would give his horses the other colour.
            if (game().isPlayerTrainerRef(h.trainerRef, gameSetupBlock.viewedPlayer))
                gui().setRowColour(r, 4, ownColour);
            else if (game().findPlayerByTrainerRef(h.trainerRef) != 0)
                gui().setRowColour(r, 4, otherPlayerColour);
        }
        gui().setCellNumber(r, 5, h.age);
        gui().setCellImage(339 + h.sex, r, 5, 0);
        // Wins and money use the discipline's index for the season and two more for the career,
        // with the second count four higher. For the jumps this is CF[1]/CF[5] and AB[1], then
        // CF[3]/CF[7] and AB[3].
        formatText200(text, "%i/%i", h.counterPairsCF[d], h.counterPairsCF[4 + d]);
        gui().setCellText(r, 6, text);
        formatText200(text, "%s%i", money, h.counterPairsAB[d]);
        gui().setCellText(r, 7, text);
        formatText200(text, "%i/%i", h.counterPairsCF[2 + d], h.counterPairsCF[6 + d]);
        gui().setCellText(r, 8, text);
        formatText200(text, "%s%i", money, h.counterPairsAB[2 + d]);
        gui().setCellText(r, 9, text);
        if (d == 0) {
            formatText200(text, "%i/%i/%i", h.classPlaces[0][1], h.classPlaces[0][2],
                          h.classPlaces[0][3]);
            gui().setCellText(r, 10, text);
        }
        // The second number is appended after the first has been copied, with only the room that
        // is left in the buffer.
        formatText200(text, "%s/", game().getNonZeroNumberText(h.valuePair[d]));
        const std::size_t used = std::strlen(text);
        formatTextBounded(text + used, sizeof text - used, "%s",
                          game().getNumberText(h.officialRating[d]));
        gui().setCellText(r, 11, text);
        if (h.entryCount > 0) {
            meetingTable table;
            const int row = game().getProgrammeRow(h.entryDay[1]);
            const int m = h.entryMeeting[1];
            const char* course = "";
            bool jumpsCourse = false;
            // Both the programme row and the meeting number are checked before the meeting is used
            // as an index. If a check fails the date is still shown, with empty brackets.
            if (row > 0 && game().getMeetingTable(row, table) && m >= 1 &&
                m <= table.meetingCount) {
                courseView cv;
                if (game().getCourseView(cv, table.meetings[m].courseId, 0, 0, false)) {
                    course = textOr(cv.name);
                    jumpsCourse = cv.kind != 0;
                }
            }
            formatText200(text, "%s (%s)", textOr(game().getDateText(h.entryDay[1], 0)), course);
            // The jumps sign first: a cut entry then ends before it.
            if (jumpsCourse) gui().setCellImage(310, r, 12, 0);
            gui().setCellTextBesideImages(r, 12, text);
        }
    }
    gui().finishTable(rankTable);
}

void buildFilterPanel() {
    // Six lines: the last age item (at y 721) inside the frame.
    gui().addTable(filterTable, true, 1, 8, 642, 670, 6, 0, 1, 16, false, 0);
    gui().drawTableCaption(locText(336), false);
    gui().finishTable(filterTable);
    gui().selectStyle(2);
    gui().printAt(locText(337), 24, 642);
    gui().printAt(locText(338), sexX - 3, 642);
    gui().printAt(locText(339), ageX, 642);
    char text[120];
    for (const itemLayout& item : itemLayouts) {
        const char* label = item.label ? locText(item.label) : "";
        if (item.id == bySeasonEarnings || item.id == byCareerEarnings) {
            const char* format = locText(item.id == bySeasonEarnings ? 330 : 331);
            // A texts-file line is used as a format only when it takes one text.
            const char* s = std::strstr(format, "%");
            // A line such as "Money (%s)" passes. One with %i, with two placeholders or with a
            // later percent sign is copied unchanged.
            if (s && s[1] == 's' && !std::strstr(s + 2, "%"))
                formatTextBounded(text, sizeof text, format, game().getCurrencyText());
            else
                copyTextBounded(text, sizeof text, format);
            label = text;
        } else if (item.id == homeTrained) {
            const int schedule = gameSetupBlock.schedule;
            label = schedule == 2   ? "US Trained only"
                    : schedule == 3 ? "AUS Trained only"
                                    : locText(340);
        }
        // Labels in the 13-pixel styles: the items are only 14 pixels apart.
        gui().addBullet(bulletImage, item.id, 0, 255, item.x, item.y, 4, false, label, 1, 0, 0, 15,
                        16, 0);
        gui().setBulletChecked(item.id, on(item.id));
    }
}

}  // namespace

void resetTopHorsesScroll() {
    state.listScroll = 0;
}

// Walks all references once, keeps those that pass the player's filters and stores the best
// hundred. It reads the stored filters and not the bullets, so they must be up to date before the
// call.
int rankTopHorses() {
    const int d = viewDiscipline();
    struct keyed {
        int horse;
        std::int64_t key;
    };
    std::vector<keyed> kept;
    kept.reserve(horseCount);
    horseView h;
    for (int ref = 1; ref <= horseCount; ++ref) {
        if (!game().getHorseView(h, ref, nullptr, true)) continue;
        if (h.age == 0) continue;  // a blank slot
        if (!on(males) && game().isMaleHorse(ref)) continue;
        if (!on(females) && game().isFemaleHorse(ref)) continue;
        // The age items overlap, so a horse is dropped only when none that covers it is on. A
        // three-year-old passes with either threeYearOlds or threeAndOlder, a five-year-old with
        // threeAndOlder or fourAndOlder.
        if (!on(anyAge)) {
            if (h.age == 2 && !on(twoYearOlds)) continue;
            if (h.age == 3 && !on(threeYearOlds) && !on(threeAndOlder)) continue;
            if (h.age >= 4 && !on(threeAndOlder) && !on(fourAndOlder)) continue;
        }
        if (on(homeTrained) && game().testFlag(h.nationality)) continue;
        // Season earnings win if several measures are on, and the rating is used when neither
        // earnings item is.
        const std::int64_t key = on(bySeasonEarnings)   ? h.counterPairsAB[d]
                                 : on(byCareerEarnings) ? h.counterPairsAB[2 + d]
                                                        : h.officialRating[d];
        kept.push_back({ref, key});
    }
    // Highest first; equal keys keep the lower reference first.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const keyed& a, const keyed& b) { return a.key > b.key; });
    // With fewer than a hundred horses kept, the count is simply their number, and 0 gives an
    // empty table.
    state.rankedCount = static_cast<int>(kept.size() < maxRanked ? kept.size() : maxRanked);
    for (int r = 1; r <= state.rankedCount; ++r) state.ranked[r] = kept[r - 1].horse;
    return state.rankedCount;
}

// The range check gives 0 for the heading row and for ranks beyond the current list.
int rankedTopHorse(int rank) {
    return rank >= 1 && rank <= state.rankedCount ? state.ranked[rank] : 0;
}

void buildTopHorsesScreen() {
    drawHelpButton();
    // Above the table's frame and its headings.
    drawFlatJumpsToggle(248, 74, false);
    drawScreenHeader(true, false, true);
    // Has to precede the ranking and the filter panel, since both read the stored filters.
    ensureTopHorseDefaults();
    rankTopHorses();
    buildRankTable();
    buildFilterPanel();
    drawBackButton();
    // Restores the position that updateTopHorsesScreen saved, now that the table has its rows.
    gui().setTableScroll(rankTable, state.listScroll);
}

screenId updateTopHorsesScreen() {
    const frameInput& in = gameSetupBlock.input;
    state.listScroll = gui().tableScroll(rankTable);
    // Taken before the bullets are adjusted and stored below, as afterwards there would be no
    // difference left to find.
    const bool changed = topHorseFiltersChanged();
    const std::int32_t k = in.bulletChecked;
    // The three measures exclude one another: all are cleared and the clicked one is checked
    // again.
    if (k >= bySeasonEarnings && k <= byRating) {
        for (int item = bySeasonEarnings; item <= byRating; ++item) gui().uncheckBullet(item);
        gui().checkBullet(k);
    } else if (k == anyAge) {
        // Choosing any age also checks the four narrower age items.
        for (int item = twoYearOlds; item <= fourAndOlder; ++item) gui().checkBullet(item);
    }
    // Runs before the row clicks are handled, so the filters are kept when a click leaves for
    // another screen.
    storeTopHorseFilters();
    if (in.tableId == rankTable) {
        const int horse = rankedTopHorse(in.rowKey);
        if (horse != 0) {
            if (in.column == 2) {
                gameSetupBlock.params.horseQuery = textOr(game().getHorseName(horse));
                gameSetupBlock.params.queryFlag = 0;
                gameSetupBlock.params.personId = 0;
                setListModeByView();
                return screenFormCard;
            }
            if (in.column == 3) {
                gameSetupBlock.params.horseId = horse;
                gameSetupBlock.params.personId = 0;
                return screenHorseData;
            }
            if (in.column == 4) {
                // The trainer is looked up from the horse at the time of the click; the table does
                // not keep his reference.
                gameSetupBlock.params.personId = game().getHorseTrainer(horse);
                return screenStablePage;
            }
        }
    }
    // Asking for this screen again is what brings a new ranking, because the horses are ranked
    // only during a build. The changed flag also covers bullets that were unchecked, which
    // bulletChecked does not report.
    return k != 0 || changed ? screenTopHorses : 0;
}

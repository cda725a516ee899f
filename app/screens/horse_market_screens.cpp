// Screens 41 and 42: the season start's page of horses for sale, and the
// horses of past games with their details and big races.

#include "screens/horse_market_screens.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "util/random.h"
#include "util/text_format.h"

namespace {

using raceDay::game;
using raceDay::gui;

constexpr int escapeKey = 27;

// Values may repeat across kinds: horseTable and ownedOnlyBox are both 1, and are told apart
// because table clicks arrive in tableId and tick boxes in bulletChecked and bulletUnchecked.
enum widget : std::int32_t {
    // Screen 41.
    closeButton = 62,
    bidButton = 68,
    // Screen 42.
    horseTable = 1,
    ownedOnlyBox = 1,
    detailsTable = 2,
    racesTable = 3,
    pedigreeButton = 100,
};

constexpr int nameColumn = 4;

// Screen 41's table state, kept for its table when it has one.
int bidSortState = 0;
int bidScrollRow = 0;

// Outlives each build of screen 42. selectedRow is an entry number counted from 1, with 0 for
// none, and it has a meaning only together with ownedOnly and the discipline, which choose the
// list it counts in.
struct horseListState {
    bool ownedOnly = false;
    int selectedRow = 0;
    savedHorsePick pick;
    // Table 1 as it was left: the screen is built again for each horse shown.
    int scroll = 0;
    int sortState = 0;
};
horseListState listState;
// Filled by buildHorseListScreen before the details and races are drawn; neither of them loads it.
savedHorseView shownHorse;

int discipline() {
    return gameSetupBlock.viewDiscipline != 0 ? 1 : 0;
}

bool jumpsView() {
    return discipline() == 1;
}

// Must choose between the A and B lists the same way as loadEntry, or the count would not fit the
// entries.
int listCount() {
    const int d = discipline();
    return listState.ownedOnly ? game().getSavedHorseCountB(d) : game().getSavedHorseCountA(d);
}

bool loadEntry(savedHorseView& view, int entry) {
    const int d = discipline();
    return listState.ownedOnly ? game().getSavedHorseViewB(view, d, entry)
                               : game().getSavedHorseViewA(view, d, entry);
}

// Entry c - 1 describes column c. A heading of 1 means no heading text is set, and a width of 0
// turns the column's last setColumn flag off.
struct listColumn {
    std::int32_t flatWidth, jumpsWidth;
    std::int32_t heading, tip;
    std::uint32_t colour;
};

// Columns 12..15 hold the numbers columns 8..11 sort by.
constexpr listColumn listColumns[] = {
    {48, 48, 193, 0, 0xFFFFFFFF},     {95, 95, 184, 180, 0xFFFFFFFF},
    {60, 60, 226, 181, 0xFFFFFFFF},   {160, 190, 39, 76, 0xFFFAFA00},
    {140, 160, 166, 0, 0xFFFFFFFF},   {55, 75, 183, 0, 0xFFFFFFFF},
    {50, 50, 174, 62, 0xFFFFFFFF},    {100, 100, 1, 62, 0xFFFFFFFF},
    {70, 0, 175, 81, 0xFFFFFFFF},     {55, 55, 178, 148, 0xFFFFFFFF},
    {160, 160, 180, 239, 0xFFFFFFFF}, {0, 0, 1, 0, 0xFFFFFFFF},
    {0, 0, 1, 0, 0xFFFFFFFF},         {0, 0, 1, 0, 0xFFFFFFFF},
    {0, 0, 1, 0, 0xFFFFFFFF},
};
constexpr int listColumnCount = 15;
// Displayed texts such as "2/5/1" do not sort as numbers, so columns 8 to 11 name a zero-width
// column four further on: 9 sorts by 13. Moving a column means moving its key too.
constexpr int firstSortedColumn = 8, firstKeyColumn = 12;

void setListColumns() {
    guiManager& g = gui();
    const bool jumps = jumpsView();
    for (int c = 1; c <= listColumnCount; ++c) {
        const listColumn& col = listColumns[c - 1];
        // Column 9 shows the places, which are filled in discipline 0 alone. For jumps it loses
        // its width, tip, heading and sorting together, while the column numbers after it stay the
        // same.
        const bool gone = jumps && c == 9;
        const int width = jumps ? col.jumpsWidth : col.flatWidth;
        const bool sorted = c >= firstSortedColumn && c < firstKeyColumn && !gone;
        g.setColumn(c, width, col.colour, c == nameColumn, sorted, gone ? 0 : col.tip,
                    sorted ? c - firstSortedColumn + firstKeyColumn : 0, width != 0);
        if (!gone && col.heading != 1) g.setCellText(0, c, locText(col.heading));
    }
}

void fillHorseRow(int j, const savedHorseView& entry) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const horseView& h = entry.horse;
    const int d = discipline();
    char text[200];
    g.setCellNumber(j, 1, j);
    g.setCellText(j, 2, entry.caption);
    g.setCellNumber(j, 3, entry.calendarYear);
    g.setCellText(j, nameColumn, h.name ? h.name : "");
    g.setCellText(j, 5, entry.secondCaption);
    g.setCellText(j, 6, h.sexText ? h.sexText : "");
    formatTextBounded(text, sizeof text, "%i/%i", h.counterPairsCF[d], h.counterPairsCF[4 + d]);
    g.setCellText(j, 7, text);
    formatTextBounded(text, sizeof text, "%s%i", ge.getCurrencyText(), h.counterPairsAB[d]);
    g.setCellText(j, 8, text);
    const int f1 = h.classPlaces[0][1], f2 = h.classPlaces[0][2], f3 = h.classPlaces[0][3];
    if (!jumpsView()) {
        formatTextBounded(text, sizeof text, "%i/%i/%i", f1, f2, f3);
        g.setCellText(j, 9, text);
    }
    g.setCellText(j, 10, ge.getNumberText(h.officialRating[d]));
    // The remark is picked at random each time the row is filled, so rebuilding the screen can
    // show another text for the same horse. Its number is also the sort key in column 15, where
    // unflagged horses have 0.
    int remark = 0;
    if (entry.flag != 0) {
        remark = 1 + randomInt(3);
        g.setCellText(j, 11, locText(665 + remark));
    }
    g.setCellNumber(j, 12, h.counterPairsCF[d]);
    // Packs the three places into one number that orders by the first, then the second, then the
    // third: 2/5/1 becomes 20501. The order holds while the second and third stay below 100.
    g.setCellNumber(j, 13, f1 * 10000 + f2 * 100 + f3);
    g.setCellNumber(j, 14, h.officialRating[d] > 0 ? h.officialRating[d] : 0);
    g.setCellNumber(j, 15, remark);
}

void drawSavedHorseTable() {
    guiManager& g = gui();
    const int count = listCount();
    g.addTable(horseTable, true, 1, 7, 110, 960, 26, count, listColumnCount, 13, false, 0);
    g.drawTableCaption(locText(558), false);
    setListColumns();
    savedHorseView entry;
    // The table has count rows already, so an entry that cannot be loaded leaves its row empty and
    // the later rows keep their numbers.
    for (int j = 1; j <= count; ++j)
        if (loadEntry(entry, j)) fillHorseRow(j, entry);
    g.finishTable(0);
}

void drawSavedHorseDetails() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const horseView& h = shownHorse.horse;
    const int d = discipline();
    g.setTableDefaults(0xFFFF0000, 1, 0, 0, 0, 0);
    g.addTable(detailsTable, true, 1, 636, 519, 385, 14, 0, 1, 16, false, 0);
    g.drawTableCaption(h.name ? h.name : "", false);
    g.finishTable(0);
    g.resetTableDefaults();
    drawHorsePortrait(horsePortraitNumber(h), 636, 519, 255, nullptr);
    char text[300];
    // A label wider than its column pushes its value along.
    auto line = [&](const char* label, const char* value, int y) {
        g.selectStyle(4);
        g.printAt(label, 759, y);
        // The label is measured while its style is selected. One 100 pixels wide gives 759 + 100 +
        // 6 = 865 and pushes the value there; one of 80 gives 845, so the value stays at 851.
        const int valueX = std::max(851, 759 + g.textWidth(label) + 6);
        g.selectStyle(2);
        g.printAt(value, valueX, y);
    };
    g.selectStyle(2);
    g.printAt("Rating:", 759, 519);
    g.printAt(ge.getNumberText(h.officialRating[d]), 851, 519);
    line("Build:", h.buildText ? h.buildText : "", 535);
    line("Preference:", h.goingPreference, 551);
    line(locText(259), h.temperament, 567);
    line("Colouring:", h.colouringText ? h.colouringText : "", 583);
    line(locText(559), shownHorse.secondCaption, 599);
    formatTextBounded(text, sizeof text, "%i", h.age);
    line(locText(560), text, 615);
    formatTextBounded(text, sizeof text, "%i", shownHorse.calendarYear);
    line(locText(561), text, 631);
    g.selectStyle(4);
    g.printAt("Breeding indicator:", 639, 650);
    const bool sired = h.sireName != nullptr && *h.sireName != '\0';
    if (sired)
        formatTextBounded(text, sizeof text, "(%s/%s) %s", h.sireName, h.damName ? h.damName : "",
                          h.breedingText[d]);
    else
        formatTextBounded(text, sizeof text, "%s", h.breedingText[d]);
    g.selectStyle(2);
    g.printBoxed(text, guiRect{639, 666, 1014, 712});
    g.selectStyle(4);
    g.printAt(locText(256), 639, 714);
    if (!jumpsView()) {
        formatTextBounded(text, sizeof text, "%i/%i/%i", h.classPlaces[0][1], h.classPlaces[0][2],
                          h.classPlaces[0][3]);
        g.selectStyle(2);
        g.printAt(text, 851, 714);
    }
    if (sired && h.pedigreeSizes[0] > 0 && gameSetupBlock.params.personId == 0)
        g.addImageButton(pedigreeButton, 817, 687, 4, false, 108);
}

void drawSavedHorseRaces() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const int rows = shownHorse.horse.honoursCount;
    g.addTable(racesTable, true, 1, 10, 519, 615, 17, rows, 5, 13, false, 0);
    g.drawTableCaption(locText(203), false);
    constexpr raceDay::tableColumn columns[] = {
        {80, 0xFFFFFFFF, 267, 0},  {210, 0xFFFFFFFF, 271, 0}, {150, 0xFFFFFFFF, 397, 0},
        {100, 0xFFFFFFFF, 399, 0}, {60, 0xFFFFFFFF, 189, 0},
    };
    raceDay::setTableColumns(columns, 5);
    // The two lists share one numbering in this call: entry 3 of the owned list is asked for as
    // 103, entry 3 of the other as 3.
    const int row = listState.ownedOnly ? 100 + listState.selectedRow : listState.selectedRow;
    char text[400];
    for (int i = 1; i <= rows; ++i) {
        honourView race;
        // A race that cannot be read leaves a blank row; the row count was fixed by honoursCount
        // when the table was added.
        if (!ge.getHorseHonourByKind(row, i, race, 1, 0, discipline())) continue;
        courseView course;
        ge.getCourseView(course, race.courseId, race.layout, 0, false);
        g.setCellText(i, 1, race.dateText);
        const std::string distance = ge.getDistanceText(race.distance);
        formatTextBounded(text, sizeof text, "%s %s", distance.c_str(), race.title);
        g.setCellText(i, 2, text);
        formatTextBounded(text, sizeof text, "%s, %i ran.", locText(264), race.runners);
        g.setCellText(i, 3, text);
        g.setCellText(i, 4, course.name ? course.name : "");
        formatTextBounded(text, sizeof text, "%s%i", ge.getCurrencyText(), race.prize);
        g.setCellText(i, 5, text);
    }
    g.finishTable(0);
}

}  // namespace

// Returns the live state, not a copy: the pick is filled when the pedigree button is pressed, and
// its fromList turns false when the list screen is next built.
const savedHorsePick& pickedSavedHorse() {
    return listState.pick;
}

void buildHorseBidScreen() {
    guiManager& g = gui();
    drawHelpButton();
    g.selectStyle(13);
    g.printText(locText(551), 0, 7, true);
    g.addImageButton(closeButton, g.screenWidth() - 34, 2, 4, false, 85);
    g.addButton(bidButton, 2, 425, 739, "Bid for this horse", 0, 0, false, 0, 255);
    g.setTableScroll(1, bidScrollRow);
}

screenId updateHorseBidScreen() {
    guiManager& g = gui();
    const frameInput& in = gameSetupBlock.input;
    // Read while the table exists; without it the last stored values are kept for the next build.
    if (g.hasTable(1)) {
        bidSortState = g.tableSortState(1);
        bidScrollRow = g.tableScroll(1);
    }
    // The season start goes on to the office.
    if (in.button == closeButton || in.releasedKey == escapeKey) return screenOffice;
    return 0;
}

void buildHorseListScreen() {
    guiManager& g = gui();
    g.selectStyle(13);
    g.printText(locText(557), 0, 7, true);
    drawHelpButton();
    drawBackButton();
    // Just above the table's header row.
    drawFlatJumpsToggle(210, 66, true);
    drawSavedHorseTable();
    // The sort is restored once the rows are filled and before the scroll, so that the scroll
    // position applies to the sorted order. A state of 0 means nothing to restore.
    if (listState.sortState != 0) g.restoreTableSort(listState.sortState);
    g.setTableScroll(horseTable, listState.scroll);
    g.addBullet(5, ownedOnlyBox, 0, 255, 9, 459, 4, false, "Player owned horses only", 1, 0, 0, 2,
                3, 0);
    g.setBulletChecked(ownedOnlyBox, listState.ownedOnly);
    listState.pick.fromList = false;
    if (listState.selectedRow != 0 && loadEntry(shownHorse, listState.selectedRow)) {
        drawSavedHorseDetails();
        drawSavedHorseRaces();
    }
}

screenId updateHorseListScreen() {
    const guiManager& g = gui();
    const frameInput& in = gameSetupBlock.input;
    // Stored before the input is looked at, because returning screenHorseList leads to the screen
    // being built again from these values.
    if (g.hasTable(horseTable)) {
        listState.scroll = g.tableScroll(horseTable);
        listState.sortState = g.tableSortState(horseTable);
    }
    // Only a click on a name selects. The heading cells are in row 0, so row keys start at 1, and
    // the upper limit keeps a key from pointing past the current list.
    if (in.tableId == horseTable && in.column == nameColumn && in.rowKey >= 1 &&
        in.rowKey <= listCount()) {
        listState.selectedRow = in.rowKey;
        return screenHorseList;
    }
    if (in.bulletChecked == ownedOnlyBox || in.bulletUnchecked == ownedOnlyBox) {
        // The box reports through one of two fields, and which one it was gives the new state. The
        // row, scroll and sort belong to the list being left, so they go back to 0.
        listState.ownedOnly = in.bulletChecked == ownedOnlyBox;
        listState.selectedRow = 0;
        listState.scroll = listState.sortState = 0;
        return screenHorseList;
    }
    if (in.button == pedigreeButton && listState.selectedRow != 0) {
        // The entry number is stored with its discipline and list, since it identifies a horse
        // only together with them.
        listState.pick = {true, discipline(), listState.ownedOnly, listState.selectedRow};
        gameSetupBlock.params.personId = 0;
        return screenPedigree;
    }
    return 0;
}

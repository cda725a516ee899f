/*
 * Gives the frame tests the steps of a trainer's days and a way to compare ledgers between them. A
 * test copies the ledger with ledgerLines, lets declarations or skipped days change it, copies it
 * again, and has addedLines and sumOf tell what was booked meanwhile. The entry helpers walk the
 * meetings of a programme row and ask the game itself whether a horse may run, so they follow its
 * rules rather than repeat them.
 */
#include "stable_week.h"

#include <algorithm>

#include "game_interface/day_views.h"
#include "game_interface/trainer_views.h"
#include "gui/screen_setup.h"

namespace {

bool ofDiscipline(const raceCardView& card, int discipline) {
    // A negative discipline takes every race. Otherwise course kind 0 counts as flat and any other
    // as jumps: kind 2 matches discipline 1 but not 0.
    return discipline < 0 || (card.courseKind != 0) == (discipline == 1);
}

}  // namespace

std::vector<ledgerLine> ledgerLines(int player) {
    std::vector<ledgerLine> lines;
    // Entries count from 1. One the game does not deliver is skipped, and a null reason becomes an
    // empty text, since a std::string cannot be built from null.
    for (int n = 1; n <= game().getLedgerCount(player); ++n) {
        ledgerEntryView e;
        if (game().getLedgerEntry(player, n, e))
            lines.push_back({e.dateText, e.reasonText ? e.reasonText : "", e.amount});
    }
    return lines;
}

std::vector<ledgerLine> addedLines(const std::vector<ledgerLine>& before,
                                   const std::vector<ledgerLine>& after) {
    // Tries dropping k old lines until the rest of before opens after. For A B C and then B C D, k
    // = 0 fails, k = 1 matches B C, and D is returned. The smallest k wins, so repeated equal
    // lines count as kept where possible.
    for (std::size_t k = 0; k <= before.size(); ++k) {
        const std::size_t kept = before.size() - k;
        // Without this the comparison would read past the end of after.
        if (kept > after.size()) continue;
        if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(k), before.end(),
                       after.begin()))
            return {after.begin() + static_cast<std::ptrdiff_t>(kept), after.end()};
    }
    ADD_FAILURE() << "the ledger lost lines it should keep";
    return {};
}

double sumOf(const std::vector<ledgerLine>& lines) {
    double sum = 0;
    for (const ledgerLine& l : lines) sum += l.amount;
    return sum;
}

int stableWeekTest::playerHorse(int player, int n) {
    trainerView t;
    game().getPlayerView(t, player);
    return n >= 1 && n <= t.horseCount && n < trainerView::horseSlots ? t.horses[n] : 0;
}

// Asks without declaring, so it leaves the programme as it was.
bool stableWeekTest::canRunOn(int row, int horse, int discipline) {
    meetingTable table;
    if (!game().getMeetingTable(row, table)) return false;
    for (int m = 1; m <= table.meetingCount; ++m)
        for (int r = 1; r <= table.meetings[m].raceCount; ++r)
            if (ofDiscipline(table.meetings[m].races[r], discipline) &&
                game().canEnterHorse(row, m, r, horse))
                return true;
    return false;
}

bool stableWeekTest::declareWithJockey(int row, int horse, int discipline) {
    meetingTable table;
    if (!game().getMeetingTable(row, table)) return false;
    for (int m = 1; m <= table.meetingCount; ++m)
        for (int r = 1; r <= table.meetings[m].raceCount; ++r) {
            if (!ofDiscipline(table.meetings[m].races[r], discipline)) continue;
            if (!game().canEnterHorse(row, m, r, horse)) continue;
            // A null answer means the declaration was accepted; otherwise the search goes on with
            // the next race.
            if (game().declareHorse(row, m, r, horse, 0) != nullptr) continue;
            // The table is a copy from before the declaration, so it is fetched again to find the
            // horse's runner number, which the booking needs.
            game().getMeetingTable(row, table);
            const raceCardView& card = table.meetings[m].races[r];
            int runner = 0;
            for (int k = 1; k <= card.runners && k < cardRunnerSlots; ++k)
                if (card.horseId[k] == horse) runner = k;
            for (int j = 1; j < 246; ++j)
                if (game().bookRunnerJockey(row, m, r, j, runner, 1) == nullptr) break;
            return true;
        }
    return false;
}

void stableWeekTest::clickBack() {
    const float x = static_cast<float>(gui().screenWidth() - 20);
    // The pointer rests on the button a frame before the click.
    injectMouseMove(pHge, x, 12);
    runFrames(2);
    click(x, 12);
}

void stableWeekTest::skipDay() {
    const int day = game().getDay();
    // One skip may come back to the office on the same day, so it is tried up to four times.
    // Comparing for a different day, not a later one, also holds when the count starts over at a
    // new year.
    for (int tries = 0; tries < 4 && game().getDay() == day; ++tries) {
        clickMenu(516);
        runFrames(3);
        ASSERT_TRUE(runUntilScreen(screenOffice, 600)) << currentScreen;
        runFrames(2);
    }
    ASSERT_NE(game().getDay(), day);
}

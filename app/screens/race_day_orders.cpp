// The race day's riding orders panel: the viewed player's runners one at a
// time, the riding order of each and its instructions, stored at once
// through the game interface.

#include <algorithm>

#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "util/text_format.h"

namespace raceDay {

namespace {

// Stored as a riding order like 1 to 8, but offered as the list's "none" entry. Every test for a
// player riding compares with this value.
constexpr int rideItself = 9;
constexpr int bulletCount = 10;

// The ten bullets: id, position, GUI text and tip.
struct bulletEntry {
    std::int32_t id, x, y, text, tip;
};

// The ids run from 1 without gaps, instructions first and preferences after them; bulletFlag turns
// an id straight into an array index, so a new bullet must keep that order.
constexpr bulletEntry bulletTable[bulletCount] = {
    {1, 111, 256, 343, 201},  {2, 111, 269, 344, 201}, {3, 111, 282, 345, 201},
    {4, 111, 295, 346, 201},  {5, 111, 308, 347, 201}, {6, 111, 321, 348, 201},
    {7, 111, 334, 349, 201},  {8, 121, 362, 350, 202}, {9, 121, 375, 351, 203},
    {10, 121, 388, 352, 204},
};

// Gives the runner's number on the card, not its place in the own list, and 0 when nothing is
// selected. The drawing methods index the card with the result, so they run only after a selection
// is set.
int selectedRunner() {
    const raceDayState& st = theRaceDay;
    if (st.selectedOwnRunner < 1 || st.selectedOwnRunner > st.ownRunnerCount) return 0;
    return st.ownRunners[st.selectedOwnRunner];
}

int meetingNumber() {
    return gameSetupBlock.raceDayMeeting;
}

int raceNumber() {
    return gameSetupBlock.raceDayRace;
}

// The runner's stored riding order and instructions into the state.
void readRunnerOrders(int runner) {
    raceDayState& st = theRaceDay;
    st.currentOrder = game().getRidingOrder(meetingNumber(), raceNumber(), runner);
    // The first seven bytes are the instructions and the eighth is the extra flag. The preference
    // comes apart from them as one number, 0 for none.
    std::uint8_t bytes[8] = {};
    int choice = 0;
    game().getRunnerInstructions(meetingNumber(), raceNumber(), runner, bytes, choice);
    std::copy(bytes, bytes + 7, st.instructionFlags);
    st.extraFlag = bytes[7];
    // All preferences are cleared first, or the previous runner's choice would stay set. A choice
    // of 2 then sets only the second flag.
    std::fill(std::begin(st.preferenceFlags), std::end(st.preferenceFlags), 0);
    if (choice >= 1 && choice <= 3) st.preferenceFlags[choice - 1] = 1;
}

bool bulletFlag(int id) {
    const raceDayState& st = theRaceDay;
    return id <= lastInstruction ? st.instructionFlags[id - 1] != 0
                                 : st.preferenceFlags[id - firstPreference] != 0;
}

void showAllBullets() {
    for (const bulletEntry& b : bulletTable) gui().setBulletState(b.id, 4);
}

void setBulletsFromState() {
    for (const bulletEntry& b : bulletTable) gui().setBulletChecked(b.id, bulletFlag(b.id));
}

void drawJockeyCaption() {
    const int runner = selectedRunner();
    char text[120];
    formatTextBounded(text, sizeof text, "%s (%s)", locText(364),
                      game().getJockeyName(card().jockeyId[runner]));
    guiManager& g = gui();
    g.setTableDefaults(0xFFFAFA00, 1, 0, 0, 0, 0);
    g.addTable(jockeyTable, true, 1, 106, 103, 190, 1, 0, 1, 30, false, 0);
    g.drawTableCaption(text, false);
    g.finishTable(0);
}

void drawRidingOrderPanel() {
    raceDayState& st = theRaceDay;
    guiManager& g = gui();
    // Four pixels above its nominal row: the closed box would otherwise cover
    // the top of the first instruction's text.
    g.addDropList(1, orderList, 255, 106, 234, 0, locText(362), 0);
    // Items 1 to 8 read GUI texts 353 to 360.
    for (int n = 1; n <= 8; ++n) g.setDropListItem(n, locText(352 + n));
    g.setDropListNone(rideItself, locText(363));
    drawJockeyPortrait(card().jockeyId[selectedRunner()], 149, 133, true);
    drawOwnRunnerList();
    if (st.currentOrder != 0) g.selectDropListItem(orderList, st.currentOrder);
}

// Asks the engine for the stored orders of the viewed player's other runners; the given runner is
// left out, so choosing the ride again on the same horse is not refused.
bool anotherRunnerRides(int runner) {
    const raceDayState& st = theRaceDay;
    for (int k = 1; k <= st.ownRunnerCount; ++k) {
        const int other = st.ownRunners[k];
        if (other != runner &&
            game().getRidingOrder(meetingNumber(), raceNumber(), other) == rideItself)
            return true;
    }
    return false;
}

}  // namespace

// The table shows one row at a time, with arrows when there is more to scroll to. Its scroll
// position is restored from the state because each redraw adds the table anew.
void drawOwnRunnerList() {
    raceDayState& st = theRaceDay;
    guiManager& g = gui();
    g.addTable(ownRunnerTable, false, 0, 111, 108, 170, 1, st.ownRunnerCount, 2, 20, false, 0);
    g.setColumn(1, 8, 0xFFFFFFFF, false, false, 0, 0, false);
    g.setColumn(2, 170, 0xFFFFFFFF, true, false, 242, 0, true);
    for (int k = 1; k <= st.ownRunnerCount; ++k) {
        const int horse = card().horseId[st.ownRunners[k]];
        // The image marks a horse for which the viewed player has a note; null and empty both
        // count as none.
        const char* note = g.noteText(horse, viewedPlayer());
        if (note != nullptr && *note != '\0') g.setCellImage(1000, k, 1, 0);
        g.setCellText(k, 2, game().getHorseName(horse));
    }
    g.finishTable(0);
    if (st.ownRunnerCount > 1)
        g.stampImage(".\\gfx\\misc\\extscrollarrows.png", 255, 283, 108, 1.0f);
    g.setTableScroll(ownRunnerTable, st.ownListScroll);
}

void buildOrdersPanel() {
    raceDayState& st = theRaceDay;
    // Cleared before anything else so that a race without own runners leaves selectedRunner at 0,
    // which makes saveRunnerOrders and changeRidingOrder do nothing.
    st.ownRunnerCount = 0;
    st.selectedOwnRunner = 0;
    const raceCardView& race = card();
    // A reference of 0 ends the search below at once; otherwise horses whose trainer is also 0
    // would be taken for the player's.
    const int trainer = game().getPlayerTrainerRef(viewedPlayer());
    for (int r = 1; r <= race.runners && r < cardRunnerSlots && trainer != 0; ++r)
        if (game().getHorseTrainer(race.horseId[r]) == trainer)
            st.ownRunners[++st.ownRunnerCount] = r;
    if (st.ownRunnerCount == 0) return;
    st.selectedOwnRunner = 1;
    readRunnerOrders(st.ownRunners[1]);
    drawJockeyCaption();
    drawRidingOrderPanel();
    guiManager& g = gui();
    for (const bulletEntry& b : bulletTable)
        g.addBullet(4, b.id, 2, 255, b.x, b.y, 4, false, locText(b.text), 1, 0, b.tip, 7, 9, 0);
    // The bullets must exist before they can be checked or hidden, and the order read above
    // decides which are hidden.
    setBulletsFromState();
    lockInstructionsByOrder(st.currentOrder);
    updateRideModeFlag();
}

// This only hides bullets, so when the order changes showAllBullets must run first. Orders 1 and 2
// hide bullets 3 and 4, orders 7 and 8 hide 1 and 2, and rideItself hides all ten along with the
// heading.
void lockInstructionsByOrder(int order) {
    guiManager& g = gui();
    // The heading goes with the preferences under it (a table, since what
    // the canvas holds stays there until the screen is built again).
    g.removeTable(preferenceHeadingTable);
    if (order != rideItself) {
        g.addTable(preferenceHeadingTable, false, 0, 111, 348, 170, 1, 1, 1, 14, false, 0);
        g.setColumn(1, 170, 0xFFFAFA00, false, false, 0, 0, false);
        g.setCellText(1, 1, "Set course preference:");
        g.finishTable(0);
    }
    if (order == 1 || order == 2) {
        g.hideBullet(3);
        g.hideBullet(4);
    } else if (order == 7 || order == 8) {
        g.hideBullet(1);
        g.hideBullet(2);
    } else if (order == rideItself) {
        for (const bulletEntry& b : bulletTable) g.hideBullet(b.id);
    }
}

// Takes the flags from the bullets on screen, not from the state, and stores them under the
// selected runner. It must therefore run while that runner's bullets are still shown.
void saveRunnerOrders() {
    raceDayState& st = theRaceDay;
    const int runner = selectedRunner();
    if (runner == 0) return;
    guiManager& g = gui();
    for (int k = firstInstruction; k <= lastInstruction; ++k)
        st.instructionFlags[k - 1] = g.isBulletChecked(k) ? 1 : 0;
    int choice = 0;
    for (int k = firstPreference; k <= lastPreference; ++k) {
        const bool on = g.isBulletChecked(k);
        st.preferenceFlags[k - firstPreference] = on ? 1 : 0;
        // The first checked preference wins and is numbered from 1, as readRunnerOrders expects;
        // none checked leaves 0.
        if (on && choice == 0) choice = k - firstPreference + 1;
    }
    // The extra flag is stored as 0, whatever readRunnerOrders found in it.
    st.extraFlag = 0;
    const std::uint8_t* f = st.instructionFlags;
    game().setRunnerInstructions(meetingNumber(), raceNumber(), runner, f[0], f[1], f[2], f[3],
                                 f[4], f[5], f[6], st.extraFlag, choice);
}

void showOwnRunner(int index) {
    raceDayState& st = theRaceDay;
    if (index < 1 || index > st.ownRunnerCount) return;
    // Saving comes before the index moves, or the old runner's bullets would be stored under the
    // new one.
    saveRunnerOrders();
    gui().bindCanvas();
    st.selectedOwnRunner = index;
    readRunnerOrders(st.ownRunners[index]);
    drawJockeyCaption();
    drawRidingOrderPanel();
    // The last runner's order may have hidden bullets, so all return before the new order hides
    // its own.
    showAllBullets();
    lockInstructionsByOrder(st.currentOrder);
    setBulletsFromState();
}

void changeRidingOrder(int order) {
    raceDayState& st = theRaceDay;
    const int runner = selectedRunner();
    if (runner == 0) return;
    // Undoes the hiding of the former order: going from 1 to 7 brings back bullets 3 and 4 before
    // 1 and 2 go.
    showAllBullets();
    // The player can ride only one of the own runners. A second such choice is stored as order 0,
    // the list is cleared to match and a message explains it.
    if (order == rideItself && anotherRunnerRides(runner)) {
        gui().selectDropListItem(orderList, 0);
        game().setRidingOrder(meetingNumber(), raceNumber(), runner, viewedPlayer(), 0);
        st.currentOrder = 0;
        updateRideModeFlag();
        showPanelMessage(locText(342), 4, ordersLeft, ordersRight, ordersMessageY);
        return;
    }
    st.currentOrder = order;
    lockInstructionsByOrder(order);
    game().setRidingOrder(meetingNumber(), raceNumber(), runner, viewedPlayer(), order);
    // Must follow setRidingOrder, because the flag is worked out from the orders the engine holds.
    updateRideModeFlag();
}

// Checking one preference unchecks the others, and bullets 5 and 6 exclude each other; the
// remaining instructions combine freely.
void applyBulletExclusions(std::int32_t checkedBullet) {
    guiManager& g = gui();
    if (checkedBullet >= firstPreference && checkedBullet <= lastPreference) {
        for (int k = firstPreference; k <= lastPreference; ++k)
            if (k != checkedBullet) g.uncheckBullet(k);
    } else if (checkedBullet == 5) {
        g.uncheckBullet(6);
    } else if (checkedBullet == 6) {
        g.uncheckBullet(5);
    }
}

// Works the flag out afresh over all own runners instead of switching it, so it also falls back to
// 0 when the riding runner gets another order.
void updateRideModeFlag() {
    const raceDayState& st = theRaceDay;
    std::uint8_t rides = 0;
    for (int k = 1; k <= st.ownRunnerCount; ++k)
        if (game().getRidingOrder(meetingNumber(), raceNumber(), st.ownRunners[k]) == rideItself)
            rides = 1;
    gameSetupBlock.rideMode = rides;
}

}  // namespace raceDay

// Covers the runners of every player, not just the viewed one, and reads the card and the engine
// directly, so it does not depend on the orders panel having been built.
bool playerRidesShownRace() {
    using namespace raceDay;
    const raceCardView& race = card();
    for (int r = 1; r <= race.runners && r < cardRunnerSlots; ++r)
        if (game().findPlayerByTrainerRef(game().getHorseTrainer(race.horseId[r])) != 0 &&
            game().getRidingOrder(meetingNumber(), raceNumber(), r) == rideItself)
            return true;
    return false;
}

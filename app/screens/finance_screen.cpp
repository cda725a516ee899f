/*
 * Draws a yard's money screen, with weekly costs, staff and training levels, purchases, balance
 * and ledger, and acts on clicks in it. loadYard copies the game's figures into the shared state,
 * and the costs, levels and facilities are drawn from that copy, so it has to be loaded again
 * after new levels are sent to the game. Changed levels go through applyYardSettings, which both
 * ticks the bullets and sends the values. Purchases depend on the prices that buildFacilitiesPanel
 * stores: the cost line and the buying loop consider just the items with a price there.
 */
#include "app/finance_screen.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

enum financeTable : std::int32_t {
    ledgerTable = 1,
    costsTable = 2,
    levelsTable = 3,
    facilitiesTable = 4,
    balanceTable = 5,
};
// Purchase ids 1 to 6 index purchases as id - 1. The level groups start five apart and use three
// ids each, which lets updateFinanceScreen work out group and level from the id alone; 23 follows
// the last intensity item, 22.
enum financeItem : std::int32_t {
    firstPurchase = 1,
    lastPurchase = 6,
    firstStaffItem = 10,
    firstWageItem = 15,
    firstIntensityItem = 20,
    settingItem = 23,
};
constexpr std::int32_t upgradeButton = 53;
constexpr std::int32_t bulletImage = 5;
constexpr std::uint32_t white = 0xFFFFFFFF, debitColour = 0xFFFF6464;

// One group of three level items: first id, its y's, labels, tips, heading.
struct levelGroup {
    std::int32_t firstItem, y, labels, tips, heading, headingY;
};
// Labels, tips and ids run on by one within a group, so the third wage item is id 17 with label
// 236. The order staff, wage, intensity must match the levels array in applyYardSettings and the
// group numbers in updateFinanceScreen.
constexpr levelGroup levelGroups[] = {
    {firstStaffItem, 138, 234, 89, 230, 120},
    {firstWageItem, 200, 234, 92, 231, 182},
    {firstIntensityItem, 262, 237, 95, 232, 244},
};
constexpr std::int32_t levelItemStep = 14, levelItemX = 758, headingX = 742;

// The purchases in buying order: their text and the yard upgrade slot
// (1 training gallops ... 5 stud) they fill; 0 a box.
struct purchase {
    std::int32_t text, upgrade;
    bool (gameEngine::*buy)(int);
};
// An item's place here is its id, and two rules hang on it: items 1 to 5 must have an upgrade
// slot, as the owned list reads upgrades[upgrade - 1] for them, and item 4 must stay the one that
// offered() ties to jumps racing.
constexpr purchase purchases[] = {
    {316, 5, &gameEngine::buyStud},
    {317, 1, &gameEngine::buyYardUpgrade1},
    {318, 2, &gameEngine::buyAllWeatherGallops},
    {319, 3, &gameEngine::buyJumpingSchool},
    {320, 4, &gameEngine::buyStartingStalls},
    {321, 0, &gameEngine::buyYardBox},
};

struct financeState {
    std::uint8_t staffLevel = 1, wageLevel = 1;
    int intensity = 1;
    std::uint8_t trainingSetting = 0;
    trainerView trainer;
    yardView yard;
    int prices[lastPurchase + 1] = {};  // of the items offered; 0 not offered
};

financeState state;

int currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}
const char* money() {
    return game().getCurrencyText();
}

// A texts-file line with one number after the stated kinds: shown as it
// stands when it is not such a format.
bool formatIs(const char* format, const char* kinds) {
    // Passing a format whose conversions differ from the arguments would be undefined, so the
    // kinds must match exactly in number and order. Against "si", "%s costs %d" passes, while "%s"
    // alone fails at the end because i is still wanted.
    const char* want = kinds;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (*++p == '%') continue;
        while (*p == '-' || (*p >= '0' && *p <= '9')) ++p;
        // d counts as i, and width digits or a minus have been skipped, so %-5d matches i. A
        // length or precision such as %ld or %.2f does not.
        const char kind = *p == 'd' ? 'i' : *p;
        if (*want == '\0' || kind != *want) return false;
        ++want;
        if (!*p) break;
    }
    return *want == '\0';
}

// The player view comes first, as it supplies the stable number that the yard is looked up by.
void loadYard() {
    game().getPlayerView(state.trainer, currentPlayer());
    game().getYardView(state.yard, state.trainer.stableNumber);
}

void amountCell(int row, std::int32_t amount) {
    char text[60];
    formatText50(text, "%s%i", money(), amount);
    gui().setCellText(row, 2, text);
}

void buildCostsTable() {
    const yardView& y = state.yard;
    gui().addTable(costsTable, true, 1, 15, 110, 290, 24, 24, 2, 16, false, 0);
    gui().drawTableCaption(locText(296), false);
    // The week's note below the total runs on over the amount column.
    gui().setColumn(1, 210, white, false, false, 0, 0, false);
    gui().setColumn(2, 80, white, false, false, 0, 0, true);
    gui().setCellText(0, 1, "Item");
    gui().setCellText(0, 2, "Amount");
    int row = 0;
    std::int64_t total = 0;
    char text[120];
    auto item = [&](const char* label, std::int32_t amount) {
        gui().setCellText(++row, 1, label);
        amountCell(row, amount);
        total += amount;
    };
    if (formatIs(locText(297), "i"))
        formatTextBounded(text, sizeof text, locText(297), y.staff);
    else
        copyTextBounded(text, sizeof text, locText(297));
    item(text, y.costs[3]);
    item(locText(298), y.upkeep);
    if (y.furtherValues[1] != 0) item(locText(299), y.furtherValues[1]);
    item("Council Tax", y.value);
    const std::int32_t level = y.trainingIntensity == 2   ? 238
                               : y.trainingIntensity == 3 ? 239
                                                          : 237;
    formatText100(text, "%s %s", locText(300), locText(level));
    item(text, y.costs[4]);
    item(locText(301), y.furtherValue2);
    item(locText(302), y.costs[0]);
    item(locText(303), y.costs[5]);
    item(locText(304), y.furtherValues[0]);
    if (y.costs[6] != 0) item(locText(305), y.costs[6]);
    item(locText(306), y.overdraftInterest);
    item(locText(307), y.costs[2]);
    ++row;
    gui().setCellText(++row, 1, locText(308));
    formatText50(text, "%s%lld", money(), static_cast<long long>(total));
    gui().setCellText(row, 2, text);
    // With both optional lines present the total stands in row 14 and the note in 16 and 17,
    // within the table's 24 rows.
    row += 2;
    // The week's note takes two rows when one is too narrow for it.
    const std::string note = locText(game().isWeekStart() ? 309 : 310);
    gui().selectStyle(2);
    // Splits at the last space no more than 8 characters past the middle: a 60-character note is
    // cut at index 38 or before. Without such a space it stays on one row.
    const std::size_t at = note.rfind(' ', note.size() / 2 + 8);
    if (gui().textWidth(note.c_str()) > 280 && at != std::string::npos) {
        gui().setCellText(row, 1, note.substr(0, at).c_str());
        gui().setCellText(row + 1, 1, note.substr(at + 1).c_str());
    } else {
        gui().setCellText(row, 1, note.c_str());
    }
    gui().finishTable(costsTable);
    const bool works = game().hasYardWorks(state.trainer.reference);
    if (works) gui().stampImage(".\\gfx\\icons\\cloud.png", 255, 979, 70, 1.0f);
    if (state.trainer.banCountdown != 0)
        gui().stampImage(".\\gfx\\icons\\banned.png", 255, 979, works ? 111 : 70, 1.0f);
}

void buildLevelsPanel() {
    // A row more than the items need: the setting's fee may take a line of its
    // own under the last one.
    gui().addTable(levelsTable, true, 1, 738, 110, 230, 16, 0, 1, 16, false, 0);
    gui().drawTableCaption(locText(229), false);
    gui().finishTable(levelsTable);
    // The bullets are made here without regard to the current levels; applyYardSettings ticks
    // them, so it has to come later.
    for (const levelGroup& g : levelGroups) {
        gui().selectStyle(3);
        gui().printAt(locText(g.heading), headingX, g.headingY);
        for (int k = 0; k < 3; ++k)
            gui().addBullet(bulletImage, g.firstItem + k, 0, 255, levelItemX,
                            g.y + k * levelItemStep, 4, false, locText(g.labels + k), 1, 0,
                            g.tips + k, 2, 3, 0);
    }
    gui().selectStyle(3);
    gui().printAt(locText(233), headingX, 306);
    char text[120];
    if (formatIs(locText(240), "si"))
        formatTextBounded(text, sizeof text, locText(240), money(), state.yard.furtherValue);
    else
        copyTextBounded(text, sizeof text, locText(240));
    // The label's fee goes on a line of its own when the panel is too narrow.
    gui().selectStyle(2);
    // The room is 968 - 758 - 24 = 186. Ending the label at the space before the bracket leaves
    // the fee, from fee + 1, as a text of its own: "Extra (50)" becomes "Extra" with "(50)"
    // beneath it.
    char* fee = std::strstr(text, " (");
    if (fee && gui().textWidth(text) > 968 - levelItemX - 24) {
        gui().printAt(fee + 1, levelItemX + 20, 324 + 14);
        *fee = '\0';
    }
    gui().addBullet(bulletImage, settingItem, 0, 255, levelItemX, 324, 4, false, text, 1, 0, 98, 2,
                    3, 0);
}

bool offered(int item) {
    const purchase& p = purchases[item - 1];
    if (p.upgrade == 0) return state.yard.boxes < state.yard.maxBoxes;
    if (state.yard.upgrades[p.upgrade - 1] != 0) return false;
    // Item 4, the jumping school, is also held back when there is no jumps racing.
    return item != 4 || game().isJumpsRacing();
}

void buildFacilitiesPanel() {
    char text[160];
    if (formatIs(locText(322), "si"))
        formatTextBounded(text, sizeof text, locText(322),
                          state.trainer.name ? state.trainer.name : "", state.yard.boxes);
    else
        copyTextBounded(text, sizeof text, locText(322));
    // Room for the heading, "none" and all six offers, the most it ever holds.
    gui().addTable(facilitiesTable, true, 1, 15, 555, 1000, 11, 0, 1, 16, false, 0);
    gui().drawTableCaption(text, false);
    gui().finishTable(facilitiesTable);
    gui().selectStyle(3);
    gui().printAt(locText(323), 25, 561);
    gui().selectStyle(5);
    std::int32_t y = 576;
    const std::uint8_t* owned = state.yard.upgrades;
    if (owned[0] == 0 && owned[1] == 0 && owned[2] == 0 && owned[3] == 0) {
        gui().printAt(locText(314), 35, y);
        y += 15;
    }
    // Stud first, then the four others in their purchase order.
    for (int item = 1; item <= 5; ++item)
        if (owned[purchases[item - 1].upgrade - 1] != 0) {
            gui().printAt(locText(purchases[item - 1].text), 35, y);
            y += 15;
        }
    for (int item = firstPurchase; item <= lastPurchase; ++item) {
        // Cleared before the test, so an item no longer offered can't keep the price from an
        // earlier build and still be counted or bought.
        state.prices[item] = 0;
        if (!offered(item)) continue;
        const purchase& p = purchases[item - 1];
        state.prices[item] =
            p.upgrade == 0 ? state.yard.boxPrice : state.yard.upgradePrices[p.upgrade - 1];
        y += 22;
        formatTextBounded(text, sizeof text, "%s  (%s %s%i)", locText(p.text), locText(324),
                          money(), state.prices[item]);
        gui().addBullet(bulletImage, item, 0, 255, 15, y - 22 + 6, 4, false, text, 1, 0, 155, 2, 3,
                        0);
    }
}

// Makes the game and the bullets follow the state. In each group one bullet matches, so staff
// level 2 ticks id 11 and unticks 10 and 12; a level outside 1 to 3 would tick none. The bullets
// must exist and state.trainer must be loaded before this runs.
void applyYardSettings() {
    const std::int32_t levels[3] = {state.staffLevel, state.wageLevel, state.intensity};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k)
            gui().setBulletChecked(levelGroups[g].firstItem + k, k + 1 == levels[g]);
    gui().setBulletChecked(settingItem, state.trainingSetting != 0);
    game().setYardStaffLevels(state.trainer, state.staffLevel, state.wageLevel);
    game().setYardTrainingIntensity(state.trainer, state.intensity);
    game().setYardTrainingSetting(state.trainer, state.trainingSetting);
}

void buildBalancePanel() {
    gui().addTable(balanceTable, true, 1, 737, 413, 270, 4, 0, 1, 16, false, 0);
    gui().drawTableCaption(locText(325), false);
    gui().finishTable(balanceTable);
    std::int64_t a = 0, b = 0, c = 0;
    game().getPlayerBalance(currentPlayer(), a, b, c);
    // A first figure of zero leaves the panel with its caption alone.
    if (a == 0) return;
    char text[160];
    gui().selectStyle(2);
    formatTextBounded(text, sizeof text, "%s  %s%lld", locText(326), money(),
                      static_cast<long long>(a));
    gui().printAt(text, 737, 419);
    formatTextBounded(text, sizeof text, "%s %s%lld", locText(327), money(),
                      static_cast<long long>(b));
    gui().printAt(text, 737, 435);
    formatTextBounded(text, sizeof text, c > 0 ? "%s     +%s%lld" : "%s     %s%lld", locText(328),
                      money(), static_cast<long long>(c));
    gui().printAt(text, 737, 460);
}

// The amount is negated below zero so that the minus stands in front of the money sign: -250 gives
// a minus, the sign, then 250. Zero takes this branch too.
void signedAmount(char* out, std::size_t size, long long amount) {
    if (amount > 0)
        formatTextBounded(out, size, "+%s%lld", money(), amount);
    else
        formatTextBounded(out, size, "-%s%lld", money(), -amount);
}

void buildLedgerTable() {
    const int player = currentPlayer();
    const int n = game().getLedgerCount(player);
    // The last row is for the total, with at least one blank row above it: 30 entries make 32
    // rows, while 5 entries still make 24 and put the total in row 24.
    const int rows = n + 2 < 24 ? 24 : n + 2;
    gui().addTable(ledgerTable, true, 1, 328, 110, 400, 24, rows, 3, 16, false, 0);
    gui().drawTableCaption(locText(311), false);
    gui().setColumn(1, 70, white, false, false, 0, 0, true);
    gui().setColumn(2, 230, white, false, false, 0, 0, true);
    gui().setColumn(3, 111, white, false, false, 0, 0, true);
    gui().setCellText(0, 1, locText(267));
    gui().setCellText(0, 2, locText(312));
    gui().setCellText(0, 3, locText(313));
    long long total = 0;
    char text[60];
    for (int i = 1; i <= n; ++i) {
        ledgerEntryView entry;
        // Rows follow the entry number, so an entry that can't be read leaves its row blank and
        // adds nothing to the total.
        if (!game().getLedgerEntry(player, i, entry)) continue;
        const long long amount = static_cast<long long>(entry.amount);
        total += amount;
        gui().setCellText(i, 1, entry.dateText);
        gui().setCellText(i, 2, entry.reasonText ? entry.reasonText : "");
        signedAmount(text, sizeof text, amount);
        gui().setCellText(i, 3, text);
        if (amount <= 0) gui().setRowColour(i, 3, debitColour);
    }
    if (n > 0) {
        gui().setCellText(rows, 2, locText(315));
        signedAmount(text, sizeof text, total);
        gui().setCellText(rows, 3, text);
    } else {
        gui().setCellText(2, 1, locText(314));
    }
    gui().finishTable(ledgerTable);
}

void showUpgradeCost() {
    std::int64_t sum = 0;
    // The price is tested first, so a bullet is asked about only if the facilities panel made one
    // for it.
    for (int item = firstPurchase; item <= lastPurchase; ++item)
        if (state.prices[item] != 0 && gui().isBulletChecked(item)) sum += state.prices[item];
    if (sum == 0) {
        gui().setButtonState(upgradeButton, 1);
        return;
    }
    char text[120];
    formatText100(text, "%s %s%lld", locText(295), money(), static_cast<long long>(sum));
    gui().selectStyle(2);
    gui().printAt(text, 20, 743);
    gui().setButtonState(upgradeButton, 4);
}

// Buys every checked purchase in order. A refusal anywhere is reported, not
// only the last one's, and any success builds the screen again.
screenId buyChecked() {
    bool bought = false, refused = false;
    for (int item = firstPurchase; item <= lastPurchase; ++item) {
        if (state.prices[item] == 0 || !gui().isBulletChecked(item)) continue;
        if ((game().*purchases[item - 1].buy)(currentPlayer()))
            bought = true;
        else
            refused = true;
    }
    if (refused) gui().showTimedMessage(locText(294), 2, 0, 0);
    return bought ? screenFinance : 0;
}

}  // namespace

void buildFinanceScreen() {
    drawScreenHeader(true, false, true);
    drawHelpButton();
    loadYard();
    buildCostsTable();
    buildLevelsPanel();
    buildFacilitiesPanel();
    // The state takes the yard's own levels before they are sent; otherwise applyYardSettings
    // would send back whatever an earlier visit left.
    state.staffLevel = state.yard.staffingLevel;
    state.wageLevel = state.yard.wageLevel;
    state.intensity = state.yard.trainingIntensity;
    state.trainingSetting = state.yard.trainingSetting;
    applyYardSettings();
    // Sending the levels resets the yard's wage and training costs, so the
    // costs are shown as they stand after it.
    loadYard();
    buildCostsTable();
    buildBalancePanel();
    buildLedgerTable();
    gui().addButton(upgradeButton, 2, 350, 743, "Upgrade", 156, 1, false, 0, 255);
    drawBackButton();
}

screenId updateFinanceScreen() {
    const frameInput& in = gameSetupBlock.input;
    screenId next = 0;
    if (in.button == upgradeButton) next = buyChecked();
    const std::int32_t checked = in.bulletChecked;
    if (checked >= firstStaffItem && checked < settingItem) {
        // Id 17 gives (17 - 10) % 5 + 1 = 3 and group 7 / 5 = 1, so wage level 3. Ids 13, 14, 18
        // and 19 give 4 or 5 and are passed over.
        const std::int32_t k = (checked - firstStaffItem) % 5 + 1;
        const std::int32_t group = (checked - firstStaffItem) / 5;
        if (k <= 3) {
            if (group == 0) state.staffLevel = static_cast<std::uint8_t>(k);
            if (group == 1) state.wageLevel = static_cast<std::uint8_t>(k);
            if (group == 2) state.intensity = k;
            applyYardSettings();
            loadYard();
            buildCostsTable();
        }
    }
    if (checked == settingItem || in.bulletUnchecked == settingItem) {
        state.trainingSetting = checked == settingItem ? 1 : 0;
        applyYardSettings();
        loadYard();
    }
    // Ticks a level again when it is clicked off, so that the group isn't left without one; a
    // level changes by ticking another.
    if (in.bulletUnchecked >= firstStaffItem && in.bulletUnchecked < settingItem)
        gui().checkBullet(in.bulletUnchecked);
    showUpgradeCost();
    return next;
}

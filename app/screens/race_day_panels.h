#pragma once
// What the race-day screen's frame and its two panels share: the race shown,
// the widget ids, and the panels' operations.

#include <cstdint>
#include <string>

#include "game_interface/day_views.h"
#include "screens/race_day_screen.h"

class gameEngine;
struct formCardView;
class guiManager;

namespace raceDay {

enum widget : std::int32_t {
    // Tables.
    oddsTable = 1,
    betsTable = 2,
    resultsTable = 3,
    jockeyTable = 4,
    goingTable = 5,
    ownRunnerTable = 6,
    preferenceHeadingTable = 7,
    // Drop-downs and the input box.
    orderList = 1,
    betTypeList = 2,
    stakeBox = 1,
    // Bullets 1..7 instructions, 8..10 course preference.
    firstInstruction = 1,
    lastInstruction = 7,
    firstPreference = 8,
    lastPreference = 10,
    // Buttons.
    submitButton = 42,
    helpButton = 70,
    maxWinButton = 129,
    maxEachWayButton = 130,
    maxStraightButton = 131,
    maxReverseButton = 132,
};

// The bet-type drop-down's place, and the slip's picture that the betting
// messages are shown over.
constexpr std::int32_t betTypeListX = 238, betTypeListY = 663;
constexpr std::int32_t slipLeft = 120, slipRight = 598, slipMessageY = 578;
// The slip picture's top and bottom edges; its buttons' two rows stand
// inside them.
constexpr std::int32_t slipTop = 565, slipBottom = 765;
constexpr std::int32_t slipUpperRowY = 712, slipLowerRowY = 738;
// The orders panel's span; its messages go below the bullets.
constexpr std::int32_t ordersLeft = 104, ordersRight = 322, ordersMessageY = 412;

gameEngine& game();
guiManager& gui();
// Today's meetings as read at the last build, and the race shown.
meetingTable& meetings();
const meetingView& meeting();
raceCardView& card();
int viewedPlayer();

// The frame. Today's results default to the race day's place (zeros).
void drawRaceTitleLine();
void drawEarlierResults(std::int32_t x, std::int32_t y, std::int32_t lines);

// A timed message centred over a panel's span, kept on the screen.
void showPanelMessage(const char* text, std::int32_t seconds, std::int32_t left, std::int32_t right,
                      std::int32_t y);

// The riding orders panel.
void buildOrdersPanel();
void drawOwnRunnerList();
void saveRunnerOrders();
void showOwnRunner(int index);
void changeRidingOrder(int order);
void applyBulletExclusions(std::int32_t checkedBullet);
void updateRideModeFlag();
void lockInstructionsByOrder(int order);

// Table columns of a fixed layout; heading 0 leaves the header empty, a
// column without width runs its text on over the cells beside it.
struct tableColumn {
    std::int32_t width;
    std::uint32_t colour;
    std::int32_t heading, tip;
};
// Bit c of clickable makes column c take clicks.
void setTableColumns(const tableColumn* columns, int count, std::uint32_t clickable = 0);
// Text for cell (row, c) of the current table that runs on over the empty
// cells beside it, cut to the span's width (columns[c - 1] is c's layout).
void setSpanningCell(const tableColumn* columns, int row, int c, std::int32_t span,
                     const char* text);

// One multiple bet as the game interface gives it.
struct multipleBet {
    int type = 0, stake = 0, legs = 0, settled = 0;
    int legRaces[7] = {}, legRunners[7] = {}, legHorses[7] = {};
    float returns = 0;
};
// Multiple n of the player on the meeting (race 0 any, else the open ones
// with a leg in it).
bool readMultiple(int player, int meeting, int n, int race, multipleBet& bet);
// Its rows from row: type badge in column 1, leg count at the column, stake
// and type beside it; the legs below at the column.
void putMultipleRows(const multipleBet& bet, int row, std::int32_t column);
// "(r1) horse, (r2) horse": the legs of a multiple; "£100 Win multiple".
std::string multipleLegsText(const multipleBet& bet);
std::string multipleStakeText(const multipleBet& bet);

// The links of a form card's runner: its horse (16; GUI text 451 when the
// horse is no longer in the game), trainer (36) or jockey (37).
enum class runnerLink { horse, trainer, jockey };
screenId followRunnerLink(runnerLink link, const formCardView& card, int runner);

// The betting panel.
void drawOddsBoard();
void drawBetSlip(bool editStake);
void updateMaxBetButtons();
void selectBetRunner(int row);
void chooseBetType(int index);
void takeStake();
// The stake of a maximum-stake bet of the type with that money.
std::int64_t maxStakeFor(int type, std::int64_t money);
const char* maxStakeBet(int type, bool& refused);
const char* submitBet(bool& placed);
void afterPlacedBet();

}  // namespace raceDay

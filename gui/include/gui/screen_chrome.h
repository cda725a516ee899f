#pragma once
// The pieces most screens share, over the GUI manager (pGuiManager) and the
// running game (pGameEngine): the screen header and status line, the back,
// home and help buttons, the flat/jumps switch and the list mode that
// follows it, the player-note editor on table rows, badges in table cells,
// portraits of horses, trainers and jockeys, and a few formatters.
//
// Pictures are stamped onto the canvas, so these run in a screen's build;
// the switch and the note editor run in its update. The views passed in are
// the screen's own records, filled by it beforehand.
//
// The formatters answer static buffers that the next call overwrites.

#include <cstdint>

struct courseView;
struct horseView;
struct jockeyView;
struct trainerView;

// Portraits a horse colouring 0..4 has (screen 1 sets them at each start).
inline constexpr int horseColourings = 5;
extern std::uint8_t horsePortraitCounts[horseColourings];

// Header and status line; both return 370 (0 without the status line).
std::int32_t drawScreenHeader(bool withStatus, bool showRecords, bool showMode);
std::int32_t drawStatusLine(std::int32_t trainerRow, bool showRecords, bool showMode);
void drawPlayersMoneyLine();

// Buttons.
void drawBackButton();
void drawHelpButton();
void drawFlatJumpsToggle(std::int32_t x, std::int32_t y, bool force);
// Whether this frame's click was the switch's (the screen is then built again).
bool handleFlatJumpsToggle();
void setListModeByGame();
void setListModeByView();
void setListModeByCourse(const courseView& course);

// The note editor on a table's rows, called every frame by the screen.
void handleNoteCell(std::int32_t tableId, std::int32_t noteColumn, std::int32_t editColumn,
                    std::int32_t horse);
bool saveNoteInput();

// Badges in the current table's cells.
void markLeadingHorse(std::int32_t row, std::int32_t column, bool checkLeader,
                      const horseView& horse, bool leaderOnly);
void markLeadingTrainer(std::int32_t row, std::int32_t column, const trainerView& trainer);
void markLeadingJockey(std::int32_t row, std::int32_t column, const jockeyView& jockey);
void setRegionCellIcon(std::int32_t row, std::int32_t column, std::int32_t country, bool force);
bool stampRegionIcon(std::int32_t x, std::int32_t y, std::int32_t country, std::int32_t home);

// Portraits.
std::int32_t horsePortraitNumber(const horseView& horse);
std::int32_t trainerPortraitNumber(std::int32_t n);
std::int32_t jockeyPortraitNumber(std::int32_t n);
std::int32_t trainerSilksNumber(std::int32_t trainerRow);
// With a horse, its leader and injury badges too.
void drawHorsePortrait(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t alpha,
                       const horseView* horse);
void drawTrainerPortrait(std::int32_t trainer, std::int32_t x, std::int32_t y, bool showWorks,
                         bool showLeader);
void drawSmallTrainerPortrait(std::int32_t trainer);
void drawJockeyPortrait(std::int32_t jockey, std::int32_t x, std::int32_t y, bool showLeader);

// Texts.
const char* formatNameWeight(const jockeyView& jockey, std::int32_t extra);
// In the shared textScratch.
const char* formatJockeyBooking(const jockeyView& jockey);
const char* formatCount(std::int32_t n, const char* suffix);

// The data set (1..3) of the current schedule, whose portraits and region
// pictures are shown.
std::int32_t chromeDataSet();

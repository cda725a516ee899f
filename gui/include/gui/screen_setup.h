#pragma once
// The records every screen, the navigation and the screen chrome share: the
// screen numbers, the arguments of the screen being entered, the frame's
// input results, the game set-up block (whose set-up fields are also the
// byte image of "genset.idx"), the backdrop and corner-picture tables, and
// the screen globals the toolkit reads.
//
// The records hold named fields; only the file image has offsets, and it is
// written and read field by field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class guiManager;

// A screen number; the current one is currentScreen.
using screenId = std::int32_t;

enum : screenId {
    screenStart = 1,  // transient: new-game defaults, then 6
    screenPlayerSetup = 3,
    screenCredits = 4,
    screenTitle = 5,
    screenSplash = 6,
    screenDayStart = 9,  // transient
    screenOffice = 10,
    screenTraining = 13,
    screenDiary = 14,
    screenDeclarations = 15,
    screenHorseData = 16,
    screenRacecourses = 17,
    screenFinance = 18,
    screenTopHorses = 19,
    screenRaceDay = 20,
    screenRaceCard = 21,
    screenBreeding = 22,
    screenJockeyFeedback = 23,
    screenApprentices = 24,
    screenFormQuery = 25,
    screenHorseAlerts = 27,
    screenBettingSlip = 28,
    screenAuction = 31,
    screenRaceResult = 32,
    screenFormCard = 33,
    screenNews = 34,
    screenContinueRaceDay = 35,  // transient
    screenStablePage = 36,
    screenJockeyPage = 37,
    screenTrainersLeague = 38,
    screenJockeysLeague = 39,
    screenSeasonEnd = 40,
    screenHorseBid = 41,
    screenHorseList = 42,
    screenRaceHistory = 43,
    screenNextDay = 44,  // transient
    screenNewGameOptions = 46,
    screenPedigree = 49,
    screenKit = 59,
    screenKitNewRace = 60,
    screenKitRaceFiles = 61,
    screenKitHorseFiles = 62,
    screenRaceView = 900,
    resultEndGame = 998,            // end the game and show the title
    resultQuit = 999,               // frameMain returns true
    resultRebuildHorseData = 1000,  // screen 16 built again
};

// The arguments of the screen being entered. The caller fills them before a
// switch; the history keeps the context (context and contextText) only.
struct screenParams {
    std::string horseQuery;            // horse-name query, or card query for 33
    std::int32_t courseId = 0;         // screen 17
    std::int32_t listMode = 0;         // 0 no jumps racing, 1 flat view, 2 jumps view
    std::int32_t browseFlag = 0;       // form-card viewer opened from the race files
    std::uint8_t queryFlag = 0;        // form-card viewer query flag
    std::uint8_t currentRace = 0;      // screen 32 shows today's current race
    const void* raceRecord = nullptr;  // a race record for 32 and 43
    std::int32_t horseId = 0;          // 1..2400, screen 16 and others
    std::int32_t personId = 0;         // trainer or jockey, screens 36 and 37
    std::int32_t context[6] = {};      // the screen's own or its caller's state
    std::string contextText;
    // The form-card viewer's arguments beside the query.
    std::int32_t cardNumber = 0;     // one card of the form book shown alone
    std::uint8_t cardLoaded = 0;     // the caller filled the viewer's card
    std::uint8_t fromRaceDay = 0;    // compare the card with today's current race
    std::int32_t resultNumber = 0;   // which found card to show; 0 the newest
    std::int32_t trainerFilter = 0;  // the stored-name key the search matches
    std::int32_t featureRace = 0;    // the feature race of the race history (43)
};

// This frame's widget and input results, filled by fillFrameInput (see
// gui_manager.h) after the manager's pass.
struct frameInput {
    std::int32_t button = 0;           // clicked button id
    std::int32_t bulletChecked = 0;    // bullet whose click checked it
    std::int32_t bulletUnchecked = 0;  // check box whose click unchecked it
    std::int32_t dropListId = 0;       // drop-down whose selection changed
    std::int32_t dropListIndex = 0;    // its new index (0 the none item)
    std::int32_t tableId = 0;          // table clicked
    std::int32_t rowKey = 0;           // row key of the clicked, else hovered, cell
    std::int32_t column = 0;
    std::int32_t tableUnderMouse = 0;
    std::int32_t textLink = 0;     // always 0: no text link is ever created
    std::int32_t inputDone = 0;    // input box finished this frame
    std::int32_t altClick = 0;     // second mouse key, stored after the update
    std::uint8_t noneChosen = 0;   // the drop-down's none item was chosen
    std::uint8_t releasedKey = 0;  // released character
};

// The game set-up block, in memory for the whole run. Set-up fields (those
// with a default) are the file image; the rest is run state.
struct gameSetup {
    // Set-up fields.
    std::int32_t schedule = 1;  // 1 UK, 2 USA, 3 Australia
    std::uint8_t jumpsRacing = 1;
    std::int32_t gameLength = 0;   // days; 9999 no limit; 0 not chosen
    std::int32_t playerCount = 1;  // 1..6
    std::int32_t turnPlayer = 1;   // 1..playerCount
    std::uint8_t simpleTraining = 1;
    std::uint8_t spare36 = 0;  // cleared by the defaults, never read
    std::uint8_t bettingGame = 0;
    std::int32_t spare38 = 0;                            // cleared by the defaults, never read
    std::string playerNames[6];                          // at most 20 characters each
    std::uint8_t playerColours[6] = {1, 2, 3, 4, 5, 6};  // silks 1..10
    std::uint8_t spare12f = 0;
    std::uint8_t soundOff = 0;
    std::uint8_t spare131 = 0;
    std::uint8_t fieldIndicatorOff = 0;
    std::uint8_t vsyncWindowed = 0;
    std::uint8_t spare134 = 0;
    std::uint8_t decimalOdds = 0;
    std::uint8_t metric = 0;
    std::uint8_t tipsOff = 0;
    std::uint8_t weightUnits = 0;  // 0 stones and pounds, 1 pounds, 2 kilograms
    std::uint8_t winnerAnnounced = 0;
    std::uint8_t difficulty = 2;  // 1..3
    std::uint8_t commentary = 1;
    std::uint8_t keepRaceDetails = 1;
    std::uint8_t diaryAlerts[4] = {1, 0, 0, 0};
    std::int32_t stableSort[6] = {};  // office stable table, players 1..6
    std::int32_t viewDiscipline = 0;  // 0 flat, 1 jumps

    // Run state (never in the file image). The players' trainer views live
    // with the application, which sees the game interface's records.
    std::string dateText;  // at most 22 characters
    std::int32_t raceDayMeeting = 0;
    std::int32_t raceDayRace = 0;
    std::int32_t viewedPlayer = 0;  // currentPlayer
    screenParams params;
    frameInput input;
    std::uint8_t raceDayShown = 0;
    std::uint8_t rideMode = 0;
    std::int32_t stablePageState = 0;
    std::int32_t declarationsState[2] = {};
    std::uint8_t topHorseFilters[7][12] = {};  // check items 1..11, players 1..6
    std::uint8_t officePanelState[48] = {};
    std::int32_t kitState[2] = {};
    std::int32_t kitWriteBack = 0;
    std::int32_t stallSizes[3] = {};
};

inline constexpr std::size_t gameSetupImageSize = 25904;

// The set-up fields' defaults (those of screen 1); run state is left alone.
// Names are GUI text 228 formatted with 1..6 (shown as it stands when it is
// not a format of one number).
void setGameSetupDefaults(gameSetup& setup);

// The file image: set-up fields at their offsets, run state as zeros.
std::vector<std::uint8_t> encodeGameSetup(const gameSetup& setup);

// Reads an image of "genset.idx" (fileName names it in the message). On
// success the set-up fields are copied into setup (run state untouched) and
// true is returned; otherwise message says which file and field failed and
// setup is unchanged.
bool decodeGameSetup(const std::uint8_t* bytes, std::size_t size, const char* fileName,
                     gameSetup& setup, std::string& message);

// The form-book filters the horse data screen shares with its neighbours,
// saved and restored by the history.
struct formFilterSet {
    std::int32_t position = 0;
    std::int32_t distance = 0;
    std::int32_t raceType = 0;
    std::int32_t discipline = 0;
};

// Screen pictures: the backdrop and corner picture of a screen, "" when it
// has none (every number outside 0..69 has none).
const char* backdropName(screenId screen);
const char* cornerPictureName(screenId screen);

// The screen globals.
extern gameSetup gameSetupBlock;
extern screenId currentScreen;
extern bool screenDirty;    // build the current screen on the next frame
extern bool helpPageShown;  // the mouse is over the help button
extern bool inputBlocked;   // the frame after a build reads no input
extern guiManager* pGuiManager;
extern formFilterSet formFilters;

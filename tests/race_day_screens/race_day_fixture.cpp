/*
 * Starts a seeded game in scratch folders and plays the race-day screens on it frame by frame with
 * injected clicks, keys and wheel steps. startGame has to come first, once a test, because the
 * other steps rely on the game, meeting and race it sets. Building a screen also chooses the
 * update function that each later frame calls. Typed stakes and list steps are only queued; they
 * reach the screen as frames are run, and what is left waits for the next run. Answers other than
 * 0 are collected in order for the tests to read.
 */
#include "race_day_fixture.h"

#include <cstdio>
#include <filesystem>

#include "game_interface/game_lifecycle.h"
#include "game_interface_b_world.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "platform/key_codes.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

// The game reseeds from the clock between races: the ticking clock of the
// game-interface tests makes every run repeat exactly.

void raceDayTest::startGame(int players, std::uint32_t seed) {
    // The run folder's pictures are the build's own: a second start would
    // write stand-ins over them.
    ASSERT_EQ(game, nullptr) << "one game a test";
    // The base set-up runs here and not in SetUp, which is empty, so a test can set its options
    // before starting the game. TearDown in turn does nothing when no game was made.
    guiCoreTest::SetUp();
    namespace fs = std::filesystem;
    // The build's pictures and the shipped data and texts.
    fs::remove_all(run.path() / "gfx");
    // The old folder had to go first: a link cannot be made where something already stands.
    fs::create_directory_symlink(fs::path(VELMORA_RUN_DIR) / "gfx", run.path() / "gfx");
    for (const auto& entry : fs::directory_iterator(testing_support::sourceDir() / "data"))
        fs::create_symlink(entry.path(), run.path() / "data" / entry.path().filename());
    for (int s = 1; s <= 3; ++s)
        fs::create_directories(user.path() / "data" / std::to_string(s) / "edited names");
    fs::create_directories(user.path() / "saves");
    setRandomState(seed);
    // Each seed gets its own stretch of clock: seed 1 starts at 100000, seed 2 at 200000. Seeds up
    // to 21474 keep the product within 32 bits.
    clockSeconds = static_cast<std::int32_t>(seed) * 100000;
    // Set before createGame, so that the making of the game already runs on the ticking clock.
    setRandomClock(tickingClock);
    const std::string folder = user.path().string() + "/";
    game = createGame(1, 1, 1, 0, 0, 0, 0, detailCapture, 1, folder.c_str(), 2);
    ASSERT_NE(game, nullptr);
    pGameEngine = game;
    newGameRecord record;
    record.gameMode = 2;
    record.playerCount = players;
    record.moneyUnit = 100;
    for (int p = 0; p < players; ++p) {
        std::snprintf(record.names[p], sizeof record.names[p], "Player %d", p + 1);
        record.ages[p] = 40;
    }
    game->addPlayers(record);
    gameSetupBlock.schedule = 1;
    gameSetupBlock.playerCount = players;
    gameSetupBlock.turnPlayer = 1;
    // The last player is viewed while player 1 has the turn, so in a game of two the screen opens
    // for player 2, the one who runs the race.
    gameSetupBlock.viewedPlayer = players > 1 ? players : 1;
    startManager();
    loadGuiTexts();
    gui->loadTips();
    meetingTable today;
    game->getTodayMeetings(today);
    // Makes a race current, which has to happen before its meeting and number are read below.
    ASSERT_TRUE(game->prepareNextRace(today)) << "no meeting today";
    game->getCurrentRace(meeting, race);
    ASSERT_GE(meeting, 1);
    ASSERT_GE(race, 1);
    resetRaceDayPanels();
    // The panel state is global and outlives a test; without this a slip could carry over into the
    // next one.
    theRaceDay = raceDayState{};
}

void raceDayTest::TearDown() {
    if (!game) return;
    guiCoreTest::TearDown();
    destroyGame();
    pGameEngine = nullptr;
    setRandomClock(nullptr);
}

void raceDayTest::settleRace() {
    meetingTable table;
    game->getTodayMeetings(table);
    ASSERT_TRUE(game->prepareNextRace(table));
    // The runtime reads the run's records until the result is settled.
    const auto run = runCurrentRace(game, table);
    ASSERT_NE(run, nullptr);
    bool record = false;
    int time = 0;
    game->processRaceResult(table, record, time);
    theRaceView.resultFlag = record;
    theRaceView.resultFlagTime = time;
}

void raceDayTest::nextRace() {
    // On true the step ends here and meeting and race keep their old values.
    ASSERT_FALSE(game->advanceRaceDay());
    meetingTable table;
    game->getTodayMeetings(table);
    ASSERT_TRUE(game->prepareNextRace(table));
    game->getCurrentRace(meeting, race);
}

void raceDayTest::giveRunners(int player, std::initializer_list<int> runners) {
    meetingTable today;
    game->getTodayMeetings(today);
    const raceCardView& card = today.meetings[meeting].races[race];
    gc::trainer* trainer =
        theWorld.trainers[static_cast<std::size_t>(game->getPlayerTrainerRef(player))];
    // Changes the trainer in the world itself, while the card only serves to turn card numbers
    // into horses. Tests call it before building the screen.
    for (int r : runners)
        theWorld.horses[static_cast<std::size_t>(card.horseId[r])]->pTrainer = trainer;
}

void raceDayTest::buildScreen() {
    buildScreen(screenRaceDay, buildRaceDayScreen, updateRaceDayScreen);
}

void raceDayTest::buildScreen(screenId screen, void (*build)(), screenId (*update)()) {
    updateScreen = update;
    showScreen(screen, [build] { build(); });
}

void raceDayTest::frames(int count, const std::function<void(int)>& act) {
    runFrames(count, [&](int f) {
        // A key shows the frame after it is let go: one every other frame.
        if (!pendingKeys.empty() && f % 2 == 0) {
            const char c = pendingKeys.front();
            pendingKeys.erase(pendingKeys.begin());
            tap(c == '\r' ? HGEK_ENTER : c);
        }
        if (pendingWheel != 0) {
            const int step = pendingWheel > 0 ? 1 : -1;
            pendingWheel -= step;
            // The sign is turned round: a positive count, towards later items, is a wheel step of
            // -1.
            injectMouseWheel(engine, -step);
        }
        if (act) act(f);
        const screenId next = updateScreen();
        if (next == 0) return;
        answers.push_back(next);
        // Only the race day answering with itself is built again; after other answers the screen
        // stays up for further clicks.
        if (next == screenRaceDay && currentScreen == screenRaceDay) {
            resetRaceDayPanels();
            buildScreen();
        }
    });
}

const raceCardView& raceDayTest::shownCard() {
    return raceDay::card();
}

void raceDayTest::clickRow(std::int32_t id, int row, float x) {
    guiTable* table = gui->findTable(id);
    ASSERT_NE(table, nullptr) << id;
    // The pitch is measured from the table as it stands; one without rows falls back to 20.
    const int pitch = table->rowCount() > 0 ? table->totalHeight() / table->rowCount() : 20;
    const int y = table->y() + (row - table->firstVisibleLine()) * pitch + pitch / 2;
    clickAt(x, static_cast<float>(y));
}

screenId raceDayTest::clickTableCell(std::int32_t id, int row, int column) {
    guiTable* table = gui->findTable(id);
    // An ASSERT can only stand in a function returning void, hence the check followed by a plain
    // return.
    EXPECT_NE(table, nullptr) << id;
    if (table == nullptr) return 0;
    const float x = static_cast<float>(table->x() + table->columnOffset(column) + 8);
    answers.clear();
    frames(4, [&](int f) {
        if (f == 0) clickRow(id, row, x);
    });
    return answers.empty() ? 0 : answers.front();
}

void raceDayTest::stepList(float x, float y, int steps) {
    // The pointer must stay on the list until the queued steps are used up, so no other move may
    // come between.
    moveTo(x, y);
    pendingWheel = steps;
}

void raceDayTest::typeStake(const char* digits) {
    pendingKeys = std::string(digits) + "\r";
}

// Looks up the board row of a given runner, the reverse of oddsOrder; 0 means that the runner is
// not on the board.
int raceDayTest::oddsRow(int runner) const {
    for (int i = 1; i < raceDayState::runnerSlots; ++i)
        if (theRaceDay.oddsOrder[i] == runner) return i;
    return 0;
}

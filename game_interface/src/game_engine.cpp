/*
 * Starts a game, ends it and moves it between regions, working on globals such as theWorld,
 * theFormBook and pGame. createGame stores the region, clears leftovers and constructs the engine,
 * whose constructor sets the options and then builds the world. destroyRunningGame, installed as
 * the destroy handler, first drops pointers into the world, then frees its objects, then deletes
 * the engine. switchRegion keeps the engine and the horses but replaces courses, stables, players
 * and jockeys. The lookups in engine_internal turn 1-based numbers into pointers and give null for
 * numbers out of range.
 */
#include "game_interface/game_engine.h"

#include <cstring>
#include <string>

#include "engine_internal.h"
#include "season/app_services.h"
#include "season/course_loader.h"
#include "season/day_cycle.h"
#include "season/day_event_list.h"
#include "season/form_book.h"
#include "season/horse_alert_list.h"
#include "season/people_loaders.h"
#include "season/race_conditions.h"
#include "season/saved_horse_tables.h"
#include "season/world_init.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/auction.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/tipster.h"
#include "world/trainer.h"

// A non-null pGame means a game is running: createGame then refuses to start another, and
// destroyRunningGame does nothing when it is null.
gameEngine* pGame = nullptr;
gameEngine* pGameEngine = nullptr;

namespace engine_internal {

// A reference in range can still give null, because a table slot may be empty, so callers test the
// result.
gc::horse* horseAt(int horseRef) {
    if (horseRef < 1 || horseRef > gameWorld::lastHorse) return nullptr;
    return theWorld.horses[static_cast<std::size_t>(horseRef)];
}

gc::jockey* jockeyAt(int jockeyRef) {
    if (jockeyRef < 1 || jockeyRef > gameWorld::lastJockey) return nullptr;
    return theWorld.jockeys[static_cast<std::size_t>(jockeyRef)];
}

// Computer trainers fill rows 1 to computerTrainers and players follow. The second test is needed
// because playerCount and the vector's size are changed separately: a count ahead of the vector
// would index past its end.
gc::trainer* trainerAt(int row) {
    if (row < 1 || row > gameWorld::computerTrainers + theWorld.playerCount) return nullptr;
    if (static_cast<std::size_t>(row) >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[static_cast<std::size_t>(row)];
}

// Player numbers shift past the computer trainers: if there were 100 of those, player 2 would be
// row 102.
gc::trainer* playerAt(int player) {
    if (player < 1 || player > theWorld.playerCount) return nullptr;
    return trainerAt(gameWorld::computerTrainers + player);
}

// stableSlots itself is out of range, unlike lastHorse and lastJockey, which are valid numbers.
stable* stableAt(int number) {
    if (number < 1 || number >= gameWorld::stableSlots) return nullptr;
    return theWorld.stables[static_cast<std::size_t>(number)];
}

}  // namespace engine_internal

namespace {

// The running state of a game: everything that points into the world's
// objects goes before they are freed.
void clearWorldState() {
    theWorld.programme.clearDays();
    theAuction.resetLots();
    if (theWorld.pBookmaker != nullptr) theWorld.pBookmaker->reset();
    theWorld.pToday = nullptr;
    liveRaceReplay.pRaceDetails = nullptr;
    liveRaceReplay.pMeeting = nullptr;
    theFormBook.clear();
    for (gc::tipster* t : theWorld.tipsters)
        if (t != nullptr) t->clearStats();
}

// What a next game must not inherit from this one.
void forgetGame() {
    // Runs at both ends of a game's life: when one is destroyed, and in createGame before the
    // engine is constructed. It leaves schedule and jumpsRacing alone, because createGame has
    // already set them for the new game by then.
    racingRules::resetLeaders();
    resetAnnouncedLeaders();
    engine_internal::resetLeaderCaches();
    engine_internal::resetClaimBlock();
    engine_internal::forgetPreparedDay();
    theDistanceCycle = distanceCycle{};
    theDayEventList.clear();
    theHorseAlertList.clear();
    theStallionList.clear();
    theSavedHorseTables.reset();
    theWorld.gameType = 0;
    theWorld.playerCount = 0;
    theWorld.currentMeeting = 0;
    gallopTrialRace = 0;
}

int destroyRunningGame() {
    if (pGame == nullptr) return 0;
    clearWorldState();
    freeWorldData();
    forgetGame();
    delete pGame;
    pGame = nullptr;
    pGameEngine = nullptr;
    forgetRandomSeeding();
    return 0;
}

}  // namespace

// The returned engine belongs to the game: destroyRunningGame deletes it, so the caller must not.
// The region and the jumps setting are stored before the constructor runs, because the constructor
// builds the world.
gameEngine* createGame(int textMode, int schedule, std::uint8_t jumpsRacing, int variationFlag,
                       std::uint8_t decimalOdds, std::uint8_t distanceUnits,
                       std::uint8_t weightUnits, std::uint8_t detailCapture, int saveSlot,
                       const char* userFolder, int difficulty) {
    // A refused call changes nothing: the running game keeps its schedule.
    if (pGame != nullptr) return nullptr;
    setDestroyGameHandler(destroyRunningGame);
    theWorld.schedule = schedule;
    theWorld.jumpsRacing = jumpsRacing != 0 ? 1 : 0;
    forgetGame();
    pGame = new gameEngine(textMode, variationFlag, decimalOdds, distanceUnits, weightUnits,
                           userFolder, difficulty);
    setRaceDetailCapture(detailCapture != 0);
    gallopTrialRace = 0;
    setFormBookSlot(saveSlot);
    theWorld.today = theSeasonTable.seasonStart();
    return pGame;
}

gameEngine::gameEngine(int textMode, int variationFlag, std::uint8_t decimalOdds,
                       std::uint8_t distanceUnits, std::uint8_t weightUnits,
                       const char* userFolder, int difficulty) {
    std::memcpy(tag, "_WIP", sizeof tag);
    theGameOptions.setTextMode(textMode);
    theGameOptions.decimalOdds = decimalOdds;
    theGameOptions.distanceUnits = distanceUnits;
    theGameOptions.weightUnits = weightUnits;
    theGameOptions.difficulty = static_cast<std::uint8_t>(difficulty);
    // A null folder keeps the one already set. This has to precede the load below, which reads the
    // saved horse tables from theGameOptions.userFolder.
    if (userFolder != nullptr) theGameOptions.setUserFolder(userFolder);
    theGameOptions.trainingFlag = 1;
    // Must come before the bookmaker's difficulty is set, as pBookmaker is part of the world and
    // is used there without a null test.
    initialiseWorld(variationFlag);
    theSavedHorseTables.load(theGameOptions.userFolder);
    theWorld.pBookmaker->setDifficulty(theGameOptions.difficulty);
    theStallionList.clear();
}

bool gameEngine::addPlayers(const newGameRecord& record) {
    if (record.playerCount < 0 || record.playerCount > newGameRecord::maxPlayers) return false;
    for (int i = 0; i < record.playerCount; ++i) {
        // The unit is widened to 64 bits before it is multiplied, so the product does not overflow
        // 32 bits. A unit of 50 gives 50000, doubled to 100000 at difficulty 1 or halved to 25000
        // at difficulty 3, before moneyForSchedule is applied.
        std::int64_t money = static_cast<std::int64_t>(record.moneyUnit) * 1000;
        if (theGameOptions.difficulty == 1) money *= 2;
        if (theGameOptions.difficulty == 3) money /= 2;
        money = racingRules::moneyForSchedule(money);
        char name[newGameRecord::nameCapacity];
        copyTextBounded(name, sizeof name, record.names[i]);
        if (!sm_addPlayer(name, record.ages[i], static_cast<std::int32_t>(money), 2,
                          theGameOptions.difficulty))
            return false;
    }
    if (record.gameMode != 0) theWorld.gameType = record.gameMode;
    return false;
}

void gameEngine::setPlayerSilks(int player, std::uint16_t silks) {
    if (gc::trainer* t = engine_internal::playerAt(player)) t->portrait = silks;
}

void gameEngine::setAllPlayersMoney(std::int64_t amount) {
    for (int p = 1; p <= theWorld.playerCount; ++p)
        if (gc::trainer* t = engine_internal::playerAt(p)) t->setBalance(amount);
}

// Changes the region number alone; switchRegion does the rebuilding. As switchRegion returns false
// when the number already matches, calling this first would stop it.
void gameEngine::setRegion(int schedule) { theWorld.schedule = schedule; }

namespace {

// A form card's course in the current region's table, as the same layout in
// the old region's own table (which the switch keeps).
course* regionalCourse(course* c, int oldSchedule) {
    const int id = c->id();
    if (id < 1 || id > gameWorld::lastCourse) return c;
    course* base = theWorld.courses[0][static_cast<std::size_t>(id)];
    // courses[0] holds the current region's courses, which the switch is about to delete. A
    // pointer to neither the base course nor its linked layout is not affected and is returned as
    // it came.
    if (base == nullptr || (c != base && !base->isLinkedLayout(c))) return c;
    course* own = theWorld.courses[static_cast<std::size_t>(oldSchedule)][static_cast<std::size_t>(id)];
    // With no lasting course to point at, the answer is null rather than a pointer about to be
    // freed.
    if (own == nullptr) return nullptr;
    return own->getLayout(c == base ? 0 : 1);
}

// Drops the players' trainer rows; their horses are left without a trainer.
void dropPlayers() {
    // Players sit behind the computer trainers, so the rows start at computerTrainers + 1. Horses
    // and stable are unlinked before the delete, because both hold pointers back to the trainer.
    for (std::size_t row = gameWorld::computerTrainers + 1; row < theWorld.trainers.size(); ++row) {
        gc::trainer* t = theWorld.trainers[row];
        for (gc::horse* h : theWorld.horses)
            if (h != nullptr && h->pTrainer == t) h->pTrainer = nullptr;
        if (t != nullptr && t->pStable != nullptr) t->pStable->pOwner = nullptr;
        delete t;
    }
    // The test restricts resize to shrinking; on a shorter vector it would add null rows instead.
    if (theWorld.trainers.size() > gameWorld::computerTrainers + 1)
        theWorld.trainers.resize(gameWorld::computerTrainers + 1);
    theWorld.playerCount = 0;
}

}  // namespace

// Regions are 1 to 3. A false result means nothing was changed; once the first test is passed, the
// function runs through to true.
bool gameEngine::switchRegion(int schedule) {
    if (schedule == theWorld.schedule || schedule < 1 || schedule > 3) return false;
    const int oldSchedule = theWorld.schedule;
    // Nothing may point at the courses, stables, trainers and jockeys freed here.
    theWorld.programme.clearDays();
    theWorld.pToday = nullptr;
    liveRaceReplay.pRaceDetails = nullptr;
    liveRaceReplay.pMeeting = nullptr;
    theAuction.resetLots();
    theWorld.pBookmaker->reset();
    theWorld.pBookmaker->setDecimalOdds(theGameOptions.decimalOdds);
    theWorld.pBookmaker->setDifficulty(theGameOptions.difficulty);
    // Has to happen while the old courses still exist, since regionalCourse compares their
    // pointers and calls their methods. Without a valid old region there is no table to point the
    // cards at, so the book is emptied.
    if (oldSchedule >= 1 && oldSchedule <= 3)
        theFormBook.repointCourses([oldSchedule](course* c) { return regionalCourse(c, oldSchedule); });
    else
        theFormBook.clear();

    theWorld.schedule = schedule;
    // Just row 0 is freed. The repointed form cards now use the old region's own table, which has
    // to stay.
    for (course*& c : theWorld.courses[0]) {
        delete c;
        c = nullptr;
    }
    loadCourses(true);

    // Comes before the stables are deleted, because dropPlayers clears the owner pointer inside a
    // player's stable.
    dropPlayers();
    for (int row = 1; row <= gameWorld::computerTrainers; ++row)
        if (gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(row)]) t->reset();
    for (std::size_t n = 1; n < gameWorld::stableSlots; ++n) {
        delete theWorld.stables[n];
        theWorld.stables[n] = nullptr;
    }
    stableInit();
    trainerInit();
    // The horses let go by the trainers' reset go to the new trainers, so that
    // the players below can be given theirs.
    racingRules::clearForeignPicks();
    splitHomeForeign();
    assignHomeHorses();
    assignForeignHorses();

    // Placeholders named Player 1, Player 2 and so on fill the maxPlayers places, since
    // dropPlayers removed the previous players.
    for (int i = 1; i <= newGameRecord::maxPlayers; ++i) {
        char name[newGameRecord::nameCapacity];
        formatTextBounded(name, sizeof name, "Player %i", i);
        sm_addPlayer(name, 30, 1000, 9, 0);
    }

    for (gc::jockey*& j : theWorld.jockeys) {
        delete j;
        j = nullptr;
    }
    jockeyinit();
    numberWorldObjects();
    copyObjectTables();
    splitHomeForeign();
    retainForeignJockeys();
    setUpTrainerInstructions();
    racingRules::resetLeaders();
    engine_internal::resetLeaderCaches();
    engine_internal::forgetPreparedDay();
    return true;
}

const char* gameEngine::getVersionText() const { return "v1.071"; }

// The stored name is cut to ownerNameCapacity - 1 characters, but the returned pointer skips the
// whole input and its terminator, so it points at what follows in the caller's buffer. With North
// and South stored back to back, it returns the start of South. Null input gives null and leaves
// the name unchanged.
const char* gameEngine::setOwnerName(const char* text) {
    if (text == nullptr) return nullptr;
    const std::size_t length = std::strlen(text);
    gc::exportOwnerName.assign(text, length < ownerNameCapacity - 1 ? length : ownerNameCapacity - 1);
    return text + length + 1;
}

/*
 * Builds a playable game around a scratch folder and takes it down again. SetUp moves to the
 * source folder and prepares the user folder, start then creates the engine and adds the players,
 * and TearDown destroys the game before it restores the old directory.
 */
#include "game_interface_a_fixture.h"

#include <string>

#include "util/text_format.h"

namespace gi_test {

void prepareUserFolder(const std::filesystem::path& folder) {
    for (int s = 1; s <= 3; ++s)
        std::filesystem::create_directories(folder / "data" / std::to_string(s) / "edited names");
    std::filesystem::create_directories(folder / "saves");
}

void gameFixture::SetUp() {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(testing_support::sourceDir());
    prepareUserFolder(user.path());
}

void gameFixture::TearDown() {
    destroyGame();
    std::filesystem::current_path(previous);
}

newGameRecord gameFixture::playersRecord(int players, int gameMode) {
    newGameRecord record;
    record.gameMode = gameMode;
    record.playerCount = players;
    record.moneyUnit = 70;
    // All name and age slots are filled, whatever the player count is.
    for (int p = 0; p < newGameRecord::maxPlayers; ++p) {
        formatTextBounded(record.names[p], sizeof record.names[p], "Tester %d", p + 1);
        record.ages[p] = 30;
    }
    return record;
}

gameEngine* gameFixture::createWith(const gameSetup& setup) {
    const std::string folder = user.path().string() + "/";
    return createGame(1, setup.schedule, static_cast<std::uint8_t>(setup.jumps), 0, 0, 0, 0, 0, 1,
                      folder.c_str(), setup.difficulty);
}

gameEngine* gameFixture::start(const gameSetup& setup) {
    engine = createWith(setup);
    if (engine != nullptr) {
        // The global engine pointer is set before the players are added. If creation fails, both
        // steps are skipped and null is returned.
        pGameEngine = engine;
        engine->addPlayers(playersRecord(setup.players, setup.gameMode));
    }
    return engine;
}

}  // namespace gi_test

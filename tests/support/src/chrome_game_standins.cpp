// Stand-ins with the real signatures, answering from the fixture game.
#include "test_support/chrome_game_standins.h"

#include "game_interface/game_lifecycle.h"

// The one game is built on the first call and lives until the program ends, so whatever one test
// sets in it is still there for the next test in the same process.
chromeFixtureGame& fixtureGame() {
    static chromeFixtureGame game;
    return game;
}

gameEngine* fixtureGameEngine() {
    static gameEngine engine(0, 0, 0, 0, 0, "", 2);
    return &engine;
}

// Both start null, and fixtureGameEngine() does not set them; a test that needs them must assign
// them itself.
gameEngine* pGame = nullptr;
gameEngine* pGameEngine = nullptr;

// The arguments are ignored, so the values passed in fixtureGameEngine() have no effect.
gameEngine::gameEngine(int, int, std::uint8_t, std::uint8_t, std::uint8_t, const char*, int)
    : tag{'G', 'A', 'M', 'E', 0} {}

// The lookup uses find, so asking for an unknown row adds no entry; on false the view is left
// untouched.
bool gameEngine::getTrainerView(trainerView& view, int trainerRow) {
    auto it = fixtureGame().trainers.find(trainerRow);
    if (it == fixtureGame().trainers.end()) return false;
    view = it->second;
    return true;
}

// Goes from player to trainer row to view, and gives false when either step finds nothing.
bool gameEngine::getPlayerView(trainerView& view, int player) {
    auto it = fixtureGame().playerTrainers.find(player);
    return it != fixtureGame().playerTrainers.end() && getTrainerView(view, it->second);
}

bool gameEngine::getYardView(yardView& view, int stableNumber) {
    auto it = fixtureGame().yards.find(stableNumber);
    if (it == fixtureGame().yards.end()) return false;
    view = it->second;
    return true;
}

bool gameEngine::hasYardWorks(int trainerRow) const {
    auto it = fixtureGame().yardWorks.find(trainerRow);
    return it != fixtureGame().yardWorks.end() && it->second;
}

std::int64_t gameEngine::getPlayerMoney(int player) const {
    auto it = fixtureGame().money.find(player);
    return it == fixtureGame().money.end() ? 0 : it->second;
}

const char* gameEngine::getCurrencyText() const {
    return fixtureGame().currency.c_str();
}

const char* gameEngine::getShortDateText(int, int) const {
    return fixtureGame().shortDate.c_str();
}

int gameEngine::getDay() const {
    return fixtureGame().day;
}

int gameEngine::getYear() const {
    return fixtureGame().year;
}

bool gameEngine::isJumpsRacing() const {
    return fixtureGame().jumpsRacing;
}

int gameEngine::getLeadingHorse(bool) {
    return fixtureGame().leadingHorse;
}

// Discipline 0 is flat; every other value gives the jumps leader.
int gameEngine::getLeadingTrainer(int discipline, bool) {
    return discipline == 0 ? fixtureGame().leadingFlatTrainer : fixtureGame().leadingJumpsTrainer;
}

int gameEngine::getLeadingJockey(int discipline, bool) {
    return discipline == 0 ? fixtureGame().leadingFlatJockey : fixtureGame().leadingJumpsJockey;
}

std::uint16_t gameEngine::getTrainerSilks(int trainerRow) const {
    auto it = fixtureGame().trainers.find(trainerRow);
    return it == fixtureGame().trainers.end() ? 0 : it->second.silks;
}

// An unknown row and a null name both give an empty text, so the result is never null.
const char* gameEngine::getTrainerName(int trainerRow) const {
    auto it = fixtureGame().trainers.find(trainerRow);
    return it == fixtureGame().trainers.end() || !it->second.name ? "" : it->second.name;
}

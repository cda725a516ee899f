// The stables, trainers (flat and jumps) and jockeys files, read by
// stableInit, trainerInit and jockeyinit as a new world reads them. The first
// byte picks the file; the rest is its bytes, laid in a run folder of its own
// (the jockeys also as the user's edited copy, beside a sound shipped file).
// Each load runs against empty tables of its own; what it made is freed and
// the running game's tables and links put back, so no input sees another's
// objects. A bad shipped file ends the game with the loader's own message.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game_world.h"
#include "season/people_loaders.h"
#include "util/file_bytes.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/jockey.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

std::vector<std::uint8_t> shippedJockeys;

// Runs the load, then restore, also when the load ends the game.
template <typename Load, typename Restore>
void loadThenRestore(Load load, Restore restore) {
    try {
        load();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

std::string editedNames(const char* file) {
    return std::string(theGameOptions.userFolder) + "data/1/edited names/" + file;
}

void removeEditedCopies() {
    std::error_code ignored;
    for (const char* file : {"trainers.txt", "trainers_j.txt", "jockeys.txt"})
        std::filesystem::remove(editedNames(file), ignored);
}

void freeStables() {
    for (stable*& yard : theWorld.stables) {
        delete yard;
        yard = nullptr;
    }
}

void loadStables() {
    const auto saved = theWorld.stables;
    theWorld.stables.fill(nullptr);
    loadThenRestore(stableInit, [&] {
        freeStables();
        theWorld.stables = saved;
    });
}

void loadTrainers(bool jumps) {
    const auto savedStables = theWorld.stables;
    std::vector<gc::trainer*> savedTrainers;
    savedTrainers.swap(theWorld.trainers);
    const int savedJumps = theWorld.jumpsRacing;
    theWorld.jumpsRacing = jumps ? 1 : 0;
    // Ownerless yards for the new trainers to take.
    for (std::size_t i = 1; i < gameWorld::stableSlots; ++i)
        theWorld.stables[i] = new stable("Yard", "Lane", static_cast<int>(i), static_cast<int>(i));
    auto restore = [&] {
        for (gc::trainer* t : theWorld.trainers) delete t;
        theWorld.trainers.clear();
        theWorld.trainers.swap(savedTrainers);
        theWorld.stables[0] = nullptr;
        freeStables();
        theWorld.stables = savedStables;
        theWorld.jumpsRacing = savedJumps;
        removeEditedCopies();
    };
    loadThenRestore(trainerInit, restore);
}

void loadJockeys() {
    const auto savedJockeys = theWorld.jockeys;
    theWorld.jockeys.fill(nullptr);
    // The new jockeys are retained and apprenticed as in a new world; the
    // running game's links come back afterwards.
    std::vector<std::array<gc::jockey*, 2>> links;
    for (gc::trainer* t : theWorld.trainers) {
        links.push_back(
            {t != nullptr ? t->pRetainedJockey : nullptr, t != nullptr ? t->pApprentice : nullptr});
        if (t != nullptr) t->pRetainedJockey = t->pApprentice = nullptr;
    }
    auto restore = [&] {
        for (gc::jockey*& j : theWorld.jockeys) {
            delete j;
            j = nullptr;
        }
        theWorld.jockeys = savedJockeys;
        for (std::size_t i = 0; i < theWorld.trainers.size(); ++i) {
            if (gc::trainer* t = theWorld.trainers[i]) {
                t->pRetainedJockey = links[i][0];
                t->pApprentice = links[i][1];
            }
        }
    };
    loadThenRestore(jockeyinit, restore);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGame();  // in the source folder, by the shipped data
    if (!readFileBytes("data/1/jockeys.dat", shippedJockeys, 1L << 20)) std::abort();
    fuzzing::runningGameInScratch();
    removeEditedCopies();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int mode = data[0] % 5;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    try {
        switch (mode) {
            case 0:
                fuzzing::writeScratch("data/1/stables.dat", body, length);
                loadStables();
                break;
            case 1:
            case 2:
                fuzzing::writeScratch(mode == 1 ? "data/1/trainers.dat" : "data/1/trainers_j.dat",
                                      body, length);
                loadTrainers(mode == 2);
                break;
            case 3:
                fuzzing::writeScratch("data/1/jockeys.dat", body, length);
                loadJockeys();
                removeEditedCopies();
                break;
            default:
                // A bad copy is passed over for the shipped file.
                fuzzing::writeScratch("data/1/jockeys.dat", shippedJockeys.data(),
                                      shippedJockeys.size());
                fuzzing::writeScratch("user/data/1/edited names/jockeys.txt", body, length);
                loadJockeys();
                removeEditedCopies();
                break;
        }
    } catch (const fuzzing::fatalExit& exit) {
        removeEditedCopies();
        if (mode == 4) {  // the shipped file is sound: the copy brought this
            std::fprintf(stderr, "edited copy ended the game: %s\n", exit.message.c_str());
            std::abort();
        }
        fuzzing::expectOwnFatal(
            exit, {"Fatal: Can't get valid", "initialiseForeignGameObjects::can't set",
                   "trainerInit::trainer name too long", "jockeyinit::jockey name too long"});
    }
    return 0;
}

// After a construction-kit race its horses go back into the files they came
// from, each file keeping the kit's own header fields.
#include <cstdint>

#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "race_view/race_view.h"

namespace {
// A slot no player's horse takes: the header fields are read through it.
constexpr int scratchHorseSlot = 2400;
// The kit's block in every exported horse file.
constexpr int kitBlockBytes = 10;
}  // namespace

int writeBackKitHorses(gameEngine& game, const raceCardView& card, const char (*paths)[260]) {
    if (paths == nullptr) return 0;
    int written = 0;
    for (int r = 1; r <= card.runners && r < cardRunnerSlots; ++r) {
        const char* path = paths[r];
        if (path[0] == '\0' || card.horseId[r] == 0) continue;
        std::int32_t version = 0, value = 0;
        char text[31] = {};
        std::uint8_t block[kitBlockBytes] = {};
        std::uint8_t byte1 = 0, byte2 = 0;
        // A file that does not read keeps what it holds: its header is unknown.
        if (!game.importHorse(scratchHorseSlot, 0, path, version, text, block, kitBlockBytes, value,
                              byte1, byte2, true))
            continue;
        if (game.exportHorse(card.horseId[r], path, text, block, kitBlockBytes, value, byte1,
                             byte2))
            ++written;
    }
    return written;
}

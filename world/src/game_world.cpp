/*
 * Defines the shared world and list objects; clearing puts race record entries back to their
 * defaults and list slots to null.
 */
#include "world/game_world.h"

gameWorld theWorld;
worldLists theWorldLists;

void raceRecordTable::clear() {
    for (auto& kind : entries)
        for (auto& entry : kind) entry = raceRecordEntry{};
}

gameWorld::gameWorld() = default;

gameWorld::~gameWorld() = default;

void worldLists::clear() {
    homeTrainerList.fill(nullptr);
    foreignTrainerList.fill(nullptr);
    foreignHorseList.fill(nullptr);
    foreignJockeyList.fill(nullptr);
}

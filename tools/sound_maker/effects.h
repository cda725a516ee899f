#pragma once
// The game's sound effects, each made from its own seed: interface clicks,
// the race's loops (a galloping field, rain, a racecourse crowd), the big
// race's roar, the start bell and five falls.

#include <string>
#include <vector>

#include "sound_kit.h"

struct effectInfo {
    int number;
    const char* role;
    bool loop;
    bool race;  // race effects and loops are set by loudness, interface effects by peak
};

const std::vector<effectInfo>& effectList();
const effectInfo* findEffect(int number);
// The finished effect: synthesised and brought to its loudness or peak.
soundBuffer makeEffect(int number);

inline constexpr double raceLoudness = -20.0;  // LUFS
inline constexpr double interfacePeak = -1.0;  // dBFS
inline constexpr double gallopStridesPerSecond = 2.3;

#pragma once
// One horse as a flat record, filled from a live horse, a pedigree ancestor,
// a public stud horse, a breeding-stock horse or a saved-table horse; and one
// big-race honour. Texts point to game texts, the horse's own texts or the
// record's own buffers, and stay valid until the next fill.

#include <cstdint>

inline constexpr int horseViewEntrySlots = 38;  // entries 1..37
inline constexpr int notInHorseTable = 99999;   // reference of a stored copy

struct horseView {
    static constexpr int bandCapacity = 100;
    static constexpr int indicatorCapacity = 100;

    int reference = 0;  // 1..2400, or notInHorseTable
    const char* name = nullptr;
    const char* formFigures[2] = {};  // flat, jumps
    const char* nationalityText = nullptr;
    int nationality = 0;
    int age = 0;
    std::uint8_t colouring = 0;
    // Season counter pairs A and B: A flat, A jumps, B flat, B jumps.
    int counterPairsAB[4] = {};
    // First figure flat, jumps; second figure flat, jumps; -1 when none.
    int figurePairs[4] = {};
    const char* colouringText = nullptr;
    const char* sexText = nullptr;
    int sex = 0;  // 1 colt, 2 gelding, 3 horse, 4 filly, 5 mare
    const char* buildText = nullptr;
    int isMale = 0;
    int trainerRef = 0;
    int officialRating[2] = {};  // flat, jumps; -1 unrated
    int valuePair[2] = {};
    int injuryDays = 0;
    int serial = 0;
    int furtherValuesA[2] = {};
    int entryCount = 0;
    int entryDay[horseViewEntrySlots] = {};
    int entryRace[horseViewEntrySlots] = {};
    int entryMeeting[horseViewEntrySlots] = {};
    char fitnessBand[bandCapacity] = {};
    char conditionBand[bandCapacity] = {};
    char goingPreference[bandCapacity] = {};
    char speedBand[bandCapacity] = {};
    char abilityBand[bandCapacity] = {};
    char staminaBand[bandCapacity] = {};
    char constantBand[bandCapacity] = {};
    char attitude[bandCapacity] = {};
    char temperament[bandCapacity] = {};
    // Percent bars.
    int fitnessBar = 0;
    int overallBar = 0;
    int accelerationBar = 0;
    int staminaBar = 0;
    int conditionBar = 0;
    int jumpingBar = 0;  // halved
    int furtherSkillBar = 0;
    int stallsBar = 0;
    int energyBar = 0;
    // Counter pairs C, D, E and F, flat then jumps for each.
    int counterPairsCF[8] = {};
    // [discipline][class 1..3]: runs and the two result counters.
    int classRuns[2][4] = {};
    int classWins[2][4] = {};
    int classPlaces[2][4] = {};
    char breedingText[2][indicatorCapacity] = {};  // flat, jumps; empty when skipped
    int breedingAptitude[2] = {};
    int trainingLevel = 0;
    std::uint8_t option = 0;  // the trainer's race option 0..3
    std::uint8_t flags = 0;
    int mateRef = 0;
    int breedingMonths = 0;
    int breedingFlag = 0;
    const char* breedingStateText = nullptr;
    std::uint8_t breedingStateByte = 0;
    const char* conditionComment = nullptr;
    const char* advice = nullptr;  // with a trainer, for a horse of the schedule
    std::uint8_t readiness = 0;
    std::uint8_t unnamed = 0;
    std::uint8_t unplaced = 0;
    int honoursCount = 0;
    const char* sireName = nullptr;
    const char* damName = nullptr;
    int pedigreeSizes[3] = {};  // generations 1..3
    std::uint8_t live = 0;      // 1 a live horse, 0 a stored copy
    int formCardCounts[2] = {};
    std::uint8_t gelded = 0;
    int furtherValuesB[2] = {};
    const char* jumpingCapText = nullptr;
    const char* furtherSkillText = nullptr;
    const char* stallsSkillText = nullptr;
    std::uint8_t favouriteCourse = 0;
    std::uint8_t homeSchedule = 0;  // 0 a home horse
    int bestDistance[3] = {};       // flat, jumps, overall
    int energy = 0;
    int conditionByte = 0;
    std::uint8_t jumpsCapable = 0;
};

// A horse of the saved-horse tables with its header.
struct savedHorseView {
    horseView horse;
    char caption[12] = {};
    int calendarYear = 0;
    char secondCaption[31] = {};
    std::uint8_t flag = 0;
    std::uint8_t byteValue = 0;
    int value = 0;
    std::uint8_t flaggedValue = 0;  // cleared when flag is 0
};

struct honourView {
    static constexpr int titleCapacity = 200;
    static constexpr int dateCapacity = 20;

    char title[titleCapacity] = {};
    char dateText[dateCapacity] = {};
    int firstFigure = 0;  // the going
    int runners = 0;  // the field size (the entry's second figure)
    const char* goingTexts[2] = {};  // first and second text set
    int courseId = 0;
    std::uint8_t layout = 0;
    int prize = 0;
    int distance = 0;
    const char* text = nullptr;
    int lastInts[2] = {};
    int thirdFigure = 0;   // the winner's time, ms
    int raceNumber = 0;  // the feature race
    int season = 0;
};

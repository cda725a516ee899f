#pragma once
// What the race engine reads of a runner: its horse, jockey and trainer. The
// engine asks through this one seam so that it never reaches into the world's
// tables; the game fills it from its horses, jockeys and trainers, the tests
// and benchmarks fill it directly. Questions that may draw random numbers are
// virtual calls made at the moment the engine asks them, so the order of
// draws stays that of the engine.

#include <cstdint>

// Plain values of the horse read by the engine.
struct entrantHorse {
    int age = 4;
    bool isMale = true;
    bool isGelding = false;
    bool isForeign = false;
    bool unruly = false;
    int officialRating[2] = {-1, -1};  // flat, jumps; -1 unrated
    int daysSinceRun[2] = {-1, -1};    // flat, jumps; -1 never ran
    int runningStyle = 4;              // 1..8
    int goingPreference = 4;           // 1..7
    int attitude = 3;                  // 1..5
    int quality = 2;
    int favouriteCourse = 0;
    int peakAge = 5;
    int peakStrength = 3;
    int raceAmplifier = 10;
    int effortScale = 2;
    int obstaclePreference = 0;
    int greenRuns = 0;  // 0..2
    int fitness = 60;   // 0..60
    int energy = 800;
    int suitedEquipment = 0;  // 0 none, else the option that suits it
    int jumpingCap = 1;       // 0: cannot jump
    int build = 1;            // 0 light, 1 normal, 2 heavy
    int stallsSkill = 3;
    int acceleration = 40;  // largest rise of its plan from one step to the next
    int stepTrait = 1;      // 0 weak finisher, 1 none, 2 strong finisher
    bool paceTrait = false;
    bool positionTrait = false;
    int homeSchedule = 0;
    int preRaceValue = 0;
    int speed = 330;
};

// Plain values of the jockey read by the engine.
struct entrantJockey {
    int id = 1;
    int ability = 5;   // 1..10
    int tactical = 5;  // tactical skill 2..10
    bool isApprentice = false;
    int raceModifier = 0;  // -2..2
};

// Plain values of the trainer and the trainer's stable read by the engine.
struct entrantTrainer {
    bool isPlayer = false;
    int referenceNumber = 1;  // players are numbered from 141
    int equipmentFitted = 0;  // 0..3, the option the trainer set for the horse
    bool stableUpgrade2 = false;
    bool stableUpgrade4 = false;
    bool stableIllness = false;  // the stable's illness countdown is running
};

class raceEntrant {
  public:
    entrantHorse horse;
    entrantJockey jockey;
    entrantTrainer trainer;

    virtual ~raceEntrant() = default;

    // Horse.
    virtual int bestDistance(int discipline) = 0;          // furlongs
    virtual int bestDistanceQuarters(int discipline) = 0;  // quarter furlongs
    virtual bool suitsDistance(int discipline, int quarters) = 0;
    virtual int topSpeed(int going, int surfaceFlag, int furlongs) = 0;
    virtual int tacticRating(int tactic, int furlongs, int fromTactic, int value) = 0;
    virtual int currentAbility() = 0;
    virtual int behaviourCode(int outcome) = 0;
    virtual bool inSeasonalPeak(bool firstDay, bool lastDay) = 0;
    virtual int allWeatherAffinity(int going) = 0;
    virtual int condition() = 0;  // 0..800
    virtual int checkInjury(int furlongs, int mode, int discipline) = 0;
    virtual int formFiguresLength(int discipline) = 0;
    virtual bool isShortSprinter() = 0;
    virtual bool isSprinter() = 0;
    virtual bool isMiddleDistance() = 0;

    // Jockey.
    virtual bool abilityTest() = 0;
    virtual bool tacticalTest() = 0;
    virtual bool rankChance() = 0;
    virtual bool isTacticSpecialist(int tactic) = 0;
    virtual int apprenticeClaim() = 0;
    virtual int chooseTactic(int instruction, int furlongs, int discipline) = 0;

    // Trainer.
    virtual int chooseRidingTactic(int style, int raceType, int prize) = 0;

    // News of an injury found at the start.
    virtual void addInjuryNews() = 0;
};

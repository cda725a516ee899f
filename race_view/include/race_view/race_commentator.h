#pragma once
// The commentary director: picks spoken clips (1..550) for the race being
// watched, arranged in short sequences played one after another as the
// commentary channel falls silent, with a queue of ten waiting calls and
// incident reactions at least 1200 ms apart. It reads the running order and
// x positions the view keeps, the effort classes of the step table and the
// run state.

#include <cstdint>
#include <string>

#include "race/race_runtime.h"

class raceViewSound;
struct raceViewRace;

class raceCommentator {
  public:
    struct setUpValues {
        const raceViewRace* race = nullptr;
        bool metric = false;
        int courseType = 0;
        const int* order = nullptr;  // position 1..30 -> runner
        const int* xs = nullptr;     // runner -> x
        const raceStepTable* table = nullptr;
        const raceRunState* state = nullptr;
        bool directionFlag = true;  // runners move toward larger x
        int pixelsPerLength = 120;
        std::string featureName;
        int obstacles = 0;
        int courseId = 0;
        int schedule = 1;
        int marginBase = 16;
        bool silent = false;
        const std::uint8_t* obstacleCodes = nullptr;  // runner -> code 1..6
        std::uint8_t* favouriteFlags = nullptr;       // runner -> flag
        const int* gapA = nullptr;  // the run state's second gap array
        const int* gapB = nullptr;  // the first
    };

    void setUp(const setUpValues& values);
    void setSoundBank(raceViewSound* bank) { sound = bank; }
    void preStartCall();
    void startIntro();
    void update(int segment, int bendAhead, int nextObstacle, int currentObstacle, int extra);
    void commentOnRunner(int runner);
    void stopVoice();
    bool isSpecialStartRace() const;

    // Clips started, oldest first (for tests and logs).
    int playedCount() const { return played; }
    int queued() const { return queueCount; }
    bool isSilent() const { return silent; }
    int featureKind() const { return feature; }
    int soleFavourite() const { return favourite; }
    int lateThreshold() const { return late; }

    // The call channels.
    void playNow(int clip, bool stopCurrent);
    void queueOrPlay(int sequence, int position, int clip);
    void playIfFree(int clip);

  private:
    bool channelBusy();
    void play(int clip, bool stopCurrent);
    void snapshot();
    void startSequence(int row, int position);
    void playStep();
    void endSequence();
    int expand(int code);
    int gapClip(int kind, int a, int b);
    int behindGap(int p);
    int freshVariant();
    int runThroughCount();
    int runnerAt(int position) const { return orderSnap[position]; }
    int xOf(int runner) const { return xSnap[runner]; }
    int lengths(int pixels) const { return pixels / perLength; }
    bool isDown(int runner) const;
    int effortAt(int runner, int segment) const;
    void step();
    bool callIncidents();
    bool callMoves();
    bool callFavourite();
    void callWinner();
    void callFinish();
    int positionOf(int runner) const;

    raceViewSound* sound = nullptr;
    const raceViewRace* race = nullptr;
    setUpValues v;
    bool silent = true;
    int feature = 0;
    int schedule = 1;
    int orderSnap[runnerSlots] = {};
    int xSnap[runnerSlots] = {};
    std::uint8_t onceOnly[runnerSlots] = {};
    bool directionFlag = true;
    int perLength = 120;
    int courseType = 0;
    bool metric = false;
    int margin = 20;
    bool preStartDone = false;
    int lastRunThrough = 0;
    int favourite = 0;
    bool bendAheadFlag = false;
    bool fresh = false;
    int bendCounter = 99, favouriteCounter = 99, lastRunnerCounter = 99, goingWellCounter = 99,
        moverCounter = 99, favouriteFlagCounter = 99;
    int lastExtra = 0;
    int nextObstacleNo = 0;
    int waypointChange = 0;
    int stillRacing = 0, runners = 0;
    int sequenceStep = 0, sequence = 0, runThrough = 0, position = 0;
    int late = 0, total = 0, segment = 0, distanceClass = 0, obstacles = 0, furlongs = 5;
    struct call {
        int sequence, position, clip;
    } queue[10] = {};
    int queueCount = 0;
    int played = 0;
};

// Clip codes of the sequence table, row by row (row 0 empty).
extern const int commentarySequences[24][5];

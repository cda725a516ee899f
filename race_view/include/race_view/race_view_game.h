#pragma once
// What the race view needs of the game and of the sound bank, as two narrow
// seams the application wires: the game through its race control (preparing,
// starting, stepping and settling the race) and the views of the shown race,
// the sounds through the bank's commentary channel and effects.

#include <cstdint>
#include <string>

#include "race/race_runtime.h"

struct formCardView;

// The shown race as the view reads it: the race card, the course view and
// the meeting's going for the race's layout.
struct raceViewRunner {
    int stall = 0;  // the card's draw
    std::string name;
    int coat = 0;             // the horse's coat 0..3
    int silks = 1;            // the trainer's silks number 1..10
    bool equipment = false;   // the horse races in equipment
    std::string priceText;
    int priceValue = 0;
    bool favourite = false;
    int labelStyle = 15;      // 15 plain, 19 a player bet on it, 17 a player's horse
};

struct raceViewRace {
    int runners = 0;
    int furlongs = 5;
    int raceType = 0;
    int showcaseNumber = 0;   // nonzero: a feature race
    std::string showcaseName;
    std::string yearText;     // the game's year, for the feature-race label
    bool featureMeeting = false;  // a race card of the meeting has a showcase number
    int courseId = 1;
    int courseKind = 0;       // 0 flat, else a jumps course
    int direction = 0;        // 0 left to right; 1 (or 2) right to left
    int minDistance = 5, maxDistance = 20;
    int routeLimitFurlongs = 0;  // the straight-course limit
    bool noTrees = false, noStands = false;
    std::string courseName;
    int region = 1;
    int layout = 0;
    int goingValue = 4;       // 1..10
    std::string goingText, distanceText, drawText;
    bool metric = false;
    raceViewRunner runner[runnerSlots];
};

class raceViewGame {
  public:
    virtual ~raceViewGame() = default;

    // The shown race (today's current race, or the gallop trial); false
    // when there is none.
    virtual bool shownRace(raceViewRace& race) = 0;
    // A recorded race held in a form-card view, replayed from the events
    // loaded with it: the race read from the card (the course in the card's
    // region; otherRegion for a construction-kit race), and its events copied
    // into the live recorder. False when it cannot be shown.
    virtual bool importedRace(raceViewRace& race, formCardView& card, bool otherRegion) {
        (void)race, (void)card, (void)otherRegion;
        return false;
    }
    virtual bool loadReplayEvents() { return false; }
    // After a construction-kit race: each runner's horse written back to the
    // kit file it came from (paths[r], runners 1..n). The number written.
    virtual int writeBackKitHorses(const char (*paths)[260]) {
        (void)paths;
        return 0;
    }
    virtual bool isGallopTrial() = 0;
    virtual int getDay() = 0;

    virtual void prepareRace(int mode, int riddenRunner, int rideOption) = 0;
    virtual void initRaceTraffic(int trackTop, int screenWidth, int trackBottom, int stallWidth,
                                 int stallHeight, int startX, raceStepTable* table,
                                 raceRunState* state, int captureOption) = 0;
    virtual void startRaceRun(raceStepTable* table, bool replay, raceRunState* state,
                              int* targetScroll, int* frameScroll, int calibration) = 0;
    virtual void simulateRaceStep(int step, int riddenRunner, int command, int option,
                                  raceStepTable* table, int value) = 0;
    virtual void planRaceSegment(int cameraX, int bendWithin3, int onBend, int bendNext,
                                 int straightAhead, int straightLength, int obstacle,
                                 int nextHasFence, int obstacleKind, int nextSign,
                                 int fenceKind, int waypoint, int straightToFinish) = 0;
    virtual bool gapTrackerHolds() = 0;
    virtual void shiftGapTracker() = 0;
    virtual void resyncRunnerTimers() = 0;
    virtual void handleFaller(int runner) = 0;
    virtual void setFinishLineValues(const int* lineOffsets, const int* lineFrames) = 0;
    // The race's result handed to the game; the flag and race time come back.
    virtual void processRaceResult(bool& flag, int& raceTime) = 0;

    // The runner the step table flags as ridden, 0 none.
    virtual int riddenRunner(const raceStepTable& table) = 0;
    // Runner number placed 1st, 2nd... after processing; 0 past the placed.
    virtual int placing(int place) = 0;
    virtual int dayEventCount() = 0;
    virtual std::string raceTimeText(int ms) = 0;
};

class raceViewSound {
  public:
    virtual ~raceViewSound() = default;
    // The commentary channel: the commentator plays through these three.
    virtual void playClip(int clip) = 0;
    virtual bool clipPlaying() = 0;
    virtual void stopClip() = 0;

    virtual void setVoiceVolume(int volume) = 0;
    virtual void playEffect(int effect, int volume, bool loop) = 0;
    virtual void setEffectVolume(int effect, int volume) = 0;
    virtual void stopEffect(int effect) = 0;
    // The named effect, a construction-kit race's own music.
    virtual bool loadNamedSound(const std::string& path) {
        (void)path;
        return false;
    }
    virtual void playNamedSound() {}
    virtual void freeNamedSound() {}
    // A numbered GUI text.
    virtual std::string guiText(int number) = 0;
};

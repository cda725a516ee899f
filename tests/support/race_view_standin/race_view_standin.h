#pragma once
// Test-only stand-in of the game's race control for the race view: a
// made-up race run by the race engine and runtime, forwarding each call as
// the game interface will, and recording what the view handed over.

#include <array>
#include <string>
#include <vector>

#include "race/basic_entrant.h"
#include "race/race_card.h"
#include "race/race_driver.h"
#include "race/race_runtime.h"
#include "race_view/race_view_game.h"

enum class standInCourse { flat, fences, hurdles };

class standInRaceGame : public raceViewGame {
  public:
    // A seeded random field on course courseId of the kind.
    standInRaceGame(unsigned seed, int runners, int furlongs, standInCourse kind, int direction,
                    int courseId = 7);

    // The runner gets riding order 9 from the first player.
    void giveOrder9(int runner);

    bool shownRace(raceViewRace& race) override;
    bool isGallopTrial() override { return gallop; }
    int getDay() override { return day; }
    void prepareRace(int mode, int riddenRunner, int rideOption) override;
    void initRaceTraffic(int trackTop, int screenWidth, int trackBottom, int stallWidth,
                         int stallHeight, int startX, raceStepTable* table, raceRunState* state,
                         int captureOption) override;
    void startRaceRun(raceStepTable* table, bool replay, raceRunState* state, int* targetScroll,
                      int* frameScroll, int calibration) override;
    void simulateRaceStep(int step, int riddenRunner, int command, int option,
                          raceStepTable* table, int value) override;
    void planRaceSegment(int cameraX, int bendWithin3, int onBend, int bendNext,
                         int straightAhead, int straightLength, int obstacle, int nextHasFence,
                         int obstacleKind, int nextSign, int fenceKind, int waypoint,
                         int straightToFinish) override;
    bool gapTrackerHolds() override { return theObstacleTracker.count > 0; }
    void shiftGapTracker() override;
    void resyncRunnerTimers() override;
    void handleFaller(int runner) override;
    void setFinishLineValues(const int* lineOffsets, const int* lineFrames) override;
    void processRaceResult(bool& flag, int& raceTime) override;
    int riddenRunner(const raceStepTable& table) override;
    int placing(int place) override;
    int dayEventCount() override { return events; }
    std::string raceTimeText(int ms) override;
    int writeBackKitHorses(const char (*paths)[260]) override;

    raceCard card;
    basicEntrant entrants[runnerSlots];
    runtimeCardView view;
    runtimeCourseView courseFacts;
    plainRuntimeRunner runners[runnerSlots];
    raceViewRace race;
    raceStepTable* table = nullptr;
    raceRunState* state = nullptr;
    int day = 1;
    bool gallop = false;  // the race is a gallop trial
    int events = 0;

    // What the view handed over.
    std::vector<std::array<int, 3>> prepareCalls;
    std::vector<std::array<int, 3>> stepCalls;  // step, ridden runner, command
    std::vector<std::array<int, 13>> planCalls;
    std::vector<int> fallers;
    int resyncCount = 0;
    int finishLineCalls = 0;
    int processCount = 0;
    std::vector<std::string> writtenBack;  // the kit paths handed back, by runner
    std::vector<int> placings;  // runner numbers by place (entry 0 unused)
    int winnerTime = 0;
    std::array<int, 3> traffic{};  // stall width, stall height, start x

    // The shown race as the headless driver runs it: the field's geometry
    // the view set up and the section facts it handed over (after a race).
    drivenLayout shownLayout() const;

  private:
    void copyStep(int step);
};

// A recording sound bank: clips played, effects and volumes.
class recordingRaceSound : public raceViewSound {
  public:
    void playClip(int clip) override;
    bool clipPlaying() override { return playing; }
    void stopClip() override { playing = false; }
    void setVoiceVolume(int volume) override { voiceVolume = volume; }
    void playEffect(int effect, int volume, bool loop) override;
    void setEffectVolume(int effect, int volume) override;
    void stopEffect(int effect) override { stopped.push_back(effect); }
    std::string guiText(int number) override;
    bool loadNamedSound(const std::string& path) override;
    void playNamedSound() override { ++namedPlays; }
    void freeNamedSound() override { ++namedFrees; }

    // A clip plays until the test says it ended (or at once when instant).
    bool instantClips = true;
    bool playing = false;
    bool missingClips = false;  // the clip files are missing: nothing plays
    std::vector<int> clips;
    std::vector<std::array<int, 3>> effects;  // effect, volume, loop
    std::vector<std::array<int, 2>> volumes;  // effect, volume
    std::vector<int> stopped;
    int voiceVolume = -1;
    std::vector<std::string> namedLoads;
    int namedPlays = 0, namedFrees = 0;
};

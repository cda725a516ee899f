#pragma once
// The race view's seam wired to the game: today's current race read through
// gameEngine's views, and every race-control call forwarded to it.

#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "race_view/race_view_game.h"

class gameRaceLink : public raceViewGame {
  public:
    // today: the table prepareNextRace filled; region: the game's schedule;
    // gallop: the table setUpGallopTrial fills, shown while a trial is set up.
    gameRaceLink(gameEngine& game, meetingTable& today, int region, bool metric,
                 meetingTable* gallop = nullptr)
        : g(game), today(today), gallop(gallop), region(region), metric(metric) {}

    bool shownRace(raceViewRace& race) override;
    bool importedRace(raceViewRace& race, formCardView& card, bool otherRegion) override;
    bool loadReplayEvents() override { return g.loadReplayEvents(); }
    int writeBackKitHorses(const char (*paths)[260]) override;
    bool isGallopTrial() override { return g.isGallopTrial(); }
    int getDay() override { return g.getDay(); }
    void prepareRace(int mode, int riddenRunner, int rideOption) override {
        g.prepareRace(mode, riddenRunner, rideOption);
    }
    void initRaceTraffic(int trackTop, int screenWidth, int trackBottom, int stallWidth,
                         int stallHeight, int startX, raceStepTable* steps, raceRunState* state,
                         int captureOption) override;
    void startRaceRun(raceStepTable* steps, bool replay, raceRunState* state, int* targetScroll,
                      int* frameScroll, int calibration) override {
        g.startRaceRun(*steps, *table, replay ? 1 : 0, *state, targetScroll, frameScroll,
                       calibration);
    }
    void simulateRaceStep(int step, int riddenRunner, int command, int, raceStepTable* steps,
                          int) override {
        g.simulateRaceStep(step, riddenRunner, static_cast<std::uint8_t>(command), *steps);
    }
    void planRaceSegment(int cameraX, int bendWithin3, int onBend, int bendNext, int straightAhead,
                         int straightLength, int obstacle, int nextHasFence, int obstacleKind,
                         int nextSign, int fenceKind, int waypoint, int straightToFinish) override;
    bool gapTrackerHolds() override { return true; }
    void shiftGapTracker() override { g.shiftGapTracker(); }
    void resyncRunnerTimers() override { g.resyncRunnerTimers(); }
    void handleFaller(int runner) override { g.handleFaller(runner); }
    void setFinishLineValues(const int* lineOffsets, const int* lineFrames) override;
    void processRaceResult(bool& flag, int& raceTime) override {
        g.processRaceResult(*table, flag, raceTime);
    }
    int riddenRunner(const raceStepTable& steps) override;
    int placing(int place) override;
    int dayEventCount() override { return g.getDayEventCount(); }
    std::string raceTimeText(int ms) override;

  private:
    // The race as the view reads it: the card's runners on its course.
    bool fillRace(raceViewRace& race, const raceCardView& card, int courseId, int going,
                  const char* goingText, int raceRegion, bool otherRegion);

    gameEngine& g;
    meetingTable& today;
    meetingTable* gallop;
    // The table of the race shown, chosen when it is read: settling a trial
    // ends it, and its result is still read from its own table.
    meetingTable* table = &today;
    int region;
    bool metric;
    courseView course;
    int meeting = 0, raceNumber = 0;
    raceCardView* shownCard = nullptr;
    const formCardView* imported = nullptr;
};

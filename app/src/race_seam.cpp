// The race view reaches the running game and the sound bank through these.
#include "app/race_seam.h"

#include <algorithm>

#include "app/day_flow.h"
#include "game_interface/game_engine.h"
#include "game_interface/race_control.h"
#include "gui/gui_manager.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "race_view/race_view.h"

namespace {

class gameRaceControl : public raceViewGame {
  public:
    bool shownRace(raceViewRace& race) override {
        gameEngine* g = pGameEngine;
        if (g == nullptr) return false;
        g->getCurrentRace(meeting, raceNumber);
        if (meeting < 1 || meeting > todayMeetings.meetingCount) return false;
        const meetingView& m = todayMeetings.meetings[meeting];
        if (raceNumber < 1 || raceNumber > m.raceCount) return false;
        card = m.races[raceNumber];
        if (card.runners < 1) return false;
        course = courseView();
        g->getCourseView(course, m.courseId, card.layout, 0, false);
        race = raceViewRace();
        race.runners = std::min(card.runners, runnerSlots - 1);
        race.furlongs = card.distance;
        race.raceType = card.raceType;
        race.showcaseNumber = card.showcaseNumber;
        race.courseId = m.courseId;
        race.courseKind = course.kind;
        race.direction = course.direction;
        race.minDistance = course.shortestDistance;
        race.maxDistance = course.longestDistance;
        race.noTrees = course.noTrees != 0;
        race.noStands = course.noStands != 0;
        race.courseName = course.name ? course.name : "";
        race.region = gameSetupBlock.schedule;
        race.layout = card.layout;
        race.goingValue = card.layout && m.linkedGoing ? m.linkedGoing : m.going;
        race.goingText = m.goingText ? m.goingText : "";
        race.metric = gameSetupBlock.metric != 0;
        for (int r = 1; r <= race.runners; ++r) {
            raceViewRunner& out = race.runner[r];
            out.stall = card.draw[r];
            const char* name = g->getHorseName(card.horseId[r]);
            out.name = name ? name : "";
            out.silks = trainerSilksNumber(g->getHorseTrainer(card.horseId[r]));
            out.priceText = card.priceText[r];
            out.priceValue = static_cast<int>(card.priceValue[r]);
            out.favourite = card.favourite[r] != 0;
        }
        return true;
    }
    bool isGallopTrial() override { return pGameEngine && pGameEngine->isGallopTrial(); }
    int getDay() override { return pGameEngine ? pGameEngine->getDay() : 0; }
    void prepareRace(int mode, int ridden, int option) override {
        pGameEngine->prepareRace(mode, ridden, option);
    }
    void initRaceTraffic(int trackTop, int width, int trackBottom, int stallWidth, int stallHeight,
                         int startX, raceStepTable* table, raceRunState* state,
                         int capture) override {
        pGameEngine->initRaceTraffic(trackTop, width, trackBottom, stallWidth, stallHeight, startX,
                                     table, &card, state, &course,
                                     static_cast<std::uint8_t>(capture));
    }
    void startRaceRun(raceStepTable* table, bool replay, raceRunState* state, int* target,
                      int* frame, int calibration) override {
        pGameEngine->startRaceRun(*table, todayMeetings, replay ? 1 : 0, *state, target, frame,
                                  calibration);
    }
    void simulateRaceStep(int step, int ridden, int command, int, raceStepTable* table,
                          int) override {
        pGameEngine->simulateRaceStep(step, ridden, static_cast<std::uint8_t>(command), *table);
    }
    void planRaceSegment(int a, int b, int c, int d, int e, int f, int obstacle, int h, int i,
                         int j, int k, int waypoint, int m) override {
        auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
        pGameEngine->planRaceSegment(a, u8(b), u8(c), u8(d), u8(e), f, u8(obstacle), u8(h), i, j, k,
                                     waypoint, u8(m));
    }
    bool gapTrackerHolds() override { return theObstacleTracker.count > 0; }
    void shiftGapTracker() override { pGameEngine->shiftGapTracker(); }
    void resyncRunnerTimers() override { pGameEngine->resyncRunnerTimers(); }
    void handleFaller(int runner) override { pGameEngine->handleFaller(runner); }
    void setFinishLineValues(const int* offsets, const int* frames) override {
        int lineOffsets[31] = {};
        int lineFrames[31] = {};
        std::copy(offsets, offsets + 31, lineOffsets);
        std::copy(frames, frames + 31, lineFrames);
        pGameEngine->setFinishLineValues(lineOffsets, lineFrames);
    }
    void processRaceResult(bool& flag, int& raceTime) override {
        pGameEngine->processRaceResult(todayMeetings, flag, raceTime);
    }
    int riddenRunner(const raceStepTable&) override { return 0; }
    int placing(int place) override {
        if (meeting < 1 || meeting > meetingTable::maxMeetings) return 0;
        if (raceNumber < 1 || raceNumber > meetingView::maxRaces) return 0;
        if (place < 1 || place > 3) return 0;
        return todayMeetings.meetings[meeting].placings[raceNumber][place];
    }
    int dayEventCount() override { return pGameEngine ? pGameEngine->getDayEventCount() : 0; }
    std::string raceTimeText(int ms) override {
        const char* text = pGameEngine ? pGameEngine->getRaceTimeText(ms) : nullptr;
        return text ? text : "";
    }

  private:
    int meeting = 0, raceNumber = 0;
    raceCardView card;
    courseView course;
};

class bankRaceSound : public raceViewSound {
    static sfxBank* bankOf() { return pGuiManager ? pGuiManager->sounds() : nullptr; }

  public:
    void playClip(int clip) override {
        if (sfxBank* bank = bankOf()) bank->playVoice(clip, true);
    }
    bool clipPlaying() override {
        sfxBank* bank = bankOf();
        return bank && bank->isVoicePlaying();
    }
    void stopClip() override {
        if (sfxBank* bank = bankOf()) bank->stopVoice();
    }
    void setVoiceVolume(int volume) override {
        if (pGuiManager) pGuiManager->setVoiceVolume(volume);
    }
    void playEffect(int effect, int volume, bool loop) override {
        if (pGuiManager == nullptr) return;
        pGuiManager->setSoundVolume(effect, volume);
        pGuiManager->playSound(effect, loop);
    }
    void setEffectVolume(int effect, int volume) override {
        if (pGuiManager) pGuiManager->setSoundVolume(effect, volume);
    }
    void stopEffect(int effect) override {
        if (pGuiManager) pGuiManager->stopSound(effect);
    }
    std::string guiText(int number) override { return locText(number); }
};

gameRaceControl raceControl;
bankRaceSound raceSound;

}  // namespace

void wireRaceView() {
    raceViewWiring.engine = pGuiManager ? pGuiManager->engine() : nullptr;
    raceViewWiring.fonts = pGuiManager ? pGuiManager->fonts() : nullptr;
    raceViewWiring.game = &raceControl;
    raceViewWiring.sound = &raceSound;
    raceViewWiring.canvas = pGuiManager ? pGuiManager->canvas() : nullptr;
    raceViewWiring.clock = systemMilliseconds;
}

void unwireRaceView() {
    raceViewWiring = raceViewContext();
}

// Stand-ins until the race view defines its own.
__attribute__((weak)) void repaintRaceBackground() {}
__attribute__((weak)) void linkRunnerAnimations() {}

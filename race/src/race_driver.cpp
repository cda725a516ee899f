/*
 * Drives one race from its start to the finish, simulated as it goes or played back from a record.
 * Both start methods reset the run state, pass pointers to it, the step table and the view to the
 * traffic code, and open section 1. From then on frame() moves the clock, runs the frame step and
 * opens the next section when the clock reaches the section's end. A live section is simulated as
 * it opens, while a replay has its plan loaded beforehand; storeRecord copies the results out of
 * theRace.
 */
#include "race/race_driver.h"

#include <algorithm>
#include <memory>

#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"

std::vector<sectionFacts> fixtureSections(fixtureCourse kind, int sections) {
    // Entry 0 is not used by the section loop and two spare entries follow the last section, so
    // with 24 sections the indexes run to 26.
    std::vector<sectionFacts> out(static_cast<std::size_t>(std::max(sections, 0) + 3));
    const int bends[2] = {sections / 3, 2 * sections / 3};
    for (int b = 0; b < 2; ++b) {
        const int first = bends[b];
        // A bend is left out when it would lie too near the start or the finish. With 20 sections
        // the bends fall at 6 and 13, and the second is dropped since 13 + 3 is not below 16. The
        // test also keeps the indexes below inside the vector.
        if (first < 3 || first + 3 >= sections - 4) continue;
        for (int s = first - 2; s < first; ++s) out[s].bendAhead = 1;
        for (int s = first; s <= first + 3; ++s) out[s].onBend = 1;
        if (b == 0) {
            out[first].reroute = 1;
            out[first].rerouteValue = 12 + sections % 8;
            out[first + 3].pushWide = 1;
        } else {
            out[first + 4].lateReshuffle = 1;
        }
    }
    const int spacing = kind == fixtureCourse::hurdles ? 6 : 5;
    for (int s = 1; s <= sections; ++s) {
        sectionFacts& f = out[s];
        f.waypointIndex = s;
        if (kind == fixtureCourse::flat) continue;
        const int k = s / spacing;
        // The last three sections stay free of obstacles. Over 24 sections hurdles stand at 6, 12
        // and 18, and k of 1, 2 and 3 gives them difficulty 2, 3 and 1.
        if (s % spacing == 0 && s <= sections - 3) {
            f.obstacle = 1;
            f.difficulty = kind == fixtureCourse::hurdles ? 1 + k % 3 : 3 + k % 6;
            f.obstacleKind = kind == fixtureCourse::hurdles ? 1 : 2;
        }
        if (kind == fixtureCourse::hurdles) {
            if (s % 11 == 5) f.terrainKind = 1;
            if (s % 13 == 7) f.terrainKind = 2;
        } else {
            // A later match replaces an earlier one: section 76 fits the first and the last test
            // and ends as 4.
            if (s % 9 == 4) f.terrainKind = 1;
            if (s % 14 == 10) f.terrainKind = 3;
            if (s % 17 == 8) f.terrainKind = 4;
        }
    }
    return out;
}

raceDriver::raceDriver(raceCard& race, fixtureCourse kind) : card(race), fixture(kind) {
    // Fences are 1 and hurdles 2 here, the reverse of obstacleKind in fixtureSections.
    courseFacts.kind = kind == fixtureCourse::flat ? 0 : kind == fixtureCourse::fences ? 1 : 2;
    courseFacts.number = card.course.id;
    courseFacts.routeValues[1] = 12;
    courseFacts.routeValues[2] = 1;
    courseFacts.routeValues[3] = 3;
    card.course.discipline = courseFacts.kind;
}

// Clears the whole run state, so startReplay has to set state.replay after this call.
void raceDriver::setUpView() {
    state = raceRunState{};
    state.direction = static_cast<std::uint8_t>(direction == 0 ? 0 : 1);
    table = raceStepTable{};
    view = runtimeCardView{};
    finished = false;
    state.sectionCount = card.furlongs * 4;
    state.going = card.going;
    state.lineX = firstX();
    state.lineOffset = 0;
    view.runners = card.runners;
    view.furlongs = card.furlongs;
    view.layout = static_cast<std::uint8_t>(card.layout);
    for (int i = 1; i <= card.runners; ++i) {
        view.draw[i] = card.draw[i];
        plainRuntimeRunner& r = runners[i];
        if (card.entrant[i] != nullptr) {
            const raceEntrant& e = *card.entrant[i];
            r.riderAbility = std::clamp(e.jockey.ability, 1, 10);
            r.jockeyId = e.jockey.id;
            r.tactical = e.jockey.tactical;
            r.positioning = std::clamp(e.jockey.tactical, 1, 10);
            r.willingness = std::clamp(e.horse.attitude * 2, 1, 10);
            r.favouriteCourse = e.horse.favouriteCourse;
            r.jumpingSkill = 9 + 2 * e.horse.quality;
        }
        view.runner[i] = &r;
    }
    sections = fixtureSections(fixture, state.sectionCount);
}

namespace {

std::uint8_t gaitCode(int effort) {
    return static_cast<std::uint8_t>(std::clamp(effort, 1, 5));
}

}  // namespace

void raceDriver::copyStep(int step) {
    // Steps outside the table are passed over, so openSection can ask for the two after the last
    // section without a check of its own.
    if (step < 0 || step >= stepSlots) return;
    for (int i = 1; i <= card.runners; ++i) {
        table.stepDistance[i][step] = theRace.stepPlan[i][step];
        table.stepCode[i][step] = gaitCode(theRace.stepEffort[i][step]);
    }
}

void raceDriver::openSection() {
    const int s = state.currentSection;
    if (state.replay == 0) {
        // copyStep takes what theRace holds at that moment, so the simulation of the step comes
        // first.
        simulateStep(s, 0, 4);
        copyStep(s);
        if (s == state.sectionCount) {
            copyStep(s + 1);
            copyStep(s + 2);
        }
    }
    const sectionFacts& f = sections[static_cast<std::size_t>(s)];
    updateRaceSection(0, f.bendAhead, f.onBend, 0, f.reroute, f.rerouteValue, f.obstacle,
                      f.pushWide, f.difficulty, f.terrainKind, f.obstacleKind, f.waypointIndex,
                      f.lateReshuffle);
}

void raceDriver::startLive() {
    setUpView();
    viewWidth = viewWidthPixels;
    setCurrentRace(&card);
    initRaceTraffic(trackTop, viewWidthPixels, trackBottom, runnerLength, spriteOffset, firstX(),
                    &table, &view, &state, &courseFacts, 0);
    prepareRace(1, 0, 0);
    // The prepared race sets the number of steps, which replaces furlongs * 4 from setUpView. The
    // section facts are rebuilt to that length because openSection indexes them by section.
    state.sectionCount = theRace.raceSteps;
    sections = fixtureSections(fixture, state.sectionCount);
    simulateStep(0, 0, 4);
    for (int s = 0; s < stepSlots; ++s) copyStep(s);
    for (int i = 1; i <= card.runners; ++i) table.startDelay[i] = theRace.earlySpeedByte[i];
    startRaceRuntime(0, &targetScroll, &frameScroll, nullptr, frameRate);
    state.currentSection = 1;
    openSection();
}

void raceDriver::startReplay(const raceReplayRecord& record) {
    setUpView();
    state.replay = 1;
    viewWidth = viewWidthPixels;
    // replayFrame reads its events from liveRaceRecorder, so the recorded ones are loaded there.
    liveRaceRecorder.copyFrom(record.pRecorder.get());
    setCurrentRace(&card);
    initRaceTraffic(trackTop, viewWidthPixels, trackBottom, runnerLength, spriteOffset, firstX(),
                    &table, &view, &state, &courseFacts, 0);
    // The shown race is the record's: its plan, efforts and start, with no
    // incident of its own until the recorded events bring them.
    clearRaceIncidents();
    for (int i = 1; i <= card.runners; ++i) {
        for (int s = 0; s < stepSlots; ++s) {
            theRace.stepPlan[i][s] = record.stepPlan[i][s];
            theRace.stepEffort[i][s] = record.stepEffort[i][s];
            table.stepDistance[i][s] = record.stepPlan[i][s];
            // theRace keeps the raw effort, while the table gets it held to 1..5.
            table.stepCode[i][s] = gaitCode(record.stepEffort[i][s]);
        }
        table.startDelay[i] = record.earlySpeedByte[i];
        for (int row = 0; row < 3; ++row) theRace.incidentRows[row][i] = 0;
        theRace.obstacleErrorCount[i] = 0;
    }
    startRaceRuntime(1, &targetScroll, &frameScroll, nullptr, frameRate);
    state.currentSection = 1;
    openSection();
}

void raceDriver::showFalls() {
    for (int i = 1; i <= card.runners; ++i) {
        if (state.fell[i] != 0) continue;
        // obstaclePass copies state 4 or 5 here once the obstacle is behind the runner. Setting
        // fell then stops runnerFell from being called again for the same fall.
        if (state.obstacleStateCopyA[i] != 4 && state.obstacleStateCopyA[i] != 5) continue;
        state.fell[i] = 1;
        state.jumpPhase[i] = 8;
        runnerFell(i);
    }
}

bool raceDriver::frame() {
    if (finished) return false;
    // The clock is held at the section's end because the end is found by equality: 10 short of it,
    // a step of 16 adds 10.
    state.clock = std::min(state.clock + static_cast<std::uint32_t>(frameMs), state.sectionEndTime);
    raceFrameStep();
    if (state.clock == state.sectionEndTime) {
        ++state.currentSection;
        if (state.currentSection <= state.sectionCount) {
            openSection();
        } else {
            finished = true;
        }
    }
    // The start line stays where it is on the course, so it moves across
    // the screen with the scroll, as the obstacles do.
    state.lineX -= frameScroll;
    theObstacleTracker.shift(frameScroll);
    showFalls();
    return !finished;
}

int raceDriver::runToFinish() {
    int frames = 0;
    // Every section lasts a few seconds at most, so a race is bounded.
    while (frame() && frames < 1000000) ++frames;
    // The call that returned false is not counted by the loop: if the third call ends the race,
    // frames is 2 and the result 3.
    return frames + 1;
}

void raceDriver::storeRecord(raceReplayRecord& record) const {
    record.reset(card.runners, card.furlongs);
    for (int i = 0; i < runnerSlots; ++i) {
        record.preRaceInjury[i] = theRace.preRaceInjury[i];
        for (int s = 0; s < stepSlots; ++s) {
            record.stepPlan[i][s] = theRace.stepPlan[i][s];
            record.stepEffort[i][s] = theRace.stepEffort[i][s];
        }
        record.lineBonus[i] = theRace.lineBonus[i];
        record.lineBonusB[i] = theRace.lineBonusB[i];
        record.finishTotals[i] = theRace.finishTotals[i];
        record.runnerReserve[i] = theRace.runnerReserve[i];
        record.runnerResultCode[i] = theRace.runnerResultCode[i];
        record.slowStartFlag[i] = theRace.slowStartFlag[i];
        record.reserveSpentFlag[i] = theRace.reserveSpentFlag[i];
        record.manualRunnerFlags[i] = theRace.manualRunnerFlags[i];
        for (int k = 0; k < sectionalPoints; ++k) {
            record.sectionalPosition[i][k] = theRace.sectionalPosition[i][k];
            record.sectionalBehind[i][k] = theRace.sectionalBehind[i][k];
            record.sectionalTime[i][k] = theRace.sectionalTime[i][k];
        }
        record.earlySpeedByte[i] = theRace.earlySpeedByte[i];
    }
    record.winnerTimeMs = theRace.winnerTimeMs;
    // The record gets a recorder of its own, since a later startReplay overwrites
    // liveRaceRecorder.
    auto copy = std::make_unique<raceRecorder>();
    copy->copyFrom(&liveRaceRecorder);
    record.pRecorder = std::move(copy);
}

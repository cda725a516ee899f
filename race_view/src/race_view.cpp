// Screen 900's entries, its frame, keys, start and end of the race.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game_interface/form_views.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/scene_tracker.h"
#include "platform/key_codes.h"
#include "race_view_internal.h"
#include "util/random.h"

using namespace raceViewDetail;

namespace {

// Runs the race screen, from the entry points that choose a race to the exit to another screen.
// Each entry fills the view state and calls raceSetUp, after which raceViewFrame runs once per
// frame: it reads the input and passes on to frameBody, which counts down, starts the race,
// advances it and draws everything. The run state's currentSection steers the end: once it passes
// two beyond the last segment, endOfRace hands over the result and sets it back so that drawing
// goes on under the result panel. Scrolling must be worked out before the scenery is moved, and
// the result is handed over only once through the resultPending flag.
bool enter(bool instant, bool gallopEntry) {
    raceViewState& v = V();
    raceViewContext& c = C();
    if (!c.game) return false;
    v.virtualTarget = 0;
    v.replay = false;
    v.instant = instant;
    theRaceScene.camera.snap = false;
    if (gallopEntry || instant) c.rideMode = false;
    raceViewRace race;
    if (!c.game->shownRace(race)) return false;
    v.leaveTo = 0;
    v.race = race;
    raceSetUp();
    return true;
}

}  // namespace

bool watchRace() {
    return enter(false, false);
}

bool watchGallop() {
    return enter(false, true);
}

// Prepares a recorded race. It does not use enter, because the race comes from the card and the
// replay flag must be set before raceSetUp runs. Returns false without a game or when the import
// fails, before any view state has changed.
bool watchImportedRace(formCardView& card) {
    raceViewState& v = V();
    raceViewContext& c = C();
    if (!c.game) return false;
    raceViewRace race;
    if (!c.game->importedRace(race, card, c.kitRaceMode)) return false;
    // Without its events the replay still runs its recorded plan.
    c.game->loadReplayEvents();
    v.virtualTarget = 0;
    v.instant = false;
    v.replay = true;
    c.rideMode = false;
    theRaceScene.camera.snap = false;
    v.leaveTo = 0;
    v.race = race;
    raceSetUp();
    // Set after raceSetUp, which zeroes it.
    v.resultFlagTime = card.winnerTime;  // the result panel shows the recorded time
    return true;
}

// Settles a race without showing it: the same preparation and run calls as startRace, then
// runToResult in place of frames. The loop flag that raceSetUp raised is lowered again so that
// raceViewFrame stays idle.
bool quickRaceResult() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    if (!enter(true, false)) return false;
    raceViewGame& g = *C().game;
    // Settled unridden: a ridden runner of order 9 runs on the runtime's own tactic.
    g.prepareRace(0, 0, 0);
    g.startRaceRun(&theViewStepTable, false, &rs, &v.targetScroll, &v.frameScroll, raceFrameRate);
    v.turfSpeed = v.railSpeed = v.targetScroll;
    v.started = true;
    for (int r = 1; r <= runners(); ++r) v.runner[r].lastFrameTime = rs.clock;
    runToResult();
    v.frameLoopActive = false;
    return true;
}

namespace raceViewDetail {

// Turns the waiting field into a running race. The runtime's plan is made first, then the ridden
// runner is looked up in it, and only then is the first segment planned.
void startRace() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewContext& c = C();
    raceViewGame& g = *c.game;
    v.turfSpeed = v.railSpeed = 1;
    v.started = true;
    if (!v.rideMode) v.startReaction = 0;
    // A replay already has its recorded plan, so nothing new is prepared.
    if (!v.replay)
        g.prepareRace(v.rideMode ? 1 : 0, v.rideMode ? urgeLevelFromMeter(v.savedMeter) : 0,
                      v.startReaction);
    g.startRaceRun(&theViewStepTable, v.replay, &rs, &v.targetScroll, &v.frameScroll,
                   raceFrameRate);
    v.riddenRunner = v.rideMode ? g.riddenRunner(theViewStepTable) : 0;
    for (int r = 1; r <= runners(); ++r) {
        // Only the ridden runner is held back by the player's reaction; the others get 0.
        rs.viewStartFlag[r] = static_cast<std::uint8_t>(r == v.riddenRunner ? v.startReaction : 0);
        if (!v.instant) {
            // Each runner starts on a random frame so that the field does not gallop in step. The
            // lower bound of 1 keeps the draw valid when the gait has a single frame.
            const int count = std::max(theRaceScene.gaitFrameCount(1) - 1, 1);
            theRaceScene.setGaitFrame(r, 1, 1 + randomInt(count));
        }
    }
    rs.clock = raceNow();
    planNextSegment();
    setUpSegmentScroll();
    // The runners' timers start from the same clock as the segment, so time spent at the start is
    // not counted as running.
    for (int r = 1; r <= runners(); ++r) v.runner[r].lastFrameTime = rs.clock;
    if (c.sound) {
        // Over jumps, effects 9 and 11 start silent and crowdStep raises both during the first
        // segment.
        c.sound->playEffect(9, jumps() ? 0 : 100, true);
        if (!v.gallop) {
            if (jumps()) v.crowdVolume = 0;
            c.sound->playEffect(11, static_cast<int>(v.crowdVolume), true);
            v.crowdStarted = true;
        }
        if (theCommentator.isSpecialStartRace()) c.sound->playEffect(13, 100, false);
        if (v.kitMusic) c.sound->playNamedSound();
    }
}

// Runs first in each frame: it fixes scrollDelta, which the scenery uses afterwards, and paints
// the ground that everything else is drawn on.
void scrollStep() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    // During the first segment, a speed still below the target jumps straight to it, and the gait
    // timing changes at the same moment so that legs and ground agree.
    if (segment() == 1 && v.started && std::abs(v.turfSpeed) < std::abs(v.targetScroll)) {
        v.turfSpeed = v.railSpeed = v.targetScroll;
        for (int r = 1; r <= runners(); ++r)
            theRaceScene.runnerAnim[r].frameDuration = rs.gaitInterval[r];
    }
    v.scrollDelta = v.started ? v.frameScroll : 0;
    // The stalls stop moving once they have left the screen on the side they scroll towards.
    if (v.scrollDelta != 0 && (dir() == 0 ? v.stallX > -100 : v.stallX < 1100))
        v.stallX -= v.scrollDelta;
    const int w = W();
    // The remainder keeps the sign of its dividend, so a negative one is shifted back up. With a
    // width of 1024 and a difference of -5, the offset is -4 and becomes 1021.
    int offset = ((rs.camera - cam()) % w) + 1;
    if (offset > w) offset -= w + 1;
    if (offset < 0) offset += w + 1;
    v.turfOffset = offset;
    // Going values up to 2 use picture 1, 3 to 5 picture 2, 6 and 7 picture 3, and the rest
    // picture 4. The trees share the number.
    const int band = v.race.goingValue <= 2   ? 1
                     : v.race.goingValue <= 5 ? 2
                     : v.race.goingValue <= 7 ? 3
                                              : 4;
    char turf[48];
    std::snprintf(turf, sizeof turf,
                  v.gallop ? ".\\gfx\\race\\turf%i_g.png" : ".\\gfx\\race\\turf%i.png", band);
    gfxImage& t = img(turf);
    t.draw(-offset, 0);
    // The second copy fills the gap the first leaves on the right; at offset 0 there is none.
    if (w - offset < w) t.draw(w - offset, 0);
    if (v.race.courseId % 3 == 0 && !v.gallop && !v.race.noTrees) {
        char trees[48];
        std::snprintf(trees, sizeof trees, ".\\gfx\\race\\trees%i.png", band);
        gfxImage& tr = img(trees);
        tr.draw(-offset, 0);
        if (w - offset < w) tr.draw(w - offset, 0);
    }
    drawRaceBackground();
    drawSkipIcons();
}

// The feature race's name on its label, held until the start, then fading.
void drawFeatureLabel() {
    raceViewState& v = V();
    if (v.race.showcaseNumber == 0) return;
    if (!v.started) v.raceLabelAlpha = 255;
    if (v.raceLabelAlpha <= 0) return;
    char text[300];
    std::snprintf(text, sizeof text, "%s (%s) %s", v.race.yearText.c_str(),
                  v.race.courseName.c_str(), v.race.showcaseName.c_str());
    gfxImage& label = img(".\\gfx\\race\\racelabel.png");
    // 110 is the 55 pixels of margin on either side of the text.
    const int w = measureText(38, text) + 110;
    const int x = (W() - w) / 2, y = 170;
    label.setAlpha(v.raceLabelAlpha);
    // The label's body stretches under the text; its last 66 px close it.
    const int lw = label.width(), lh = label.height();
    label.drawPart(x, y, 0, 0, std::max(std::min(lw, w) - 66, 0), lh);
    // A label picture 400 wide with a text of 500 gives w = 610: the left 334 pixels are drawn as
    // they are, source columns 66 to 334 stretch up to 544, and the closing 66 follow.
    if (w > lw && lw > 132)
        label.drawPartStretched(66, 0, lw - 66, lh, x + lw - 66, y, x + w - 66, y + lh);
    label.drawPart(x + w - 66, y, std::max(lw - 66, 0), 0, lw, lh);
    label.setAlpha(255);
    if (C().fonts) {
        guiTextStyle& style = C().fonts->style(38);
        const std::uint32_t colour = C().fonts->definedColour(38);
        // The fade goes into the top byte and the style's own colour stays in the lower three. The
        // style is shared, so the colour is restored after printing.
        style.setColour((static_cast<std::uint32_t>(v.raceLabelAlpha) << 24) |
                        (colour & 0xFFFFFFu));
        style.print(text, x + 55, y + 6);
        C().fonts->restoreColour(38);
    }
    // Falls by 2 a frame, so the label is gone after 128 frames from full.
    v.raceLabelAlpha = std::max(v.raceLabelAlpha - 2, 0);
}

void drawStandsAndPosts() {
    raceViewState& v = V();
    // Placed scenery moves by the camera's shift less the ground's scroll. Both values must belong
    // to this frame, so scrollStep and the camera update come first.
    const int move = v.cameraDelta - v.scrollDelta;
    for (int* x : {&v.standsX, &v.winningPostX, &v.furlongPostX, &v.bannerX})
        if (*x != 9999999) *x += move;
    if (v.standsX != 9999999 && !v.gallop && !v.race.noStands) {
        const int kind = standsKind(v.race.courseId);
        char stands[48];
        // Course 10 has stands of kind 3, and 10 % 9 + 1 picks 2_2.png. The other kinds share five
        // pictures.
        if (kind == 3) {
            std::snprintf(stands, sizeof stands, ".\\gfx\\race\\stands\\2_%i.png",
                          v.race.courseId % 9 + 1);
        } else {
            std::snprintf(stands, sizeof stands, ".\\gfx\\race\\stands\\1_%i.png",
                          v.race.courseId % 5 + 1);
        }
        gfxImage& s = img(stands);
        s.draw(v.standsX, 87 - s.height());
    }
    // Placed once, when the field reaches the banner waypoint: just outside the left edge in
    // direction 1, at the right edge in direction 0.
    if (v.bannerCount > 0 && v.bannerX == 9999999 && v.currentWp == v.bannerWp)
        v.bannerX = dir() == 1 ? cam() - v.bannerLength : W() + cam();
    if (v.bannerCount > 0 && v.bannerX != 9999999) {
        int x = v.bannerX;
        for (int number : v.banner) {
            if (number == 0) {
                // An empty slot is as wide here as in loadBanners' length sum; change both
                // together.
                x += 172;
                continue;
            }
            gfxImage& b = img(bannerFile(number).c_str());
            b.draw(x, 95);
            x += b.width() + 32;
        }
    }
    const obstacleTracker* ot = RS().pObstacleTracker;
    if (ot && jumps()) {
        // Searches from the last obstacle back, skips those still beyond the right edge, and draws
        // at most one. The first one lying left of -100 ends the search.
        for (int i = ot->count; i >= 1; --i) {
            const int x = cam() + ot->positions[i];
            if (x < -100) break;
            if (x <= W()) {
                theRaceScene.drawFenceFrame(ot->kinds[i], static_cast<float>(x), 51.0f);
                break;
            }
        }
    }
    if (v.winningPostVisible && v.winningPostX != 9999999) {
        if (dir() == 0 ? v.winningPostX < -50 : v.winningPostX > W() + 1) {
            v.winningPostVisible = false;
        } else {
            frameAnimation& p = v.gallop ? theRaceScene.gallopBlank1 : theRaceScene.winningPost;
            p.renderFrameAt(static_cast<float>(v.winningPostX), 69.0f, 1);
        }
    }
}

// Also draws the furlong post, because this runs after the runners and the rail and the post has
// to stand in front of them.
void drawWeather() {
    raceViewState& v = V();
    if (v.furlongPostVisible && v.furlongPostX != 9999999) {
        frameAnimation& p = v.gallop        ? theRaceScene.gallopBlank10
                            : v.race.metric ? theRaceScene.metricPosts
                                            : theRaceScene.furlongPosts;
        p.renderFrameAt(static_cast<float>(v.furlongPostX), 408.0f, v.furlongPostFrame);
    }
    if (v.rain && !v.instant) {
        char rain[40];
        std::snprintf(rain, sizeof rain, ".\\gfx\\race\\rain%i.png",
                      static_cast<int>(raceNow() / 80 % 3));
        img(rain).drawStretched(0, 0, W(), 458);
    }
}

// Moves the crowd volume by a small step each frame, depending on the segment. It rises over the
// last three segments (18 to 20 of 20) and falls just after the start and past the finish.
void crowdStep() {
    raceViewState& v = V();
    raceViewSound* sound = C().sound;
    const int s = segment(), S = segments();
    v.crowdTarget = v.race.showcaseNumber != 0 ? 100 : 50;
    v.crowdFloor = v.race.showcaseNumber != 0 ? 15 : 9;
    const float before = v.crowdVolume;
    bool both = false;
    if (jumps() && s == 1) {
        if (v.crowdVolume < v.crowdTarget)
            v.crowdVolume = std::min(v.crowdVolume + 0.3f, static_cast<float>(v.crowdTarget));
        both = true;
    } else if (s == 1) {
        // On the flat the volume stays as it is through the first segment.
        return;
    } else if ((s > 1 && s <= 6) || s > S) {
        if (v.crowdVolume > v.crowdFloor) v.crowdVolume -= 0.1f;
    } else if (s > S - 3 && s <= S) {
        if (v.crowdVolume < v.crowdTarget)
            v.crowdVolume = std::min(v.crowdVolume + 0.1f, static_cast<float>(v.crowdTarget));
    } else {
        const bool onScreen = v.standsX != 9999999 && v.standsX >= 0 && v.standsX <= W();
        // In the middle of the race, stands on screen lift the crowd to 15 below the target, 35 or
        // 85; without them it sinks back to the floor.
        if (onScreen && v.crowdVolume < v.crowdTarget - 15) {
            v.crowdVolume = std::min(v.crowdVolume + 0.5f, static_cast<float>(v.crowdTarget - 15));
        } else if (!onScreen && v.crowdVolume > v.crowdFloor) {
            v.crowdVolume -= 0.2f;
        }
    }
    if (sound && v.crowdVolume != before && v.started) {
        sound->setEffectVolume(11, static_cast<int>(v.crowdVolume));
        if (both) sound->setEffectVolume(9, static_cast<int>(v.crowdVolume));
    }
}

namespace {

// The shown race's result handed over once: a kit race only writes its
// horses back (when the kit asks), a replay nothing.
void handOverResult() {
    raceViewState& v = V();
    raceViewContext& c = C();
    if (!v.resultPending) return;
    // Cleared before anything else, so that whichever of endOfRace and leaveRaceView comes second
    // does nothing.
    v.resultPending = false;
    if (v.replay) return;
    if (c.kitRaceMode) {
        if (c.kitWriteBack && c.kitHorsePaths)
            v.kitHorsesWritten = c.game->writeBackKitHorses(c.kitHorsePaths);
        return;
    }
    c.game->processRaceResult(v.resultFlag, v.resultFlagTime);
    ++v.processCount;
}

}  // namespace

// Called when the segment has passed the end. A tie at the line outside gallops and replays goes
// to the photo first, and frameBody shows the result later; otherwise the result appears at once.
void endOfRace() {
    raceViewState& v = V();
    raceViewContext& c = C();
    handOverResult();
    if (c.sound) {
        c.sound->freeNamedSound();
        c.sound->stopClip();
        c.sound->stopEffect(9);
        c.sound->stopEffect(11);
    }
    if (isTiedAtLine(v.order[1]) && !v.finished && !v.gallop && !v.replay) {
        v.finished = true;
        if (v.finishTime == 0) v.finishTime = raceNow();
    } else {
        v.resultShown = true;
    }
    // Steps back to the last segment number that raceViewFrame still draws. Without it every frame
    // would come here and the panel would never be seen.
    RS().currentSection = segments() + 2;
}

// Frees the pictures and sounds, then hands over the result if endOfRace has not done so. A kit
// race goes to screen 33, replays and gallops return to the screen before, and other races go to
// 32.
void leaveRaceView() {
    raceViewState& v = V();
    freeRaceView();
    handOverResult();
    v.frameLoopActive = false;
    if (pGuiManager) pGuiManager->swallowClick();
    if (C().kitRaceMode) {
        // Back to the kit's form card of the race, without this screen's history.
        v.leaveTo = 33;
        screenParams& p = gameSetupBlock.params;
        p.browseFlag = 1;
        p.raceRecord = nullptr;
        p.horseId = p.personId = 0;
        if (pGuiManager) pGuiManager->dropHistoryEntry();
        goToScreen(33);
    } else if (v.replay || v.gallop) {
        v.leaveTo = -1;
        popScreen();
    } else {
        v.leaveTo = 32;
        goToScreen(32);
    }
}

}  // namespace raceViewDetail

// Acts on the key readRaceInput stored for this frame. It may close the view, so the caller has to
// check frameLoopActive afterwards.
void raceKeyboard() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewContext& c = C();
    const int key = v.key;
    if (key == HGEK_TAB) {
        // Full furlongs behind, at four segments each. In segment 10 this is 2, and the skip below
        // aims at segment 2 * 4 + 7 = 15. The limit on f keeps the skip away from the finish.
        const int f = (segment() - 1) / 4;
        if (rs.clock < rs.sectionEndTime && !v.rideMode && !v.kitMusic && segment() >= 2 &&
            f < v.race.furlongs - 2) {
            theCommentator.stopVoice();
            updateCamera(true);
            resetScenery();
            v.virtualTarget = f * 4 + 7;
            skipSegments(true, true);
            // The skip itself takes time, so the clock is read again before the runners' timers
            // are matched to it.
            rs.clock = raceNow();
            c.game->resyncRunnerTimers();
        }
    } else if (key == HGEK_SPACE) {
        if (!v.started) return;
        theRaceScene.camera.offset = theRaceScene.camera.previousOffset = 0;
        theRaceScene.camera.followed = 0;
        if (v.rideMode) {
            resetScenery();
            if (!v.replay)
                for (int s = segment() + 1; s <= segments(); ++s)
                    c.game->simulateRaceStep(s, v.riddenRunner, 4, 0, &theViewStepTable, 0);
        }
        // With the result already up, the same key closes the view.
        if (v.resultShown) {
            leaveRaceView();
            return;
        }
        if (segment() < segments() + 1) {
            resetScenery();
            skipToEnd();
            v.skippedToEnd = true;
            v.furlongPostVisible = v.winningPostVisible = true;
            v.furlongPostFrame = 1;
            const int nose = theRaceScene.noseX(v.order[1]);
            const int pw = theRaceScene.furlongPosts.frameWidth();
            // Both posts are put at the winner's nose, as if the winner were just reaching them;
            // the share of the post's width depends on the running direction.
            v.winningPostX = v.furlongPostX = dir() == 1 ? nose - pw : nose - pw / 4;
            placeStands(true);
            // One more than raceViewFrame draws, so its next pass goes to endOfRace.
            rs.currentSection = segments() + 3;
        }
        for (int r = 1; r <= runners(); ++r) v.runner[r].eventTime = 0;
    } else if (key >= HGEK_0 && key <= HGEK_9) {
        // Key 1 gives 20, key 9 gives 100 and key 0 mutes the voice.
        if (c.sound) c.sound->setVoiceVolume(key == HGEK_0 ? 0 : 10 * (key - HGEK_0) + 10);
    } else if (key == HGEK_F) {
        v.fpsText = !v.fpsText;
        if (v.fpsText && c.sound) c.sound->playEffect(7, 100, false);
    }
}

namespace {

// Polls the key once per frame and keeps it in v.key for all later steps. The mouse is held inside
// a box, which is smaller and further right in ride mode.
void readRaceInput() {
    raceViewState& v = V();
    hgeEngine* e = C().engine;
    if (!e) return;
    v.key = e->Input_GetKey();
    e->Input_GetMousePos(&v.mouseX, &v.mouseY);
    v.click = v.key == HGEK_LBUTTON ? 1 : v.key == HGEK_MBUTTON ? 2 : v.key == HGEK_RBUTTON ? 3 : 0;
    float x0 = 10, x1 = 562, y0 = 468, y1 = static_cast<float>(H());
    if (v.rideMode) {
        x0 = 582;
        x1 = 1009 - 16;
        y0 = 477;
        y1 = 755 - 16;
    }
    const float cx = std::clamp(v.mouseX, x0, x1), cy = std::clamp(v.mouseY, y0, y1);
    // The real cursor is moved only when it has left the box.
    if (cx != v.mouseX || cy != v.mouseY) {
        v.mouseX = cx;
        v.mouseY = cy;
        e->Input_SetMousePos(cx, cy);
    }
}

// Runs during the first segment. Flat races count as introduced at once; over jumps the other
// runners are kept in gait 1 until the off, and the introduction starts at 65% of the segment.
void checkIntroStart() {
    raceViewState& v = V();
    if (!jumps() || v.introDone) {
        v.off = true;
        v.introDone = true;
        return;
    }
    if (!v.off)
        for (int r = 1; r <= runners(); ++r)
            if (r != v.riddenRunner && theRaceScene.runnerAnim[r].gaitSet != 1)
                theRaceScene.setGait(r, 1);
    if (v.started && RS().progress >= 0.65f) {
        theCommentator.startIntro();
        v.introDone = true;
    }
}

// One whole frame, drawn back to front, with the race advanced in between. During a photo capture
// it runs twice, but the capture pass returns before the keyboard is handled, so a key acts once.
void frameBody() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewContext& c = C();
    const std::uint32_t now = raceNow();
    rs.clock = now;
    scrollStep();
    if (c.game->gapTrackerHolds()) c.game->shiftGapTracker();
    raceCamera& cm = theRaceScene.camera;
    // The camera's movement since the last frame, needed by drawStandsAndPosts right after.
    v.cameraDelta = cm.offset - cm.previousOffset;
    cm.previousOffset = cm.offset;
    drawStandsAndPosts();
    if (!v.started) {
        if (!v.gallop) theCommentator.preStartCall();
        const std::uint32_t startMoment = v.setUpTime + v.countdown - 400;
        const int since = static_cast<int>(now - startMoment);
        if (v.rideMode) {
            // The start picture is solid within 150 ticks of the start moment and faint within
            // 450.
            const int a = std::abs(since) < 150 ? 255 : std::abs(since) < 450 ? 40 : 0;
            if (a) {
                gfxImage& go = img(".\\gfx\\race\\go1.png");
                go.setAlpha(a);
                go.draw(W() / 2 - go.width() / 2, 250);
            }
        }
        if (v.click != 0 && v.startReaction == 0)
            v.startReaction = std::min(3, std::abs(since) / 150 + 1);
        if (static_cast<std::int64_t>(now) >
            static_cast<std::int64_t>(v.setUpTime) + v.countdown - v.bellLead) {
            if (!v.gallop && !jumps() && c.sound) c.sound->playEffect(17, 100, false);
            // Pushes the bell's condition far into the future so that the start branch gets its
            // turn. On the flat the bell comes at 3200 ticks and the start after 3500.
            v.bellLead = -99999;
        } else if (now > v.setUpTime + static_cast<std::uint32_t>(v.countdown)) {
            // Without any click the reaction is the slowest one.
            if (v.startReaction == 0) v.startReaction = 3;
            startRace();
        }
        // Tested again because startRace may just have set it; the frame then goes on with the
        // running field.
        if (!v.started) {
            updateFieldShift(false);
            drawRunnersAtStalls();
        }
        if (v.rideMode) {
            img(".\\gfx\\race\\starter.png").draw(698, 507);
            printText(15, 718, 522, "Early pace");
            printText(15, 718, 607, "Even pace");
            printText(15, 733, 682, "Hold up");
        }
    }
    if (v.started) {
        if (!v.resultShown && !v.finished) {
            advanceRace();
        } else {
            // The field is still drawn behind the result, but with the clock and both speeds at
            // zero.
            rs.clock = 0;
            v.turfSpeed = v.railSpeed = 0;
        }
        updateFieldShift(false);
        animateRunners(true);
    }
    {
        gfxImage& rail = img(v.gallop ? ".\\gfx\\race\\blankrail1.png" : ".\\gfx\\race\\rail1.png");
        const int y = 458 - rail.height() + 1;
        rail.draw(-v.turfOffset, y);
        if (W() - v.turfOffset < W()) rail.draw(W() - v.turfOffset, y);
    }
    drawWeather();
    if (v.photoPending) {
        if (v.photoCapture) {
            v.photoCapture = false;
            photoFinish();
            finishOrderAtLine();
            // Cleared so that the second pass of this frame, onto the screen, draws normally and
            // takes no further photo.
            v.photoPending = false;
            // The capture covered the strip too: it is painted again, the
            // photo above it kept.
            v.backgroundDirty = true;
            return;
        }
        const int lead = std::clamp(rs.projectedLeader, 1, std::max(runners(), 1));
        const int nose = theRaceScene.noseX(lead) + cam();
        const int pw = theRaceScene.winningPost.frameWidth();
        if (v.winningPostX != 9999999 &&
            (dir() == 0 ? v.winningPostX < nose : v.winningPostX >= nose - pw)) {
            // Only requests the capture once the leader's nose has reached the post; raceViewFrame
            // then renders the following frame into the canvas.
            v.photoCapture = true;
        }
    }
    drawMinimap();
    if (v.rideMode) rideControls();
    drawPositionsPanel();
    drawSpeedHud();
    if (now - v.blinkTime > 600) {
        v.blink = !v.blink;
        v.blinkTime = now;
    }
    if (v.blink) {
        if (v.onBend)
            img(dir() == 0 ? ".\\gfx\\race\\bend_left.png" : ".\\gfx\\race\\bend_right.png")
                .draw(dir() == 1 ? 193 : W() - 226, 2);
        if (v.replay) img(".\\gfx\\race\\replay.png").draw(dir() == 1 ? 15 : W() - 45, 42);
        const int sign = theViewWaypoints.sign[v.currentWp];
        if (sign >= 1 && sign <= 4) {
            char file[32];
            std::snprintf(file, sizeof file, ".\\gfx\\race\\und%i.png", sign);
            img(file).draw(dir() == 1 ? 257 : W() - 286, 9);
        }
    }
    if (v.finished) {
        // After a skip to the end, the notice stays for 5500 ticks before the photo. The result
        // follows 4500 later, at 10000 in all.
        const std::uint32_t extra = v.skippedToEnd ? 5500 : 0;
        if (now > v.finishTime + extra) {
            img(".\\gfx\\race\\photo.png").drawStretched(W() / 2 - 300, 6, W() / 2 + 300, 586);
            if (c.canvas)
                c.canvas->drawPartStretched(v.photoX1, v.photoY1, v.photoX2, v.photoY2,
                                            W() / 2 - 289, 87, W() / 2 + 287, 576);
        } else if (v.skippedToEnd) {
            gfxImage& notice = img(".\\gfx\\race\\photograph.png");
            notice.draw(W() / 2 - notice.width() / 2, 210);
        }
        if (now > v.finishTime + extra + 4500) {
            v.resultShown = true;
            if (v.finishTime == 0) v.finishTime = now;
        }
        if (v.resultShown) drawResultPanel(583, 210);
    } else if (v.resultShown) {
        drawResultPanel(170, 130);
    } else if (segment() == segments() + 2 && !v.gallop && isTiedAtLine(v.order[1])) {
        gfxImage& notice = img(".\\gfx\\race\\photograph.png");
        notice.draw(W() / 2 - notice.width() / 2, 210);
    }
    if (!v.resultShown && !v.finished) {
        img(v.rideMode ? ".\\gfx\\mouse1.png" : ".\\gfx\\mouse.png")
            .draw(static_cast<int>(v.mouseX), static_cast<int>(v.mouseY));
        if (segment() > 1 && segment() < segments() - 7 && !v.rideMode)
            img(".\\gfx\\race\\mousefocusclick.png")
                .draw(static_cast<int>(v.mouseX) + 2, static_cast<int>(v.mouseY) + 40);
    }
    drawFeatureLabel();
    if (v.fpsText && c.engine) {
        char fps[24];
        std::snprintf(fps, sizeof fps, "%i fps", c.engine->Timer_GetFPS());
        printText(15, W() - 80, H() - 20, fps);
    }
    raceKeyboard();
    // The keyboard may have left the view and freed its pictures, so nothing more of this frame
    // may run.
    if (!v.frameLoopActive) return;
    crowdStep();
    if (v.started && !v.gallop) {
        for (int r = 1; r <= runners(); ++r) {
            v.runner[r].previousX = rs.x[r];
            // The commentator was given this array in raceSetUp, so it has to be filled before
            // update is called.
            commentaryX[r] = theRaceScene.runnerAnim[r].x;
        }
        if (v.introDone) {
            const courseWaypoints& w = theViewWaypoints;
            const int next = w.nextWaypoint(v.currentWp);
            theCommentator.update(segment(), w.type[v.currentWp] == 1 ? 1 : 0, w.fenceNo[next],
                                  w.fenceNo[v.currentWp], w.sign[v.currentWp]);
        }
    }
}

}  // namespace

// Expects an open scene and leaves one open, also after the detour through the canvas.
void raceViewFrame() {
    raceViewState& v = V();
    if (!v.frameLoopActive) return;
    if (v.backgroundDirty) paintRaceBackground();
    readRaceInput();
    if (segment() == 1) checkIntroStart();
    // A pending capture still gets its frame even if the segment has already run past the end.
    if (segment() <= segments() + 2 || v.photoCapture) {
        hgeEngine* e = C().engine;
        if (v.photoCapture && e && C().canvas && C().canvas->target()) {
            // The captured frame is drawn into the canvas, then again on the screen.
            e->Gfx_EndScene();
            e->Gfx_BeginScene(C().canvas->target());
            e->Gfx_Clear(0xFF000000);
            frameBody();
            e->Gfx_EndScene();
            e->Gfx_BeginScene(0);
            e->Gfx_Clear(0xFF000000);
        }
        frameBody();
        return;
    }
    endOfRace();
}

// The pictures freeRaceView drops. The course picture's name comes from the current v.race, so the
// view must be freed before another race is stored there.
std::vector<std::string> raceOwnImages() {
    std::vector<std::string> files = {
        ".\\gfx\\race\\rain0.png",  ".\\gfx\\race\\rain1.png",     ".\\gfx\\race\\rain2.png",
        ".\\gfx\\race\\photo.png",  ".\\gfx\\race\\b1.png",        ".\\gfx\\race\\blob.png",
        ".\\gfx\\race\\sf.png",     ".\\gfx\\ttips\\namelabel.png", ".\\gfx\\race\\starter.png",
        ".\\gfx\\race\\racelabel.png"};
    char file[64];
    for (int n = 1; n <= raceViewState::bannerSlots; ++n) files.push_back(bannerFile(n));
    for (int n = 1; n <= 9; ++n) {
        std::snprintf(file, sizeof file, ".\\gfx\\race\\stands\\2_%i.png", n);
        files.emplace_back(file);
        // The first stands series has five pictures, the second nine.
        if (n > 5) continue;
        std::snprintf(file, sizeof file, ".\\gfx\\race\\stands\\1_%i.png", n);
        files.emplace_back(file);
    }
    for (int n = 1; n <= 10; ++n) {
        std::snprintf(file, sizeof file, ".\\gfx\\tables\\bmp\\%i.png", n);
        files.emplace_back(file);
    }
    for (int n = 1; n <= 4; ++n) {
        std::snprintf(file, sizeof file, ".\\gfx\\race\\trees%i.png", n);
        files.emplace_back(file);
    }
    const raceViewRace& race = V().race;
    std::snprintf(file, sizeof file, ".\\gfx\\race\\tracks%i\\%i.png", race.region, race.courseId);
    files.emplace_back(file);
    return files;
}

// Stops the three looping effects and drops the view's pictures. The background flags are cleared
// too, so an old canvas is not taken for a painted one.
void freeRaceView() {
    raceViewContext& c = C();
    V().backgroundOnCanvas = V().backgroundDirty = false;
    if (c.sound) {
        c.sound->stopEffect(9);
        c.sound->stopEffect(10);
        c.sound->stopEffect(11);
    }
    for (const std::string& file : raceOwnImages()) theRaceScene.dropImage(file.c_str());
    theRaceScene.fenceStrip.release();
}

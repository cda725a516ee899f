// Moving the race: the clock, the runtime's frame step, the segment plan,
// the virtual clock of the skips, the camera and the scenery.
#include <algorithm>
#include <cmath>

#include "platform/os.h"
#include "race_view_internal.h"
#include "util/random.h"

using namespace raceViewDetail;

std::uint32_t raceNow() {
    if (V().virtualTarget != 0) return RS().clock;
    return C().clock ? C().clock() : systemMilliseconds();
}

namespace raceViewDetail {

void reanchorFrameTimes() {
    const std::uint32_t old = RS().clock;
    const std::uint32_t now = raceNow();
    for (int r = 1; r <= runners(); ++r) {
        raceViewRunnerState& s = V().runner[r];
        const std::uint32_t elapsed = old - s.lastFrameTime;
        s.lastFrameTime = now - elapsed;
    }
}

void setUpSegmentScroll() {
    reanchorFrameTimes();
}

bool postTimeReached() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    if (v.postSegment == segment()) return false;
    const int lead = std::clamp(rs.projectedLeader, 1, std::max(runners(), 1));
    const float c = static_cast<float>(theRaceScene.runnerAnim[lead].x);
    const float w = static_cast<float>(W());
    // A leader already past the point where the post enters would put the
    // moment after the segment's end, and the post would never come.
    const float f = std::clamp(dir() == 1 ? (c + 78) / w : (w - c - 170) / w, 0.05f, 1.0f);
    const int t = static_cast<int>(f * static_cast<float>(rs.viewCrossTime));
    const std::int64_t end = rs.sectionEndTime;
    v.postSoon = static_cast<std::int64_t>(rs.clock) >= end - t - 250;
    if (static_cast<std::int64_t>(rs.clock) >= end - t) {
        v.postSegment = segment();
        return true;
    }
    return false;
}

void placePosts() {
    raceViewState& v = V();
    const int w = theRaceScene.winningPost.frameWidth();
    v.winningPostX = dir() == 1 ? cam() - w : W() + cam();
    v.furlongPostX = v.winningPostX;
}

void placeStands(bool onPost) {
    raceViewState& v = V();
    const int sw = 300;
    if (onPost) {
        v.standsX = cam() + v.winningPostX - sw / 2;
    } else {
        v.standsX = dir() == 1 ? cam() - sw : cam() + W();
    }
}

void placeBanners(int waypoint) {
    raceViewState& v = V();
    if (v.bannerCount == 0 || waypoint != v.finishWp) return;
    v.bannerX = dir() == 0 ? W() / 3 + cam() - v.bannerLength : cam() + 2 * W() / 3;
}

std::string bannerFile(int number) {
    return ".\\gfx\\race\\banners\\" + std::to_string(number) + ".png";
}

void resetScenery() {
    raceViewState& v = V();
    v.furlongPostVisible = v.winningPostVisible = false;
    v.standsX = v.furlongPostX = v.winningPostX = v.bannerX = 9999999;
    for (int r = 1; r <= runners(); ++r) v.runner[r].eventTime = 0;
}

void runSegmentVirtual() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewGame& g = *C().game;
    const int n = runners();
    // The runners' frames are held compact while the segment runs.
    holdFieldFrames();
    for (int guard = 0; guard < 100000; ++guard) {
        takeFrameDurations();
        if (g.gapTrackerHolds()) g.shiftGapTracker();
        raceFrameStep();
        animateRunners(false);
        // Settled at once, nothing calls or lists the obstacle codes.
        if (!v.instant) noteObstacleCodes();
        if (rs.clock >= rs.sectionEndTime) break;
        rs.clock = std::min(rs.clock + virtualStepMs, rs.sectionEndTime);
    }
    releaseFieldFrames();
    // Nothing undrawn reads the pictures' places, so they follow the runtime
    // once, after its last step.
    for (int r = 1; r <= n; ++r) {
        theRaceScene.runnerAnim[r].x = rs.x[r];
        theRaceScene.runnerAnim[r].y = rs.y[r];
    }
    (void)v;
}

void noteObstacleCodes() {
    raceRunState& rs = RS();
    static int seenA[runnerSlots] = {};
    if (segment() <= 1) std::fill(std::begin(seenA), std::end(seenA), 0);
    const int n = runners();
    for (int r = 1; r <= n; ++r) {
        const int a = rs.obstacleStateCopyA[r];
        // The commentator and the positions panel each take the code once.
        if (a != 0 && a != seenA[r]) {
            obstacleCodes[r] = static_cast<std::uint8_t>(a);
            V().runner[r].panelCode = a;
        }
        seenA[r] = a;
    }
}

}  // namespace raceViewDetail

void planNextSegment() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewGame& g = *C().game;
    const courseWaypoints& w = theViewWaypoints;
    if (!v.instant) v.urgeLevel = urgeLevelFromMeter(v.savedMeter);
    if (!v.replay)
        g.simulateRaceStep(segment(), v.riddenRunner, v.rideMode ? v.urgeLevel : 0, 0,
                           &theViewStepTable, 0);
    if (!v.instant && segment() % 4 == 0) {
        const int b = (segments() - segment()) / 4;
        v.furlongPostFrame = b > 8 ? 10 : b + 1;
        if (segment() != segments()) v.furlongPostVisible = true;
    }
    if (!v.instant) rs.clock = raceNow();
    const bool followed = theRaceScene.camera.followed != 0 && !v.instant;
    const int camX = followed ? (dir() == 0 ? 350 : 450) : (dir() == 0 ? 700 : 100);
    const int c = v.currentWp;
    const int next = w.nextWaypoint(c);
    const int obstacle = w.fence[c] != 0 && segment() > 1 ? 1 : 0;
    const int values[13] = {camX,
                            v.bendWithin3,
                            v.onBend,
                            v.bendNext,
                            v.straightAhead,
                            v.straightLength,
                            obstacle,
                            w.fence[next] != 0 ? 1 : 0,
                            obstacleKindCode(w.fence[c]),
                            w.sign[next],
                            w.fence[c],
                            c,
                            v.straightToFinish};
    std::copy(values, values + 13, v.planValues);
    ++v.planCount;
    g.planRaceSegment(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                      values[7], values[8], values[9], values[10], values[11], values[12]);
    v.straightAhead = v.straightLength = 0;
    if (!v.instant)
        for (int r = 1; r <= runners(); ++r)
            theRaceScene.runnerAnim[r].frameDuration = rs.gaitInterval[r];
}

namespace {

void reachLine() {
    raceViewState& v = V();
    std::copy(std::begin(v.order), std::end(v.order), std::begin(v.lineOrder));
    setTieSigns();
    if (isTiedAtLine(v.order[1]) && !v.replay && !v.gallop) v.photoPending = true;
}

}  // namespace

void advanceRace() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    rs.clock = std::min(raceNow(), rs.sectionEndTime);
    raceFrameStep();
    for (int r = 1; r <= runners(); ++r) {
        theRaceScene.runnerAnim[r].x = rs.x[r];
        theRaceScene.runnerAnim[r].y = rs.y[r];
    }
    noteObstacleCodes();
    if (rs.clock == rs.sectionEndTime) {
        if (segments() == segment() + 1) v.standsX = 9999999;
        ++rs.currentSection;
        advanceWaypoint();
        lookAhead();
        if (segment() >= segments() + 2) {
            v.railSpeed = v.turfSpeed;
            return;
        }
        for (int r = 1; r <= runners(); ++r) rs.x[r] = rs.sectionEndX[r];
        planNextSegment();
        setUpSegmentScroll();
        if (segment() == segments() + 1) reachLine();
        return;
    }
    if (postTimeReached()) {
        if (segment() < segments() && v.finishWp == v.currentWp + 1) {
            placePosts();
            v.furlongPostVisible = v.winningPostVisible = true;
        }
        if (segment() % 4 == 0) {
            v.furlongPostVisible = true;
            rs.viewCrossTime = -1;
            placePosts();
            if (segment() == segments()) v.winningPostVisible = true;
        }
    } else if (v.postSoon && v.standsX == 9999999 &&
               (segment() == segments() ||
                (segment() < segments() && v.finishWp == v.currentWp + 1))) {
        placeStands(false);
    }
}

void skipSegments(bool hidePost, bool planned) {
    raceViewState& v = V();
    raceRunState& rs = RS();
    const int target = v.virtualTarget;
    if (hidePost) v.furlongPostVisible = false;
    bool first = true;
    while (segment() <= target - 1) {
        lookAhead();
        reanchorFrameTimes();
        if (!(first && planned)) planNextSegment();
        first = false;
        runSegmentVirtual();
        for (int r = 1; r <= runners(); ++r) {
            theRaceScene.runnerAnim[r].x = rs.x[r];
            theRaceScene.runnerAnim[r].y = rs.y[r];
        }
        depthPass();
        setUpSegmentScroll();
        if (segment() < target - 1) {
            advanceWaypoint();
            lookAhead();
        }
        for (int r = 1; r <= runners(); ++r) {
            theRaceScene.runnerAnim[r].x = rs.sectionEndX[r];
            rs.x[r] = rs.sectionEndX[r];
        }
        sortFinishingOrder();
        ++rs.currentSection;
    }
    rs.currentSection = target;
    v.virtualTarget = 0;
    if (target < segments()) {
        const std::uint32_t s = rs.sectionStartTime, e = rs.sectionEndTime;
        const int d = rs.sectionDuration;
        rs.sectionStartTime = rs.sectionEndTime = rs.clock;
        rs.sectionDuration = 0;
        setUpSegmentScroll();
        rs.sectionStartTime = s;
        rs.sectionEndTime = e;
        rs.sectionDuration = d;
        advanceWaypoint();
        lookAhead();
        planNextSegment();
    } else {
        setFinishGaits();
        std::copy(std::begin(v.order), std::end(v.order), std::begin(v.lineOrder));
    }
    if (hidePost) placeBanners(v.currentWp);
}

void skipToEnd() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    v.furlongPostVisible = false;
    rs.clock = raceNow();
    v.virtualTarget = segments();
    runSegmentVirtual();
    while (segment() < segments()) {
        for (int r = 1; r <= runners(); ++r) {
            theRaceScene.runnerAnim[r].x = rs.sectionEndX[r];
            rs.x[r] = rs.sectionEndX[r];
        }
        ++rs.currentSection;
        advanceWaypoint();
        lookAhead();
        planNextSegment();
        runSegmentVirtual();
        setUpSegmentScroll();
        sortFinishingOrder();
    }
    for (int r = 1; r <= runners(); ++r) {
        theRaceScene.runnerAnim[r].x = rs.sectionEndX[r];
        rs.x[r] = rs.sectionEndX[r];
    }
    for (int r = 1; r <= runners(); ++r) {
        const int c = theViewStepTable.stepCode[r][std::clamp(segments(), 0, stepSlots - 1)];
        const int g = c == 2 ? 2 : c == 3 ? (jumps() ? 4 : 3) : c >= 4 ? (jumps() ? 6 : 5) : 1;
        const int count = theRaceScene.gaitFrameCount(g);
        theRaceScene.setGaitFrame(r, g, count > 1 ? 1 + randomInt(count - 1) : 1);
    }
    if (v.bannerCount > 0)
        v.bannerX = dir() == 1 ? -cam() - 100 : cam() + W() - v.bannerLength + 100;
    sortFinishingOrder();
    setTieSigns();
    std::copy(std::begin(v.order), std::end(v.order), std::begin(v.lineOrder));
    if (isTiedAtLine(v.order[1]) && !v.replay && !v.gallop) {
        v.photoPending = true;
        v.photoCapture = true;
    }
    v.virtualTarget = 0;
}

void runToResult() {
    raceViewState& v = V();
    RS().currentSection = 1;
    v.virtualTarget = segments() + 1;
    skipSegments(false, false);
    v.virtualTarget = 0;
}

namespace raceViewDetail {

void updateFieldShift(bool snap) {
    raceViewState& v = V();
    // The runtime's lanes run from the far rail down; the band holds the
    // runners' feet from y 130 to 455.
    const int top = 130 - v.stallHeight, bottom = 455 - v.stallHeight;
    int low = 0, high = 0;
    bool any = false;
    for (int r = 1; r <= runners(); ++r) {
        if (isDown(r)) continue;
        const int y = theRaceScene.runnerAnim[r].y;
        low = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any = true;
    }
    int wanted = 0;
    if (any && high - low < bottom - top)
        wanted = std::clamp((top + bottom) / 2 - (low + high) / 2, top - low, bottom - high);
    const std::uint32_t now = raceNow();
    if (snap) {
        v.fieldShift = wanted;
    } else if (now - v.fieldShiftTime > 25 && v.fieldShift != wanted) {
        v.fieldShift += v.fieldShift < wanted ? 1 : -1;
    } else {
        return;
    }
    v.fieldShiftTime = now;
}

}  // namespace raceViewDetail

void updateCamera(bool snap) {
    raceViewState& v = V();
    raceCamera& c = theRaceScene.camera;
    if (c.followed != 0) {
        if (segment() >= segments() - 7) c.followed = 0;
    }
    const std::uint32_t now = raceNow();
    if (c.followed != 0) {
        const int wanted = c.targetX - theRaceScene.runnerAnim[c.followed].x;
        if (c.snap) {
            c.offset = c.previousOffset = wanted;
            c.snap = false;
        } else if (snap) {
            c.offset = wanted;
        } else if (now - c.lastUpdate > 25) {
            if (c.offset < wanted) c.offset = std::min(c.offset + 2, wanted);
            if (c.offset > wanted) c.offset = std::max(c.offset - 2, wanted);
        } else {
            return;
        }
    } else {
        // Unfollowed, the camera keeps the leader on screen (the runtime lets
        // the field drift past the edge late in a race), else it drifts back.
        int lead = 0;
        for (int r = 1; r <= runners(); ++r) {
            if (isDown(r)) continue;
            const int x = theRaceScene.runnerAnim[r].x;
            if (lead == 0 || (dir() == 0 ? x > theRaceScene.runnerAnim[lead].x
                                         : x < theRaceScene.runnerAnim[lead].x))
                lead = r;
        }
        // The leader's nose is kept inside the screen's leading three quarters.
        const int nose = lead ? theRaceScene.noseX(lead) : 0;
        const int keep = lead == 0    ? 0
                         : dir() == 0 ? std::min(0, W() * 3 / 4 - nose)
                                      : std::max(0, W() / 4 - nose);
        if (dir() == 0 ? c.offset > keep : c.offset < keep) {
            c.offset = keep;
        } else if (snap) {
            c.offset = keep;
        } else if (now - c.lastUpdate > 25) {
            const int step = std::min(4, std::abs(c.offset - keep) / 400 + 1);
            if (c.offset > keep) c.offset = std::max(c.offset - step, keep);
            if (c.offset < keep) c.offset = std::min(c.offset + step, keep);
        } else {
            return;
        }
    }
    c.lastUpdate = now;
    (void)v;
}

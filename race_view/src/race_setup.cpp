// Setting a race up for the view: stall numbers, weather, the waypoints,
// the runtime's set-up and each runner's picture.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "race_view_internal.h"
#include "util/host_path.h"
#include "util/random.h"

using namespace raceViewDetail;

// Holds the shared globals of the race view and turns the race stored in the view state into
// something the frame loop can run. raceSetUp drives it: it repairs the stall numbers, clears the
// previous race's state, rolls the weather, places the runners, reads the course's waypoints and
// hands pointers to the shared tables to the commentator. The waypoint steps depend on each other,
// because the finish waypoint comes from the start and the banners from the finish, and the fence
// count must be taken before fences are dropped. During the race, advanceWaypoint and lookAhead
// keep the position and the bend and straight flags current.
raceViewContext raceViewWiring;
int raceFrameRate = 60;
raceViewState theRaceView;
raceRunState theViewRunState;
raceStepTable theViewStepTable;
courseWaypoints theViewWaypoints;
raceCommentator theCommentator;

namespace raceViewDetail {
std::uint8_t obstacleCodes[runnerSlots] = {};
std::uint8_t favouriteFlags[runnerSlots] = {};
int commentaryX[runnerSlots] = {};
}  // namespace raceViewDetail

namespace {
// The last day rollWeather rolled for; -1 means none yet.
int lastWeatherDay = -1;

// Indexed by course number from 1 to 68; entry 0 is never read, because standsKind sends 0 to its
// fallback.
const int standsKinds[69] = {0, 3, 3, 1, 1, 1, 1, 2, 2, 2, 3, 3, 2, 3, 2, 3, 3, 2, 1, 1, 3, 2, 3,
                             2, 1, 1, 1, 1, 3, 1, 2, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                             3, 3, 3, 3, 1, 1, 1, 1, 2, 2, 2, 3, 3, 2, 3, 2, 3, 3, 1, 1, 1, 1, 2};

// Start positions by direction.
const int flatStartX[2] = {250, 600};
// The jumps starts lie off or near the screen's edge, where the flat ones lie well inside it.
const int jumpsStartX[2] = {-130, 1024};
const int stallOffsets[2] = {60, 62};
const int followX[2] = {350, 450};
}  // namespace

int standsKind(int course) {
    return course >= 1 && course <= 68 ? standsKinds[course] : 1;
}

// Lets the next rollWeather roll again even if the day has not changed.
void resetWeatherDay() {
    lastWeatherDay = -1;
}

// Makes stalls[1..n] a permutation of 1..n while keeping usable numbers. With n = 4, the input 2,
// 2, 0, 9 becomes 2, 1, 3, 4: the first 2 stays, the second takes the lowest free number, and 0
// and 9 are out of range and are filled the same way.
void assignStallNumbers(int* stalls, int n) {
    for (int p = 1; p <= n; ++p) {
        if (stalls[p] >= 1 && stalls[p] <= n) {
            // A number shared with an earlier runner stays with that runner.
            bool taken = false;
            for (int q = 1; q < p; ++q) taken = taken || stalls[q] == stalls[p];
            if (!taken) continue;
        }
        int number = 1;
        // The scan restarts after every clash, since a raised number may equal one already passed.
        // It covers later runners too, so a valid number further on is not taken from its owner.
        // The other n - 1 entries can block at most n - 1 numbers, so the result never exceeds n.
        for (bool clash = true; clash;) {
            clash = false;
            for (int q = 1; q <= n; ++q)
                if (q != p && stalls[q] == number) {
                    ++number;
                    clash = true;
                }
        }
        stalls[p] = number;
    }
}

// A day is rolled once: later calls for the same day answer dry without drawing from the
// generator. Going values of 5 and up never bring rain, 3 and 4 need two lucky draws, and lower
// values need one.
bool rollWeather(int g, int day, bool replay) {
    if (replay) return RS().weather != 0;
    bool rain = false;
    if (day == lastWeatherDay) return false;
    lastWeatherDay = day;
    if (g >= 5) {
        rain = false;
    } else if (g >= 3) {
        rain = randomInt(5) == 0 && randomInt(3) == 0;
    } else {
        rain = randomInt(3) == 0;
    }
    // Going value 1 gets a second chance, which can turn a dry roll into rain.
    if (g == 1 && randomInt(3) != 0) rain = true;
    if (!rain) return false;
    // Even a successful roll can be withdrawn here. With g at 0 or above, a larger g widens the
    // first draw, so the withdrawal gets likelier.
    if (randomInt(g + 1) != 0 && randomInt(6) == 0) return false;
    return true;
}

// Recomputes the bend and straight flags for the current waypoint. Only bendWithin3 and
// straightToFinish are cleared on each call; the others keep their value until a branch below
// changes them, so the result depends on the waypoints visited before.
void lookAhead() {
    raceViewState& v = V();
    const courseWaypoints& w = theViewWaypoints;
    const int c = v.currentWp;
    const int s = segment();
    v.bendWithin3 = 0;
    v.straightToFinish = 0;
    // Distances up to the route limit are treated as having no bend at all.
    if (v.race.furlongs <= v.race.routeLimitFurlongs) {
        v.onBend = 0;
        return;
    }
    if (w.type[c] == 2 || s == 2) {
        v.onBend = 0;
        v.straightToFinish = 1;
        // r is the number of segments left. straightToFinish survives only if the next r - 1
        // waypoints all have type 0; with r = 4 that means the next three.
        const int r = segments() - s;
        int k = c;
        for (int i = 1; i <= r - 1; ++i) {
            k = w.nextWaypoint(k);
            if (w.type[k] != 0) {
                v.straightToFinish = 0;
                break;
            }
        }
        if (r <= 9) return;
        v.straightLength = r;
        k = w.nextWaypoint(c);
        // i starts at 2 for the waypoint right after the current one, so it counts the current
        // segment as well. Running past r means nothing but plain waypoints remain, and the whole
        // rest of the race is the straight.
        for (int i = 2;; ++i, k = w.nextWaypoint(k)) {
            if (i > r) {
                v.straightAhead = 1;
                return;
            }
            if (w.type[k] != 0) {
                if (i < 8) return;
                // A stretch ending at i = 8 or more still has to beat a random threshold starting
                // at 11, unless it ends exactly where the race does. With i = 12 and a draw of 1
                // the threshold is 12, so the stretch is accepted with length 12.
                if (i != r && i < randomInt(3) + 11) return;
                v.straightLength = i;
                v.straightAhead = 1;
                return;
            }
        }
    }
    if (w.type[c] == 1) {
        v.onBend = 1;
    } else {
        int k = c;
        for (int i = 0; i < 3; ++i) {
            k = w.nextWaypoint(k);
            if (w.type[k] == 1) {
                v.bendWithin3 = 1;
                return;
            }
        }
    }
    // In effect this fires from a waypoint that is itself of type 1, because the loop above has
    // already returned if the next one is a bend.
    if (w.type[w.nextWaypoint(c)] == 1) v.bendNext = 1;
}

namespace {

// The two final fences of the Grand National's and the other long chase's
// courses are bypassed on the last circuit.
bool dropsFinalFences() {
    const raceViewRace& race = V().race;
    return race.region == 1 && race.courseKind == 1 && (race.courseId == 49 || race.courseId == 52);
}

}  // namespace

// Call once per segment passed. A race of at least one full circuit loses its last two fences when
// it meets the finish waypoint early; shorter ones lost them in raceSetUp.
void advanceWaypoint() {
    raceViewState& v = V();
    v.currentWp = theViewWaypoints.nextWaypoint(v.currentWp);
    // The runners reach the finish a circuit before the end.
    if (v.currentWp == v.finishWp && segment() < segments() && dropsFinalFences() &&
        segments() >= theViewWaypoints.n)
        dropFinalFences();
}

// Clears every waypoint carrying this number. fenceNo is left in place and the waypoint is
// remembered in droppedFenceWps, so the sign can still be found.
void dropFenceSign(int fenceNumber) {
    raceViewState& v = V();
    courseWaypoints& w = theViewWaypoints;
    for (int k = 1; k <= w.n; ++k)
        if (w.fence[k] != 0 && w.fenceNo[k] == fenceNumber) {
            w.fence[k] = 0;
            v.droppedFenceWps.push_back(k);
            v.backgroundDirty = v.backgroundOnCanvas;  // its sign crossed out
        }
}

// Needs lastFenceNo from countRaceFences. The flag makes repeated calls harmless, which matters
// when the race is exactly one circuit long and both callers qualify.
void dropFinalFences() {
    raceViewState& v = V();
    if (v.finalFencesDropped) return;
    v.finalFencesDropped = true;
    dropFenceSign(v.lastFenceNo);
    dropFenceSign(v.lastFenceNo - 1);
}

// 0 means no obstacle; a kind without its own case counts as 1.
int obstacleKindCode(int fenceKind) {
    switch (fenceKind) {
        case 0:
            return 0;
        case 4:
        case 10:
            return 2;
        case 6:
            return 10;
        case 7:
            return 7;
        case 9:
            return 3;
        default:
            return 1;
    }
}

namespace raceViewDetail {

// Needs the waypoints to be read and the bend flags to be zero. Leaves currentWp on the start,
// with finishWp as many waypoints further on as the race has segments, wrapped round the loop.
void findStartWaypoint() {
    raceViewState& v = V();
    const courseWaypoints& w = theViewWaypoints;
    const int start = w.startWp[std::clamp(v.race.furlongs, 0, 36)];
    v.finishWp = w.wrapWaypoint(start + segments());
    // A start ahead of the loop cannot be reached by walking round from the finish, so the walk
    // begins at waypoint 1 instead.
    v.currentWp = start < w.loopStart ? 1 : v.finishWp;
    // Walking the layout round from the finish settles the look-ahead's
    // sticky flags as a race arriving here would have them.
    for (int guard = 0; v.currentWp != start && guard < 2 * maxWaypoints + 2; ++guard) {
        lookAhead();
        v.currentWp = w.nextWaypoint(v.currentWp);
    }
    v.currentWp = start;
    lookAhead();
}

}  // namespace raceViewDetail

namespace {

// Walks the race from the waypoint after the start, so a fence met on two circuits counts twice.
// lastFenceNo ends as the number of the last fence met. Must run before any fence is dropped, or
// that number would be wrong.
void countRaceFences() {
    raceViewState& v = V();
    const courseWaypoints& w = theViewWaypoints;
    v.fenceCount = 0;
    int k = w.startWp[std::clamp(v.race.furlongs, 0, 36)];
    for (int i = 0; i < segments(); ++i) {
        k = w.nextWaypoint(k);
        if (w.fence[k] != 0) {
            ++v.fenceCount;
            v.lastFenceNo = w.fenceNo[k];
        }
    }
    const bool dropped = v.race.region == 1 && v.race.courseKind == 1 &&
                         (v.race.courseId == 49 || v.race.courseId == 52);
    if (dropped) v.fenceCount = std::max(v.fenceCount - 2, 0);
}

// The banner strip of the meeting (the stands picture is chosen as it is drawn).
void loadBanners() {
    raceViewState& v = V();
    v.bannerCount = 0;
    v.bannerLength = 0;
    std::fill(std::begin(v.banner), std::end(v.banner), 0);
    v.bannerWp = std::max(v.finishWp - 1, 1);
    if (v.gallop || v.instant) return;
    const int day = std::max(C().game->getDay(), 0);
    const int kind = standsKind(v.race.courseId);
    // Stands of kind 2 get 6 to 9 banners and kind 3 gets 8 to 11, varying with the day; other
    // kinds get none unless it is a feature meeting.
    int count = kind == 2 ? day % 4 + 6 : kind == 3 ? day % 4 + 8 : 0;
    if (v.race.featureMeeting) count = raceViewState::bannerSlots;
    if (count == 0) return;
    v.bannerCount = count;
    // Direction 1 fills the strip from its first slot, direction 0 packs the banners against the
    // end.
    const int first = dir() == 1 ? 0 : raceViewState::bannerSlots - count;
    int number = day % 22 + 1;
    v.bannerLength = (raceViewState::bannerSlots - count) * 172 + 1;
    for (int i = 0; i < count; ++i, ++number) {
        // Numbers run from 1 to 22 and wrap. Day 20 on a kind 2 course gives six banners: 21, 22,
        // 1, 2, 3, 4.
        if (number > 22) number %= 22;
        v.banner[first + i] = number;
        v.bannerLength += img(bannerFile(number).c_str()).width() + 32;
    }
    v.bannerLength -= 32;
}

}  // namespace

// Expects v.race, v.instant and v.replay to be set by the caller. Everything else belonging to the
// previous race is cleared or rebuilt here, in an order that later steps rely on.
void raceSetUp() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewContext& c = C();
    raceViewRace& race = v.race;
    const int n = std::clamp(race.runners, 0, maxRunners);
    race.runners = n;

    int stalls[runnerSlots] = {};
    for (int p = 1; p <= n; ++p) stalls[p] = race.runner[p].stall;
    assignStallNumbers(stalls, n);
    for (int p = 1; p <= n; ++p) race.runner[p].stall = stalls[p];

    v.raceLabelAlpha = 0;
    v.finishTime = 0;
    v.clickCount = 0;
    v.photoPending = v.photoCapture = false;
    // The kit race's own music; the gallop flag is still the previous race's.
    v.kitMusic = false;
    if (!c.kitMusicPath.empty()) {
        if (std::FILE* f = std::fopen(hostPath(c.kitMusicPath.c_str()).c_str(), "rb")) {
            std::fclose(f);
            if (!v.gallop && c.sound) v.kitMusic = c.sound->loadNamedSound(c.kitMusicPath);
        } else {
            // Dropping a path that cannot be opened also lets the commentary speak, since a
            // remaining path silences it below.
            c.kitMusicPath.clear();
        }
    }
    const bool silent = !c.commentary || !c.kitMusicPath.empty();

    v.bellLead = 300;
    v.startReaction = 0;
    theRaceScene.measureStall(v.stallWidth, v.stallHeight);
    // Without the frames loaded (a race settled before any was shown) the
    // stall is the runner geometry's walk box.
    if (v.stallWidth == 0) {
        v.stallWidth = 248;
        v.stallHeight = 125;
    }
    rs = raceRunState{};
    rs.replay = v.replay ? 1 : 0;
    // Nothing of the previous race's plan may reach this one's runtime.
    theViewStepTable = raceStepTable{};
    v.lastFenceNo = v.highestFenceJumped = 0;
    v.droppedFenceWps.clear();
    v.finalFencesDropped = false;
    for (auto& r : v.runner) r = raceViewRunnerState{};
    std::fill(std::begin(obstacleCodes), std::end(obstacleCodes), 0);
    std::fill(std::begin(favouriteFlags), std::end(favouriteFlags), 0);
    v.crowdStarted = v.introDone = false;
    v.off = true;
    v.gallop = c.game->isGallopTrial();
    v.bendWithin3 = v.onBend = v.bendNext = v.straightAhead = v.straightLength =
        v.straightToFinish = 0;
    v.selectedRow = v.selectedRunner = 0;
    // 9999999 marks scenery that is not placed yet; drawStandsAndPosts neither moves nor draws it.
    v.standsX = v.furlongPostX = v.winningPostX = v.bannerX = 9999999;
    v.furlongPostVisible = v.winningPostVisible = false;
    v.resultFlag = false;
    v.resultFlagTime = 0;
    v.resultProcessed = false;
    v.planCount = 0;
    v.postSegment = 0;

    // Reduced to 0 or 1 because it indexes the start tables.
    rs.direction = static_cast<std::uint8_t>(race.direction == 0 ? 0 : 1);
    rs.going = race.goingValue;
    v.rain = rollWeather(race.goingValue, c.game->getDay(), v.replay);
    rs.weather = v.rain ? 1 : 0;
    if (v.rain && !v.instant && c.sound) c.sound->playEffect(10, 100, true);

    rs.currentSection = 1;
    v.virtualTarget = 0;
    v.resultPending = true;
    if (!v.instant) {
        v.off = v.crowdStarted = v.introDone = false;
        setRunnerLabelStyles();
    }
    rs.sectionCount = race.furlongs * 4;
    rs.obstacleWidth = jumps() ? raceScene::fenceFrameWidth : 70;
    v.riddenRunner = 0;
    v.rideMode = c.rideMode && !v.instant;

    const int d = rs.direction;
    v.stallOffset = stallOffsets[d];
    // On the flat in direction 0 this gives 250 - 60 = 190, in direction 1 it gives 600 - 62 =
    // 538.
    v.startX = (jumps() ? jumpsStartX[d] : flatStartX[d]) - v.stallOffset;
    if (v.gallop) v.startX = d == 1 ? W() : -v.stallWidth;
    v.countdown = jumps() ? 2000 : v.gallop ? 1000 : 3500;

    // Must come before the runner loop, which reads rs.y, and over jumps rs.x too, as this call
    // leaves them.
    c.game->initRaceTraffic(130, W(), 455, v.stallWidth, v.stallHeight, v.startX, &theViewStepTable,
                            &rs, c.captureDetails);

    for (int p = 1; p <= n; ++p) {
        const int s = std::clamp(race.runner[p].stall, 1, n);
        // Until the race moves, order and depth simply follow the stalls; the numbers are unique
        // by now, so no slot is written twice.
        v.order[s] = p;
        v.depth[s] = p;
        const int coat = race.runner[p].coat;
        theRaceScene.coat[p] = coat == 1 ? 2 : coat == 2 ? 1 : coat >= 3 ? 3 : 4;
        theRaceScene.silks[p] = std::clamp(race.runner[p].silks, 1, 10);
        theRaceScene.overlay[p] = race.runner[p].equipment;
        frameAnimation& a = theRaceScene.runnerAnim[p];
        a.frameDuration = 99999;
        a.setGaitFrame(1, 1);
        if (!jumps()) rs.x[p] = v.startX;
        a.x = rs.x[p];
        a.y = rs.y[p];
        if (race.runner[p].stall == 1) {
            v.stallX = v.stallStartX = jumps() ? jumpsStartX[d] : flatStartX[d];
            rs.lineX = rs.lineX2 = v.stallX;
            rs.lineOffset = v.stallOffset;
            v.firstStallY = rs.y[p];
        }
    }
    for (int p = n + 1; p < runnerSlots; ++p) v.order[p] = v.depth[p] = 0;

    v.raceLabelAlpha = race.showcaseNumber != 0 && !v.instant ? 255 : 0;
    const std::uint32_t now = raceNow();
    rs.clock = now;
    rs.sectionStartTime = now;
    v.setUpTime = now;

    // Fills theViewWaypoints, on which the calls below depend.
    readWaypoints(waypointPath(race.region, race.courseId, race.layout != 0), jumps(),
                  race.raceType == 19, race.minDistance, race.maxDistance, theViewWaypoints);
    findStartWaypoint();
    loadBanners();
    countRaceFences();
    if (dropsFinalFences() && theViewWaypoints.n >= segments()) dropFinalFences();

    raceCommentator::setUpValues cv;
    cv.race = &v.race;
    cv.metric = race.metric;
    cv.courseType = race.courseKind;
    cv.order = v.order;
    cv.xs = commentaryX;
    cv.table = &theViewStepTable;
    cv.state = &rs;
    cv.directionFlag = d == 0;
    cv.featureName = race.showcaseName;
    cv.obstacles = v.fenceCount;
    cv.courseId = race.courseId;
    cv.schedule = race.region;
    cv.silent = silent || v.instant || v.gallop;
    cv.obstacleCodes = obstacleCodes;
    cv.favouriteFlags = favouriteFlags;
    cv.gapB = rs.pLastOut;
    theCommentator.setUp(cv);
    theCommentator.setSoundBank(c.sound);

    v.resultShown = v.finished = false;
    reseedRandom();
    setUpSegmentScroll();
    v.turfSpeed = v.railSpeed = 0;
    v.skippedToEnd = false;
    v.urgeMeter = v.savedMeter = 98;
    v.clickRate = 10;
    v.clickRateTime = now;
    if (v.rideMode) {
        if (c.engine) c.engine->Input_SetMousePos(786, 610);
        v.savedMeter = 5;
    }
    v.crowdTarget = race.showcaseNumber != 0 ? 100 : 50;
    v.crowdFloor = race.showcaseNumber != 0 ? 15 : 9;
    if (race.showcaseNumber == 0) v.crowdVolume = 40;
    v.started = false;
    // freeRaceView releases this strip, so it is loaded again when a later jumps race finds it
    // empty.
    if (jumps() && !v.instant && theRaceScene.fenceStrip.frameCount == 0)
        theRaceScene.fenceStrip.loadStrip(".\\gfx\\race\\j\\jumps.png", 1);
    theRaceScene.camera = raceCamera{};
    theRaceScene.camera.targetX = followX[d];
    if (!v.instant) theRaceScene.setDirection(d == 1);
    updateFieldShift(true);
    v.backgroundOnCanvas = false;
    v.backgroundDirty = !v.instant;
    // raceViewFrame does nothing until this is set, so it stays last.
    v.frameLoopActive = true;
}

void reseedRandom() {
    seedRandom();
}

// Only marks the background; raceViewFrame paints it at the start of its next pass.
void repaintRaceBackground() {
    raceViewState& v = V();
    if (v.frameLoopActive && !v.instant) v.backgroundDirty = true;
}

void linkRunnerAnimations() {
    for (int r = 1; r < runnerSlots; ++r) {
        frameAnimation& a = theRaceScene.runnerAnim[r];
        a.x = a.y = 0;
        a.setGaitFrame(1, 1);
        a.frameDuration = 99999;  // standing until a race gives it a speed
        a.visible = true;
    }
}

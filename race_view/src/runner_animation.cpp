// Runner animation: gait timing and choice, the runtime's jump, refusal and
// fall commands, drawing back to front, and the finishing order by nose.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "race_view_internal.h"
#include "util/random.h"

using namespace raceViewDetail;

namespace {

int stepColumn() {
    return std::clamp(std::min(segment(), segments()), 0, stepSlots - 1);
}

int effortClass(int r) {
    return theViewStepTable.stepCode[r][stepColumn()];
}

void fallSound() {
    raceViewState& v = V();
    if (v.instant || v.virtualTarget != 0 || !C().sound) return;
    C().sound->playEffect(18 + randomInt(5), 100, false);
}

// How a runner of an effort class takes its next running gait: `first`
// whenever its variation count is a multiple of `every`, else `other`; the
// count moves on by `counts`.
struct gaitRule {
    int first = 1;
    int other = 1;
    int every = 1;
    int counts = 0;
};

gaitRule gaitRuleFor(int c) {
    const bool early = jumps() && segment() < 8;
    if (c == 2 || (early && c == 3)) return {2, 2, 1, 0};
    if (early && c > 3) return {3, 3, 1, 0};
    if (c == 3) return {3, 3, 1, 0};
    if (c == 5) return jumps() ? gaitRule{6, 4, 5, 1} : gaitRule{5, 3, 4, 1};
    if (c == 4) return {5, 3, 7, 1};
    return {};
}

int takeGait(const gaitRule& k, int& variation) {
    const int g = variation % k.every == 0 ? k.first : k.other;
    variation += k.counts;
    return g;
}

int runningGait(int r) {
    return takeGait(gaitRuleFor(effortClass(r)), V().runner[r].variation);
}

// The frame time of a runner in its gait.
int frameTime(int r, int g, int f) {
    const int plain = std::max(theRaceScene.runnerAnim[r].frameDuration, 1);
    if (g < 7) return plain;  // the running gaits keep the runtime's interval
    raceViewState& v = V();
    raceViewRunnerState& s = v.runner[r];
    double e = plain;
    if (g == 7) {
        e *= (s.gaitOverride > 6) ? 1.2 : (f >= 3 && f <= 5 ? 1.5 : 1.2);
        if (v.race.courseKind == 2) e *= 0.8;
    } else if (g == 9) {
        if (!jumps()) {
            e *= f >= 3 && f <= 7 ? 1.5 : 1.0;
        } else {
            e *= f >= 3 && f <= 7 ? 1.7 : 1.2;
        }
    } else if (g == 8) {
        e = static_cast<int>(e * 1.5) * s.fallFactor;
    }
    return std::max(static_cast<int>(e), 1);
}

void takeCommand(int r) {
    raceRunState& rs = RS();
    raceViewRunnerState& s = V().runner[r];
    const int command = rs.jumpPhase[r];
    if (command == 0) {
        s.takenCommand = 0;
        return;
    }
    if (command == s.takenCommand) return;
    s.takenCommand = command;
    frameAnimation& a = theRaceScene.runnerAnim[r];
    switch (command) {
        case 1:
        case 6:
            s.gaitOverride = a.gaitSet;
            a.setGaitFrame(7, 1);
            break;
        case 2:
            s.gaitOverride = 9;
            a.setGaitFrame(7, 1);
            break;
        case 3:
            s.gaitOverride = 9;
            a.setGaitFrame(7, 1);
            fallSound();
            break;
        case 4:
        case 5:
            s.gaitOverride = 8;
            a.setGaitFrame(7, 1);
            s.fallFactor = 1.0f;
            break;
        case 7:
            a.setGaitFrame(8, 1);
            s.gaitOverride = 0;
            s.fallFactor = 1.0f;
            break;
        default:
            a.setGaitFrame(8, 1);
            s.gaitOverride = 0;
            s.fallFactor = 0.8f;
            break;
    }
}

void stepRunner(int r, std::uint32_t now) {
    raceViewState& v = V();
    raceRunState& rs = RS();
    raceViewRunnerState& s = v.runner[r];
    frameAnimation& a = theRaceScene.runnerAnim[r];
    int g = a.gaitSet < 1 ? 1 : a.gaitSet;
    int f = a.frame < 1 ? 1 : a.frame;
    const int e = frameTime(r, g, f);
    const std::int64_t elapsed = static_cast<std::int64_t>(now) - s.lastFrameTime;
    bool advances = elapsed > e && a.frameDuration < 99999;
    // The frame count is looked up only when a fall or a frame step needs it.
    const int count = g == 8 || advances ? theRaceScene.runnerFrameCount(r) : 0;
    if (g == 8 && count > 0 && f == count - 1) {
        s.lastFrameTime = now;
        advances = false;
        if (s.fallDrift == 0) {
            rs.fell[r] = 1;
            C().game->handleFaller(r);
            s.fallDrift = dir() == 0 ? 2 : -2;
            s.fellShown = true;
        }
    }
    if (advances) {
        const int steps = static_cast<int>(elapsed / e);
        f += steps;
        if (g == 8 && steps > 1 && count > 0 && f >= count - 1) f = count - 1;
        if (count > 0 && f >= count) {
            if (g == 8) {
                f = std::max(count - 1, 1);
            } else if (s.gaitOverride == 0) {
                f = 1;
                g = v.off ? runningGait(r) : 1;
                if (segment() > segments() && v.winningPostVisible) {
                    const bool beyond =
                        dir() == 0 ? rs.x[r] > v.winningPostX : rs.x[r] + 100 < v.winningPostX;
                    if (beyond) g = 2;
                }
            } else {
                const int w = s.gaitOverride;
                if (w == 8 || w == 9) fallSound();
                g = w;
                s.gaitOverride = 0;
                f = w <= 6 ? 4 : w == 9 ? 3 : 1;
            }
        }
        if (!v.skippedToEnd) a.setGaitFrame(g, f);
        s.lastFrameTime =
            now - static_cast<std::uint32_t>(elapsed - static_cast<std::int64_t>(e) * steps);
    }
    takeCommand(r);
}

// The undrawn field, settled or skipped: most runners are in a running gait
// with no new jump command and only move on through their frames. While a
// segment runs on the virtual clock their frame state is kept in a compact
// copy, stepped here; a runner whose step does more (a command, a jump or
// fall gait, the end of its frames and the choice of the next gait) takes
// the full step on its own animation and is copied in again.
constexpr int lookSlots = 32;
static_assert(runnerSlots <= lookSlots);
constexpr std::int32_t everyStep = INT32_MIN;
constexpr std::int32_t never = INT32_MAX;

struct undrawnField {
    bool held = false;
    // The command the runner last took; -1 when its step does more than
    // move on through its frames (jump commands are never negative).
    int taken[runnerSlots] = {};
    int frame[runnerSlots] = {};
    int count[runnerSlots] = {};
    int duration[runnerSlots] = {};
    std::uint32_t last[runnerSlots] = {};
    // Coasting (below): the frame time a runner coasts on (else -1) and the
    // frames it has left.
    int coastFrame[runnerSlots] = {};
    int framesLeft[runnerSlots] = {};
    // When each runner is looked at again (or `everyStep`, `never`), on the
    // clock since the hold; the table is a whole number of words wide, so
    // that the runners due are found in a few wide compares.
    std::uint32_t since = 0;
    std::int32_t lookAt[lookSlots] = {};
    // The clock of the field's latest step, the runners in the depth table
    // (a bit each), and whether the run-out's winning post is in view.
    std::uint32_t lastStep = 0;
    std::uint64_t inDepth = 0;
    // Whether the depth table was in order at the runners' places in `orderedY`.
    bool depthInOrder = false;
    int orderedY[runnerSlots] = {};
    bool pastPostCheck = false;
    // The segment's column of the step table, and its gait rule by effort
    // class (a race not yet off keeps the first gait).
    int column = 0;
    gaitRule rule[8] = {};
    // Each runner's frame count in the running gaits, at hand.
    int framesOf[runnerSlots][8] = {};
};
undrawnField field;

// A running runner whose frames last longer than a step of the virtual
// clock coasts: each step moves it on by at most one frame, so where it is
// at any later step follows from where it was when it began to coast, and it
// is only looked at again at the end of its frames (the next gait is chosen
// then), when its command or frame time changes, or when the segment ends.
// Its `frame` and `last` stay those it began with until then.

std::int32_t lookClock(std::int64_t at) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(at - field.since, everyStep + 1, never - 1));
}

// Inlined, with `nextRunningGait`: both are on every coasting runner's path.
[[gnu::always_inline]] inline void lookAtEndOfFrames(int r) {
    const int count = field.count[r];
    field.framesLeft[r] = std::max(count - field.frame[r], 1);
    // The step that moves it past its last frame, the first to move it at
    // all if it is there already; no frames, no end.
    const std::int64_t end = static_cast<std::int64_t>(field.last[r]) +
                             static_cast<std::int64_t>(field.framesLeft[r]) * field.coastFrame[r] +
                             1;
    field.lookAt[r] = count > 0 ? lookClock(end) : never;
}

void startCoasting(int r) {
    const int e = field.duration[r];
    if (field.taken[r] < 0 || e <= virtualStepMs || e >= 99999) {
        field.coastFrame[r] = -1;
        field.lookAt[r] = everyStep;
        return;
    }
    field.coastFrame[r] = e;
    lookAtEndOfFrames(r);
}

// Where a coasting runner is by the step at `now`: a frame moves on once
// more than its time has passed, so one that ends exactly at a step still
// shows.
void stopCoasting(int r, std::uint32_t now) {
    const int e = field.coastFrame[r];
    if (e < 0) return;
    const std::int64_t since = static_cast<std::int64_t>(now) - field.last[r];
    const int moved = since > 0 ? static_cast<int>((since - 1) / e) : 0;
    field.frame[r] += moved;
    field.last[r] += static_cast<std::uint32_t>(moved) * static_cast<std::uint32_t>(e);
    field.coastFrame[r] = -1;
    field.lookAt[r] = everyStep;
}

void holdRunner(int r) {
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    const raceViewRunnerState& s = V().runner[r];
    const bool plain = a.gaitSet >= 1 && a.gaitSet < 7 && a.frame >= 1 && s.gaitOverride == 0;
    field.taken[r] = plain ? s.takenCommand : -1;
    field.frame[r] = a.frame;
    field.count[r] = theRaceScene.runnerFrameCount(r);
    field.last[r] = s.lastFrameTime;
    field.coastFrame[r] = -1;
    field.lookAt[r] = everyStep;
}

void releaseRunner(int r) {
    frameAnimation& a = theRaceScene.runnerAnim[r];
    a.frame = field.frame[r];
    a.frameDuration = field.duration[r];
    V().runner[r].lastFrameTime = field.last[r];
}

void fullStep(int r, std::uint32_t now) {
    releaseRunner(r);
    stepRunner(r, now);
    holdRunner(r);
}

// Through its frames: the next running gait from the first frame.
[[gnu::always_inline]] inline void nextRunningGait(int r, int g) {
    if (field.pastPostCheck) {
        const raceViewState& v = V();
        const raceRunState& rs = RS();
        const bool beyond = dir() == 0 ? rs.x[r] > v.winningPostX : rs.x[r] + 100 < v.winningPostX;
        if (beyond) g = 2;
    }
    field.frame[r] = 1;
    theRaceScene.runnerAnim[r].gaitSet = g;
    field.count[r] = g >= 1 && g < 8 ? field.framesOf[r][g] : theRaceScene.runnerFrameCount(r);
}

// A coasting runner at the end of its frames: the step moves it on by the
// frames it had left, exactly, for it is looked at on every step and a step
// is shorter than a frame.
void coastThrough(int r) {
    const int e = field.coastFrame[r];
    field.last[r] +=
        static_cast<std::uint32_t>(field.framesLeft[r]) * static_cast<std::uint32_t>(e);
    const int c = theViewStepTable.stepCode[r][field.column];
    const gaitRule k = c < 8 ? field.rule[c] : V().off ? gaitRuleFor(c) : gaitRule{};
    nextRunningGait(r, takeGait(k, V().runner[r].variation));
    lookAtEndOfFrames(r);
}

void stepHeldRunner(int r, std::uint32_t now, bool keepFrames) {
    const raceRunState& rs = RS();
    if (rs.jumpPhase[r] != field.taken[r]) {
        fullStep(r, now);
        return;
    }
    // A frame lasts at least 1 ms; a held frame (99999 and longer) never ends.
    const int duration = field.duration[r];
    if (duration >= 99999) return;
    const std::int64_t e = duration < 1 ? 1 : duration;
    const std::int64_t elapsed = static_cast<std::int64_t>(now) - field.last[r];
    if (elapsed <= e) return;
    const int steps = elapsed < 2 * e ? 1 : static_cast<int>(elapsed / e);
    const int f = field.frame[r] + steps;
    const bool through = field.count[r] > 0 && f >= field.count[r];
    if (through && keepFrames) {
        fullStep(r, now);
        return;
    }
    field.last[r] = now - static_cast<std::uint32_t>(elapsed - e * steps);
    if (keepFrames) return;
    if (through)
        nextRunningGait(r, V().off ? runningGait(r) : 1);
    else
        field.frame[r] = f;
}

// A held runner's step once it is due: through its frames if it coasts
// there, else stepped as it is and left to coast on if it can.
void stepDueRunner(int r, std::uint32_t now, bool keepFrames) {
    if (!keepFrames && RS().jumpPhase[r] == field.taken[r] &&
        field.coastFrame[r] == field.duration[r]) {
        coastThrough(r);
        return;
    }
    stopCoasting(r, field.lastStep);
    stepHeldRunner(r, now, keepFrames);
    if (!keepFrames) startCoasting(r);
}

// Only a full step (a jump command taken, a fall) reaches other runners and
// the runtime, so only then do the steps go in the depth table's order, with
// its bubble pass: a place of the pass is settled once the pair after it has
// been compared. Otherwise the runners due are stepped as they come.
void stepFieldUndrawn(std::uint32_t now) {
    raceViewState& v = V();
    const raceRunState& rs = RS();
    const int n = runners();
    // A skip that keeps the frames shown steps every runner as it is.
    const bool keepFrames = v.skippedToEnd;
    const std::int32_t clock = lookClock(now);
    const bool ordered =
        keepFrames || std::memcmp(rs.jumpPhase + 1, field.taken + 1, sizeof(int) * n) != 0;
    // The runners due, a bit each: flagged over the whole table, eight flags
    // then gathered into a byte by one multiplication.
    unsigned char flags[lookSlots];
    for (int r = 0; r < lookSlots; ++r) flags[r] = clock >= field.lookAt[r];
    std::uint64_t due = 0;
    for (int k = 0; k < lookSlots / 8; ++k) {
        std::uint64_t eight;
        std::memcpy(&eight, flags + 8 * k, 8);
        due |= ((eight * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    if (!ordered) {
        // A table in order stays so while no runner moves across.
        if (!field.depthInOrder ||
            std::memcmp(field.orderedY + 1, rs.y + 1, sizeof(int) * n) != 0) {
            field.depthInOrder = !depthPass();
            std::memcpy(field.orderedY + 1, rs.y + 1, sizeof(int) * n);
        }
        for (due &= field.inDepth; due != 0; due &= due - 1)
            stepDueRunner(std::countr_zero(due), now, false);
    } else {
        field.depthInOrder = false;
        for (int p = 1; p <= n; ++p) {
            if (p + 1 <= n && rs.y[v.depth[p + 1]] < rs.y[v.depth[p]])
                std::swap(v.depth[p], v.depth[p + 1]);
            const int r = v.depth[p];
            if (r == 0) continue;
            if (rs.jumpPhase[r] == field.taken[r] && clock < field.lookAt[r]) continue;
            stepDueRunner(r, now, keepFrames);
        }
    }
    field.lastStep = now;
}

}  // namespace

namespace raceViewDetail {

bool depthPass() {
    int* depth = V().depth;
    const int* y = RS().y;
    const int n = runners();
    bool moved = false;
    if (n < 2) return moved;
    // The runner the pass carries back, held here rather than read again.
    int back = depth[1];
    int backY = y[back];
    for (int p = 1; p < n; ++p) {
        const int next = depth[p + 1];
        const int nextY = y[next];
        if (nextY < backY) {
            depth[p] = next;
            depth[p + 1] = back;
            moved = true;
        } else {
            back = next;
            backY = nextY;
        }
    }
    return moved;
}

void holdFieldFrames() {
    const raceViewState& v = V();
    field.since = RS().clock;
    std::fill(std::begin(field.lookAt), std::end(field.lookAt), never);
    for (int r = 1; r <= runners(); ++r) {
        holdRunner(r);
        field.duration[r] = theRaceScene.runnerAnim[r].frameDuration;
        const int coat = std::max(theRaceScene.coat[r], 1);
        for (int g = 1; g < 8; ++g) field.framesOf[r][g] = theRaceScene.horse(coat, g).frameCount;
    }
    field.pastPostCheck = segment() > segments() && v.winningPostVisible;
    field.column = stepColumn();
    for (int c = 0; c < 8; ++c) field.rule[c] = v.off ? gaitRuleFor(c) : gaitRule{};
    field.inDepth = 0;
    field.depthInOrder = false;
    for (int p = 1; p <= runners(); ++p)
        if (v.depth[p] > 0 && v.depth[p] < runnerSlots)
            field.inDepth |= std::uint64_t{1} << v.depth[p];
    field.held = true;
}

void takeFrameDurations() {
    const raceRunState& rs = RS();
    const int n = runners();
    // Frame times change only now and then: at the start, with a new plan.
    if (std::memcmp(field.duration + 1, rs.gaitInterval + 1, sizeof(int) * n) == 0) return;
    for (int r = 1; r <= n; ++r) {
        // A new frame time ends a runner's coasting at its next step.
        if (rs.gaitInterval[r] != field.duration[r]) field.lookAt[r] = everyStep;
        field.duration[r] = rs.gaitInterval[r];
    }
}

void releaseFieldFrames() {
    for (int r = 1; r <= runners(); ++r) {
        stopCoasting(r, field.lastStep);
        releaseRunner(r);
    }
    field.held = false;
}

}  // namespace raceViewDetail

void animateRunners(bool draw) {
    raceViewState& v = V();
    raceRunState& rs = RS();
    const int n = runners();
    // One reading of the clock steps the whole field.
    const std::uint32_t now = raceNow();
    if (!draw && field.held) {
        stepFieldUndrawn(now);
        return;
    }
    depthPass();
    if (!draw) {
        for (int p = 1; p <= n; ++p)
            if (const int r = v.depth[p]) stepRunner(r, now);
        return;
    }
    drawObstacleBlips();
    for (int p = 1; p <= runners(); ++p) {
        const int r = v.depth[p];
        if (r == 0) continue;
        stepRunner(r, now);
        drawRunner(r);
        raceViewRunnerState& s = v.runner[r];
        if (s.eventTime != 0 && !v.gallop) {
            const frameAnimation& a = theRaceScene.runnerAnim[r];
            img(".\\gfx\\race\\hamp.png")
                .draw(a.x + cam() + (dir() == 1 ? 77 : 155), drawnY(r) + 22);
            if (raceNow() - s.eventTime > 5000) s.eventTime = 0;
        }
        if (segment() == 1 && v.stallX >= -99)
            img(jumps() || v.gallop ? ".\\gfx\\race\\blank.png" : ".\\gfx\\race\\gate.png")
                .draw(v.stallX, rs.laneWidth * (p - 1) + v.firstStallY + v.fieldShift);
        drawRunnerBlip(p);
    }
    if (v.selectedRunner != 0) drawRunnerBlip(v.selectedRunner);
}

namespace raceViewDetail {

void drawRunner(int r) {
    updateCamera(false);
    const frameAnimation& a = theRaceScene.runnerAnim[r];
    const int g = std::clamp(a.gaitSet, 1, 9);
    const int f = std::max(a.frame, 1);
    const int d = dir();
    const int coat = std::clamp(theRaceScene.coat[r], 1, 4);
    frameAnimation& h = theRaceScene.horse(coat, g);
    const int ox = d == 0 ? h.x0 : h.x1, oy = d == 0 ? h.y0 : h.y1;
    const int x = a.x + cam() + V().runner[r].fallDrift;
    h.renderFrameAt(static_cast<float>(ox + x), static_cast<float>(oy + drawnY(r)), f);
    if (g != 8) {
        const int lx = theRaceScene.tables.labelAt(d, g, f, 0);
        if (lx != 0) {
            char number[8];
            std::snprintf(number, sizeof number, "%2i", r);
            printText(theRaceScene.labelStyle[r] ? theRaceScene.labelStyle[r] : 31, lx + ox + x - 2,
                      oy + theRaceScene.tables.labelAt(d, g, f, 1) + drawnY(r) - 3, number);
        }
        const int qx = theRaceScene.tables.overlayAt(d, g, f, 0);
        if (theRaceScene.overlay[r] && qx != 0)
            img(".\\gfx\\race\\horses\\b1l.png")
                .draw(ox + x + qx, oy + theRaceScene.tables.overlayAt(d, g, f, 1) + drawnY(r));
    }
    frameAnimation& j = theRaceScene.jockey(std::clamp(theRaceScene.silks[r], 1, 10), g);
    j.renderFrameAt(static_cast<float>((d == 0 ? j.x0 : j.x1) + x),
                    static_cast<float>((d == 0 ? j.y0 : j.y1) + drawnY(r)), f);
}

void drawRunnersAtStalls() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    depthPass();
    const char* stall = jumps() || v.gallop ? ".\\gfx\\race\\blank.png" : ".\\gfx\\race\\gate.png";
    for (int p = 1; p <= runners(); ++p) {
        const int r = v.depth[p];
        theRaceScene.setGaitFrame(r, 1,
                                  std::min(7, std::max(theRaceScene.gaitFrameCount(1) - 1, 1)));
        drawRunner(r);
        if (v.stallX >= -99)
            img(stall).draw(v.stallX, rs.laneWidth * (p - 1) + v.firstStallY + v.fieldShift);
    }
    const int upTo = runners() > 15 ? 30 : 15;
    if (v.stallX >= -99 && runners() != 15)
        for (int p = runners() + 1; p <= upTo; ++p)
            img(stall).draw(v.stallX, rs.laneWidth * (p - 1) + v.firstStallY + v.fieldShift);
}

void setFinishGaits() {
    raceViewState& v = V();
    for (int r = 1; r <= runners(); ++r) {
        const int c = theViewStepTable.stepCode[r][std::clamp(segments(), 0, stepSlots - 1)];
        const int g = c == 2 ? 2 : c == 3 ? (jumps() ? 4 : 3) : c >= 4 ? (jumps() ? 6 : 5) : 1;
        const int count = theRaceScene.gaitFrameCount(g);
        theRaceScene.setGaitFrame(r, g, count > 1 ? 1 + randomInt(count) : 1);
        if (theRaceScene.runnerAnim[r].frame >= count && count > 1)
            theRaceScene.runnerAnim[r].frame = count - 1;
    }
    setTieSigns();
    if (isTiedAtLine(v.order[1]) && !v.replay) finishOrderAtLine();
}

}  // namespace raceViewDetail

void sortFinishingOrder() {
    raceViewState& v = V();
    raceRunState& rs = RS();
    const int n = runners();
    // The noses do not move while sorting: each is looked up once.
    int nose[runnerSlots] = {};
    for (int p = 1; p <= n; ++p) {
        const int r = v.order[p];
        if (r < 1 || r >= runnerSlots) continue;
        const frameAnimation& a = theRaceScene.runnerAnim[r];
        const int off = theRaceScene.tables.noseAt(a.gaitSet, a.frame);
        nose[r] = dir() == 0 ? a.x + off : -(a.x - off);
    }
    // Bubble passes, ended once a pass moves nothing (later passes would not).
    for (int pass = 0; pass < n; ++pass) {
        bool moved = false;
        for (int p = 1; p + 1 <= n; ++p) {
            if (nose[v.order[p + 1]] > nose[v.order[p]]) {
                std::swap(v.order[p], v.order[p + 1]);
                moved = true;
            }
            if (rs.y[v.depth[p + 1]] < rs.y[v.depth[p]]) {
                std::swap(v.depth[p], v.depth[p + 1]);
                moved = true;
            }
        }
        if (!moved) break;
    }
}

void setTieSigns() {
    raceViewState& v = V();
    sortFinishingOrder();
    for (auto& s : v.runner) s.tieSign = ' ';
    for (int p = 1; p + 1 <= runners(); ++p) {
        const int a = v.order[p], b = v.order[p + 1];
        if (std::abs(theRaceScene.runnerAnim[a].x - theRaceScene.runnerAnim[b].x) <= 16)
            v.runner[a].tieSign = v.runner[b].tieSign = '=';
    }
}

bool isTiedAtLine(int r) {
    return r >= 1 && r < runnerSlots && V().runner[r].tieSign == '=';
}

void finishOrderAtLine() {
    int offsets[runnerSlots] = {};
    int frames[runnerSlots] = {};
    for (int r = 1; r <= runners(); ++r) {
        const frameAnimation& a = theRaceScene.runnerAnim[r];
        offsets[r] = theRaceScene.tables.noseAt(a.gaitSet, a.frame);
        frames[r] = a.frame;
    }
    C().game->setFinishLineValues(offsets, frames);
}

/*
 * Turns race progress into spoken commentary, one clip at a time, by walking the rows of a
 * sequence table. setUp() has to come first, since it stores the race's pointers and derives the
 * thresholds from the distance. After that update() is fed the current segment: a new segment
 * makes step() choose a topic, and a running sequence moves on once the sound channel is free. A
 * topic that finds the channel busy either waits in a short queue or is dropped. snapshot()
 * freezes the order and positions, and the fresh flag keeps that picture unchanged while several
 * clips describe it.
 */
#include "race_view/race_commentator.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>

#include "platform/os.h"
#include "race_view/race_view.h"
#include "util/random.h"

// The codes are templates for expand(): in row 3, code 1 becomes the runner at the current
// position and 550 the gap behind it. The zero fill after the last code ends a row. Row 0 is never
// spoken, because a sequence of 0 means idle.
const int commentarySequences[24][5] = {
    {0},      {101},         {200, 1, 550}, {1, 550}, {350, 1, 370}, {500},
    {222, 1}, {1, 240, 550}, {1, 280},      {1, 285}, {1, 140},      {1, 64},
    {1, 66},  {51, 1, 61},   {1, 69},       {1, 187}, {1, 188},      {1, 184},
    {1, 184}, {1, 183},      {1, 180},      {1, 353}, {1, 142},      {1, 345}};

namespace {
// What freshVariant() returned last, so that the next draw can differ from it.
int lastGapVariant = 0;
// The runner callMoves() last picked as a mover; the same runner is not picked twice running.
int lastMover = 0;
// Milliseconds at the last incident scan. incidentChecked lets the very first scan through
// whatever the clock says.
std::uint32_t lastIncidentCheck = 0;
bool incidentChecked = false;
}  // namespace

// The struct is copied, but the arrays it points at are read live by later calls, so they have to
// stay valid for the whole race.
void raceCommentator::setUp(const setUpValues& values) {
    v = values;
    race = values.race;
    silent = values.silent;
    schedule = values.schedule;
    directionFlag = values.directionFlag;
    // A zero or negative scale falls back to 120, which keeps the later divisions by perLength
    // from dividing by zero.
    perLength = values.pixelsPerLength > 0 ? values.pixelsPerLength : 120;
    courseType = values.courseType;
    metric = values.metric;
    // A quarter is added to the base: 16 becomes 20. callFinish() compares the gap at the line
    // with it.
    margin = values.marginBase + values.marginBase / 4;
    obstacles = values.obstacles;
    const char* name = values.featureName.c_str();
    feature = strcasecmp(name, "Grand national") == 0        ? 1
              : strcasecmp(name, "Cheltenham Gold Cup") == 0 ? 2
              : strcasecmp(name, "Epsom Derby") == 0         ? 3
                                                             : 0;
    runners = stillRacing = race ? race->runners : 0;
    furlongs = race ? race->furlongs : 5;
    std::fill(std::begin(onceOnly), std::end(onceOnly), 0);
    favourite = 0;
    int favourites = 0;
    for (int i = 1; i <= runners; ++i)
        if (race->runner[i].favourite) {
            ++favourites;
            favourite = i;
        }
    // Joint favourites count as no favourite: with two flagged runners the loop ends on the second
    // one, and this puts it back to 0.
    if (favourites != 1) favourite = 0;
    // A segment is a quarter of a furlong, so 16 furlongs give 64 segments.
    total = 4 * furlongs;
    // Start of the closing stage. For 16 furlongs this is 3 + 64 - 8 = 59; a showcase race takes
    // off another 2 + 5 and starts it at 52.
    late = furlongs / 5 + 4 * furlongs - 8;
    if (race && race->showcaseNumber != 0) {
        late -= furlongs / 8 + 5;
        if (furlongs <= 6) late = 1;
    }
    // Added to the length limits in gapClip() and behindGap(), so a longer race needs a wider gap
    // for the same words.
    distanceClass = furlongs < 15 ? 0 : furlongs < 20 ? 1 : 2;
    segment = sequenceStep = sequence = queueCount = lastExtra = 0;
    // Started high so that the first call of each kind does not have to wait out its minimum
    // spacing.
    bendCounter = favouriteCounter = lastRunnerCounter = goingWellCounter = moverCounter =
        favouriteFlagCounter = 99;
    preStartDone = false;
    fresh = false;
    lastRunThrough = 0;
    played = 0;
    position = 1;
}

bool raceCommentator::channelBusy() {
    return sound != nullptr && sound->clipPlaying();
}

// A clip number of 0 or less is ignored, which lets expand() and gapClip() return 0 for "say
// nothing here".
void raceCommentator::play(int clip, bool stopCurrent) {
    if (silent || sound == nullptr || clip <= 0) return;
    if (stopCurrent) sound->stopClip();
    sound->playClip(clip);
    ++played;
}

void raceCommentator::snapshot() {
    // While fresh is set the old picture stands, so the clips of one run-through agree with each
    // other even if runners change places meanwhile.
    if (fresh || v.order == nullptr || v.xs == nullptr) return;
    for (int i = 0; i < runnerSlots; ++i) {
        orderSnap[i] = v.order[i];
        xSnap[i] = v.xs[i];
    }
}

bool raceCommentator::isDown(int r) const {
    const raceRunState* s = v.state;
    return s && (s->fell[r] || s->broughtDown[r] || s->pulledUp[r]);
}

int raceCommentator::effortAt(int r, int seg) const {
    if (!v.table || seg < 0 || seg >= stepSlots) return 0;
    return v.table->stepCode[r][seg];
}

// Searches the snapshot, not the live order, and returns 0 for a runner that is not in it.
int raceCommentator::positionOf(int r) const {
    for (int p = 1; p <= runners; ++p)
        if (orderSnap[p] == r) return p;
    return 0;
}

// Speaks at most once per setUp(); preStartDone is set even when the draw decides on silence.
void raceCommentator::preStartCall() {
    if (silent || preStartDone) return;
    preStartDone = true;
    if (courseType == 0 && randomInt(3) != 0) play(randomInt(2) == 0 ? 99 : 100, false);
}

void raceCommentator::startIntro() {
    position = 1;
    snapshot();
    startSequence(1, 1);
}

// Each runner gets this once per race. The current clip is cut first, and a runner without a place
// in the snapshot is treated as if in position 1.
void raceCommentator::commentOnRunner(int r) {
    if (silent || r < 1 || r > runners || onceOnly[r]) return;
    onceOnly[r] = 1;
    if (sound) sound->stopClip();
    snapshot();
    const int p = positionOf(r);
    startSequence(14, p > 0 ? p : 1);
}

// Drops the running sequence but leaves the queue alone, so a waiting call can still be spoken by
// the next update().
void raceCommentator::stopVoice() {
    sequence = 0;
    sequenceStep = 0;
    if (sound) sound->stopClip();
}

bool raceCommentator::isSpecialStartRace() const {
    // The Grand National's course; 48 is a flat course where this never held.
    return schedule == 1 && courseType == 1 && v.courseId == 49 && furlongs == 36;
}

// Clearing the sequence first keeps update() from resuming the interrupted row after this clip.
// The queue is kept.
void raceCommentator::playNow(int clip, bool stopCurrent) {
    sequence = 0;
    play(clip, stopCurrent);
}

// A non-zero seq wins and clip is then ignored; a seq of 0 means a single clip. With ten calls
// already waiting, a further one is dropped.
void raceCommentator::queueOrPlay(int seq, int pos, int clip) {
    if (silent) return;
    if (channelBusy() || sequence != 0) {
        if (queueCount < 10) queue[queueCount++] = {seq, pos, clip};
        return;
    }
    if (seq != 0) {
        startSequence(seq, pos);
    } else {
        play(clip, false);
    }
}

// For remarks that are stale if late: they are dropped, not queued, and they also give way to
// calls already waiting.
void raceCommentator::playIfFree(int clip) {
    if (silent || channelBusy() || sequence != 0 || queueCount != 0) return;
    play(clip, false);
}

// Speaks the first code at once without testing the channel, so callers that must not talk over a
// clip test channelBusy() themselves.
void raceCommentator::startSequence(int row, int pos) {
    if (silent) return;
    sequence = row;
    sequenceStep = 0;
    position = pos;
    playStep();
}

void raceCommentator::playStep() {
    if (sequence == 0) return;
    const int code = sequenceStep < 5 ? commentarySequences[sequence][sequenceStep] : 0;
    if (code == 0) {
        endSequence();
        return;
    }
    // When the code expands to 0 nothing starts, the channel stays as it was, and update() goes on
    // to the next code once it is free.
    play(expand(code), false);
}

int raceCommentator::freshVariant() {
    int n = randomInt(5);
    // Redraws until the variant differs from the last one; the guard ends the loop after 100 tries
    // whatever the generator returns.
    for (int guard = 0; n == lastGapVariant && guard < 100; ++guard) n = randomInt(5);
    lastGapVariant = n;
    return n;
}

// Picks words for the gap between two places by size. With perLength 120 and distanceClass 0, a
// gap of 300 is 2 whole lengths, so kind 240 gives a clip from 260 up; at distanceClass 1 the same
// gap still falls in the 250 group. Kinds other than 240 and 222 use the last block.
int raceCommentator::gapClip(int kind, int a, int b) {
    const int ra = runnerAt(a), rb = runnerAt(b);
    if (ra == 0 || rb == 0) return 0;
    const int gap = std::abs(xOf(ra) - xOf(rb));
    const bool half = gap / (perLength / 2) == 0;
    const int L = gap / perLength;
    const int c = distanceClass;
    if (kind == 240) {
        if (half) return 240 + randomInt(3);
        if (L <= c + 1) return 250 + randomInt(2);
        if (L <= c + 3) return 260 + randomInt(3);
        return 270 + randomInt(2);
    }
    if (kind == 222) {
        if (half) return 301 + freshVariant();
        if (L <= c + 1) return 301 + randomInt(5);
        if (L <= c + 3) return 307 + randomInt(2);
        return 309 + randomInt(2);
    }
    if (half || L <= c + 1) return 301 + freshVariant();
    if (L <= c + 2) return 307 + randomInt(2);
    return 309 + randomInt(2);
}

// Describes how far place p is behind the one ahead, only in about the first two fifths: with 64
// segments, up to segment 24. The wording also depends on whether the runner ahead is at effort 3
// or more.
int raceCommentator::behindGap(int p) {
    if (segment > 2 * (total / 5)) return 0;
    const int a = runnerAt(p), b = runnerAt(p - 1);
    if (a == 0 || b == 0) return 0;
    const int L = std::abs(xOf(a) - xOf(b)) / perLength;
    const int c = distanceClass;
    if (effortAt(b, segment) >= 3) {
        if (L > c + 3) return 370 + randomInt(2);
        if (L > c + 1) return 380 + randomInt(2);
        return 50;
    }
    if (L > c + 3) return 380 + randomInt(2);
    return 50;
}

int raceCommentator::expand(int code) {
    const int p = position;
    switch (code) {
        case 1:
            // In position 1 most rows use clip 56; the four rows excepted here name the leader
            // instead.
            if (p == 1 && sequence != 2 && sequence != 6 && sequence != 7 && sequence != 22)
                return 56;
            // The runner's number doubles as the clip number of its name.
            return runnerAt(p);
        case 61:
        case 64:
        case 140:
        case 270:
        case 280:
            return code + randomInt(2);
        case 142:
            return 142 + randomInt(4);
        case 180:
        case 345:
        case 350:
            return code + randomInt(3);
        case 101:
            return feature >= 1 && feature <= 3 ? 104 + feature : 101;
        case 222:
            return gapClip(222, p, p + 1);
        case 240:
            return gapClip(240, p, p + 1);
        case 353:
            return randomInt(3) == 0 && segment >= late ? 354 : 353;
        case 370:
            return behindGap(p);
        case 500: {
            // Row 5 borrows position to carry a clip number, so it is put back to 1 before
            // anything reads it as a place.
            const int clip = position;
            position = 1;
            return clip;
        }
        case 550:
            if (sequence != 3) return 301;
            // Clip 300 comes just before the final name of a run-through. The place before that
            // gets no gap clip, and earlier places get a real one.
            if (p == runThrough) return 300;
            if (p < runThrough - 1) return gapClip(550, p, p + 1);
            return 0;
        default:
            return code;
    }
}

// Chooses how far down the field a run-through goes: 20 runners give 5, and with six or fewer the
// whole field is usually named. The result never exceeds stillRacing.
int raceCommentator::runThroughCount() {
    int n = std::max(stillRacing / 4, 3 + randomInt(2));
    if (stillRacing <= 6 && randomInt(3) != 0) n = stillRacing;
    return std::min(n, stillRacing);
}

// Chains rows into a run-through: row 2 or 7 speaks of the leader, then row 3 repeats for each
// following place, and row 4 takes over when the last runner still racing is reached. Waiting
// calls break the chain between places.
void raceCommentator::endSequence() {
    const int row = sequence;
    sequence = 0;
    sequenceStep = 0;
    if (row == 2 || row == 7) {
        if (row == 2 && queueCount != 0) return;
        runThrough = runThroughCount();
        startSequence(3, 2);
    } else if (row == 3) {
        if (position > runThrough || queueCount != 0) return;
        ++position;
        startSequence(position >= stillRacing ? 4 : 3, position);
    } else if (row == 5) {
        // A distance call has just ended, so a new picture is taken and then locked for the
        // run-through that follows it.
        snapshot();
        fresh = true;
        lastRunThrough = segment;
        startSequence(7, 1);
    }
}

void raceCommentator::update(int seg, int bendAhead, int nextObstacle, int currentObstacle,
                             int extra) {
    if (silent || seg > total + 1) return;
    nextObstacleNo = nextObstacle;
    bendAheadFlag = bendAhead != 0;
    // Non-zero only in the call where extra changes to a new non-zero value, so a steady value is
    // not announced again.
    waypointChange = extra != lastExtra ? extra : 0;
    lastExtra = extra;
    bool tookSegment = false;
    if (currentObstacle != 0) {
        if (seg != segment) {
            // These advance here and once more in step(), so segments with an obstacle count
            // double towards the minimum spacings.
            ++bendCounter, ++favouriteCounter, ++goingWellCounter, ++moverCounter,
                ++favouriteFlagCounter;
            fresh = false;
            segment = seg;
            // segment already equals seg from here on, so this flag is what still lets step() run
            // below.
            tookSegment = true;
            if (callIncidents()) fresh = true;
        } else if (!callIncidents()) {
            fresh = false;
        }
    } else if (favourite != 0 && v.favouriteFlags && v.favouriteFlags[favourite] != 0) {
        if (favouriteFlagCounter > furlongs / 9 + 6 && seg >= total / 2) {
            favouriteFlagCounter = 0;
            playIfFree(124);
        }
        // The flag is consumed whether or not the remark was made, so an old event cannot be
        // announced later.
        v.favouriteFlags[favourite] = 0;
    }
    if (queueCount != 0 && !channelBusy() && sequence == 0) {
        const call c = queue[0];
        // Takes the oldest call and shifts the rest down one place, which keeps the calls in
        // order.
        std::copy(queue + 1, queue + queueCount, queue);
        --queueCount;
        if (c.sequence != 0) {
            startSequence(c.sequence, c.position);
        } else {
            play(c.clip, false);
        }
    }
    if (seg != segment || tookSegment) {
        if (sequence == 0 && !channelBusy()) fresh = false;
        stillRacing = 0;
        for (int i = 1; i <= runners; ++i)
            if (!isDown(i)) ++stillRacing;
        segment = seg;
        step();
    }
    if (sequence != 0 && !channelBusy()) {
        // A sequence started earlier in this same call has already spoken its first code, so this
        // relies on the channel reporting busy as soon as a clip is started.
        ++sequenceStep;
        playStep();
    }
}

// Tests topics in order of urgency, and most of them return at once: obstacles, fixed calls at the
// start and finish, bends, then the optional remarks, which need an idle voice.
void raceCommentator::step() {
    moverCounter += 2;
    ++bendCounter, ++favouriteCounter, ++lastRunnerCounter, ++goingWellCounter,
        ++favouriteFlagCounter;
    const int c8 = furlongs / 8;
    const bool course49 = v.courseId == 49 && schedule == 1 && courseType == 1;
    if (course49 && segment == 141) {
        playNow(325, true);
        return;
    }
    if (nextObstacleNo != 0) {
        int clip = 0;
        bool stop = false;
        const int n = nextObstacleNo;
        if (course49) {
            // Obstacle numbers sixteen apart share a clip, as 6 and 22 do; other numbers fall
            // through to the general obstacle calls.
            clip = (n == 6 || n == 22)   ? 320
                   : (n == 7 || n == 23) ? 323
                   : (n == 8 || n == 24) ? 321
                   : (n == 9 || n == 25) ? 324
                   : n == 15             ? 322
                                         : 0;
            stop = clip != 0;
        }
        if (clip == 0) {
            const int f = v.state ? v.state->obstacleCount : 0;
            if (f <= 2) {
                // The first three obstacles and the last three have their own clips. With 10
                // obstacles and courseType 1, counts 0 to 2 give 70 to 72 and counts 7 to 9 give
                // 73 to 75; those between get a general clip about half the time.
                clip = courseType == 1 ? f + 70 : f + 76;
                stop = f == 0 || f == obstacles - 1;
            } else if (f >= obstacles - 3) {
                clip = courseType == 1 ? f - obstacles + 76 : f - obstacles + 82;
                stop = f == 0 || f == obstacles - 1;
            } else if (randomInt(2) == 0) {
                clip = randomInt(2) == 0 ? 82 : 83;
            }
        }
        if (clip != 0) {
            playNow(clip, stop);
            return;
        }
    }
    if (courseType == 0 && segment == 1) {
        position = 1;
        snapshot();
        startSequence(1, 1);
        return;
    }
    if (segment == 2) {
        if (courseType != 0) return;
        snapshot();
        const int lead = runnerAt(1), second = runnerAt(2);
        if (lead && second && lengths(std::abs(xOf(lead) - xOf(second))) >= 2) {
            startSequence(8, 1);
            return;
        }
        const int last = runnerAt(stillRacing), before = runnerAt(stillRacing - 1);
        if (stillRacing >= 2 && last && before && lengths(std::abs(xOf(last) - xOf(before))) >= 1) {
            startSequence(9, stillRacing);
        }
        return;
    }
    if (segment == 3) {
        snapshot();
        startSequence(2, 1);
        return;
    }
    if (segment == total - 2 && sequence == 0 && !channelBusy()) {
        snapshot();
        runThrough = 2;
        lastRunThrough = segment;
        startSequence(7, 1);
        return;
    }
    if (segment == total) {
        callWinner();
        return;
    }
    if (segment == total + 1) {
        callFinish();
        return;
    }
    if (bendAheadFlag && bendCounter > 11 && sequence == 0 && !channelBusy() && segment < late) {
        playIfFree(directionFlag ? 162 : 163);
        bendCounter = 0;
        return;
    }
    if (waypointChange != 0 && segment < late) {
        playIfFree(waypointChange == 1 || waypointChange == 3 ? 160 : 161);
        return;
    }
    if (sequence != 0) return;
    // Longer races space these out more: at 16 furlongs the limit is 8 plus a small random part.
    // The counter restarts only if something was said, so a silent try is repeated next segment.
    if (segment < total - 4 && favouriteCounter > randomInt(3) + 2 * c8 + 4) {
        snapshot();
        if (callFavourite()) favouriteCounter = 0;
    }
    if (sequence == 0 && !channelBusy()) {
        snapshot();
        const int left = 4 * furlongs - segment;
        const int m = left / 4;
        // Distance calls come at fixed points. At 16 furlongs, segment 49 leaves 15, so m is 3 and
        // the remainder 3, giving clip 504, or 514 in metric.
        if ((m == 8 || m <= 3) && left % 4 == 3) {
            startSequence(5, (metric ? 517 : 507) - m);
            return;
        }
    }
    if (sequence == 0 && !channelBusy()) {
        if (callMoves()) return;
        if (randomInt(c8 + 4) == 0 && segment < total - 6 && lastRunnerCounter > 5 + randomInt(4)) {
            lastRunnerCounter = 0;
            startSequence(21, stillRacing);
        } else if (randomInt(c8 + 3) == 0 && segment < total - 3 &&
                   segment > lastRunThrough + c8 + 2) {
            snapshot();
            fresh = true;
            lastRunThrough = segment;
            startSequence(7, 1);
        }
    }
}

// Consumes event codes by writing 0 over them and returns true when it handled one, which update()
// uses to keep the snapshot. Falls come first, then codes 2 and 3, then 6, then the leader's code
// 1.
bool raceCommentator::callIncidents() {
    const std::uint32_t now = raceViewWiring.clock ? raceViewWiring.clock() : systemMilliseconds();
    // Scans at most every 1200 ms; unsigned subtraction keeps the interval right when the
    // millisecond clock wraps.
    if (incidentChecked && now - lastIncidentCheck < 1200) return false;
    incidentChecked = true;
    lastIncidentCheck = now;
    if (!v.obstacleCodes) return false;
    std::uint8_t* codes = const_cast<std::uint8_t*>(v.obstacleCodes);
    snapshot();
    int fallers[runnerSlots] = {};
    int count = 0;
    for (int p = 1; p <= stillRacing; ++p) {
        const int r = runnerAt(p);
        if (r && (codes[r] == 4 || codes[r] == 5)) {
            fallers[count++] = p;
            codes[r] = 0;
        }
    }
    if (count == 2) {
        queueOrPlay(0, 0, 84 + randomInt(2));
        return true;
    }
    if (count > 2) {
        queueOrPlay(0, 0, 86 + randomInt(2));
        return true;
    }
    if (count == 1) {
        const int j = fallers[0];
        if (onceOnly[j]) return false;
        onceOnly[j] = 1;
        if (runnerAt(j) == favourite && favourite != 0) {
            queueOrPlay(0, 0, 126 + randomInt(2));
        } else {
            queueOrPlay(13, j, 0);
        }
        return true;
    }
    for (int p = 1; p <= stillRacing; ++p) {
        const int r = runnerAt(p);
        if (r && (codes[r] == 2 || codes[r] == 3)) {
            codes[r] = 0;
            if (r == favourite) {
                queueOrPlay(0, 0, randomInt(4) != 0 ? 129 : 130);
            } else {
                queueOrPlay(11, p, 0);
            }
            // One runner per scan; other runners' codes stay set for a later scan.
            return true;
        }
    }
    for (int p = 1; p <= stillRacing; ++p) {
        const int r = runnerAt(p);
        if (r && codes[r] == 6) {
            codes[r] = 0;
            if (r == favourite) queueOrPlay(0, 0, 131 + randomInt(2));
            // Only the favourite is spoken of, but the event counts as handled for anyone.
            return true;
        }
    }
    const int lead = runnerAt(1);
    if (lead && codes[lead] == 1) {
        codes[lead] = 0;
        if (segment <= late && randomInt(2) == 0) {
            const int second = runnerAt(2);
            const int L = second ? lengths(std::abs(xOf(lead) - xOf(second))) : 0;
            if (L >= 4 + randomInt(2)) {
                playIfFree(randomInt(3) == 0 ? 92 : 91);
            } else if (L >= 2 + randomInt(2)) {
                playIfFree(randomInt(3) == 0 ? 92 : 90);
            }
        }
        return true;
    }
    return false;
}

bool raceCommentator::callMoves() {
    if (segment <= 8 || !v.gapA || !v.gapB) return false;
    int best = 0, bestPos = 0;
    for (int p = 1; p <= stillRacing; ++p) {
        const int r = runnerAt(p);
        if (!r) continue;
        // Only negative gaps count, in whole lengths. With perLength 120, -600 in gapA and -240 in
        // gapB give 5 and 2, a gain of 3. Equal gains go to the favourite.
        const int a = std::abs(std::min(v.gapA[r], 0)) / perLength;
        const int b = std::abs(std::min(v.gapB[r], 0)) / perLength;
        if (a && b && a > b) {
            const int gain = a - b;
            if (gain > best || (gain == best && r == favourite)) {
                best = gain;
                bestPos = p;
            }
        }
    }
    if (bestPos > 1 && runnerAt(bestPos) != lastMover) {
        const int r = runnerAt(bestPos);
        lastMover = r;
        const int b = std::abs(std::min(v.gapB[r], 0)) / perLength;
        const int* ys = v.state ? v.state->y : nullptr;
        auto sideOf = [&](int ahead) {
            if (!ys) return true;
            return directionFlag ? ys[r] > ys[ahead] : ys[r] < ys[ahead];
        };
        if (bestPos == 2 && v.xs && std::abs(v.xs[runnerAt(1)] - v.xs[r]) <= perLength) {
            startSequence(sideOf(runnerAt(1)) ? 15 : 16, 2);
            return true;
        }
        if (segment >= late) {
            startSequence(b > furlongs / 10 + 2 ? 20 : 19, bestPos);
            return true;
        }
        if (moverCounter >= furlongs / 7 + 8) {
            moverCounter = 0;
            startSequence(sideOf(runnerAt(bestPos - 1)) ? 17 : 18, bestPos);
            return true;
        }
        return false;
    }
    if (segment < total / 2 || segment >= late) return false;
    int bestScore = 0, pick = 0;
    const int lead = runnerAt(1);
    for (int p = 1; p <= stillRacing; ++p) {
        const int r = runnerAt(p);
        if (!r || !lead) continue;
        const int L = lengths(std::abs(xOf(lead) - xOf(r)));
        if (L > furlongs / 9 + 4) continue;
        // Closeness to the leader plus one point for each of the last eight segments below effort
        // 3. An unpushed leader scores 18, an unpushed runner two lengths back 16, and a single
        // segment at effort 3 or more rules a runner out.
        int score = 10 - L + (r == favourite ? 1 : 0);
        for (int s = segment; s > segment - 8 && s > 0; --s) {
            if (effortAt(r, s) >= 3) {
                score = 0;
                break;
            }
            ++score;
        }
        if (score > bestScore) {
            bestScore = score;
            pick = p;
        }
    }
    if (pick != 0 && goingWellCounter >= furlongs / 7 + 10 && randomInt(2) == 0) {
        goingWellCounter = 0;
        if (runnerAt(pick) == favourite && favourite != 0) {
            queueOrPlay(0, 0, 340 + randomInt(3));
        } else {
            queueOrPlay(23, pick, 0);
        }
        return true;
    }
    return false;
}

bool raceCommentator::callFavourite() {
    if (favourite == 0 || stillRacing < 6) return false;
    const int i = positionOf(favourite);
    if (i == 0) return false;
    // Which third of the field the favourite is in: with 12 runners, places 1 to 3 give 1, 4 to 7
    // give 2, and 8 onwards 3.
    const int third = std::min(i / std::max(runners / 3, 1) + 1, 3);
    const int behind = v.gapB ? v.gapB[favourite] / perLength : 0;
    if (i == 1 && bendAheadFlag && segment >= total - 14) {
        playNow(122, false);
        return true;
    }
    if (third == 2 && behind >= 3) {
        queueOrPlay(0, 0, 120);
        return true;
    }
    if (third == 3 && segment >= (total / 3) * 2 && behind >= 4) {
        queueOrPlay(0, 0, 121);
        return true;
    }
    return false;
}

// Speaks only when the result looks settled: two lengths for a long-priced leader, otherwise
// three. Anything closer is left to callFinish() one segment later.
void raceCommentator::callWinner() {
    snapshot();
    const int a = runnerAt(1), b = runnerAt(2);
    if (!a || !b) return;
    const int L = lengths(std::abs(xOf(a) - xOf(b)));
    if (L >= 2 && race && race->runner[a].priceValue >= 20) {
        playNow(150 + randomInt(2), true);
    } else if (L >= 3) {
        position = 1;
        if (a == favourite && favourite != 0) {
            playNow(135, false);
        } else if (race && race->showcaseNumber != 0 && randomInt(3) == 0) {
            playNow(152, false);
        } else {
            startSequence(10, 1);
        }
    }
}

void raceCommentator::callFinish() {
    if (!v.xs) return;
    int first = 0, second = 0;
    for (int r = 1; r <= stillRacing && r <= runners; ++r) {
        auto ahead = [&](int p, int q) {
            return directionFlag ? v.xs[p] > v.xs[q] : v.xs[p] < v.xs[q];
        };
        if (first == 0 || ahead(r, first)) {
            second = first;
            first = r;
        } else if (second == 0 || ahead(r, second)) {
            second = r;
        }
    }
    // Uses live x values, since the snapshot may be older than the finish. Within margin the photo
    // clips are used and cut off the current one; otherwise row 22 names the winner.
    if (first && second && std::abs(v.xs[first] - v.xs[second]) <= margin) {
        playNow(170 + randomInt(3), true);
    } else {
        snapshot();
        startSequence(22, 1);
    }
}

/*
 * Holds the replay data of one race, a set of per-runner tables together with a race recorder, and
 * converts the whole to and from a fixed binary layout. save and load walk the same fields in the
 * same order, so a change to one needs the same change in the other. load fills a scratch copy,
 * checks its ranges and reads the recorder before it replaces anything. Copies get a recorder of
 * their own and lose the meeting and race references.
 */
#include "world/race_replay_record.h"

#include "util/binary_image.h"
#include "world/game_text_table.h"

raceReplayRecord liveRaceReplay;

namespace {

// Two-dimensional tables come in as a pointer to their first element with rows times columns as
// the count, so they are stored row by row.
void putInts(imageWriter& out, const std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out.putI32(values[i]);
}

// Results are not looked at here; load asks the reader once, after the last field.
void getInts(imageReader& in, std::int32_t* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) in.getI32(values[i]);
}

template <typename T, std::size_t N>
bool allWithin(const T (&values)[N], int low, int high) {
    for (const T& v : values) {
        if (v < low || v > high) return false;
    }
    return true;
}

// Runs the one-dimensional overload on each row; both bounds are inclusive.
template <typename T, std::size_t N, std::size_t M>
bool allWithin(const T (&values)[N][M], int low, int high) {
    for (const auto& row : values) {
        if (!allWithin(row, low, high)) return false;
    }
    return true;
}

// Fields not named here, such as stepPlan, finishTotals and the sectional times, may hold any
// value. For preRaceInjury the upper bound is the largest 32-bit integer, so that test just
// refuses negatives. Comment ids stay below the text table's capacity.
bool valuesInRange(const raceReplayData& r) {
    return r.runnerCount >= 0 && r.runnerCount <= maxRunners && r.furlongs >= 0 &&
           r.furlongs <= raceReplayRecord::maxFurlongs &&
           allWithin(r.preRaceInjury, 0, 0x7fffffff) &&
           allWithin(r.runnerCommentIds, 0, gameTextTable::capacity - 1) &&
           allWithin(r.stepEffort, 0, 6) && allWithin(r.runnerResultCode, 0, 7) &&
           allWithin(r.slowStartFlag, 0, 1) && allWithin(r.manualRunnerFlags, 0, 6) &&
           allWithin(r.sectionalPosition, 0, maxRunners);
}

}  // namespace

void raceReplayRecord::reset(int runners, int raceFurlongs) {
    dropRecorder();
    // Assigns the whole raceReplayData part at once, so a field added there is reset without a
    // change here.
    static_cast<raceReplayData&>(*this) = raceReplayData{};
    runnerCount = runners;
    furlongs = raceFurlongs;
}

void raceReplayRecord::copyFrom(const raceReplayRecord& source) {
    // Copying onto itself has to stop here, because the next step drops the recorder that would be
    // the source.
    if (&source == this) return;
    dropRecorder();
    static_cast<raceReplayData&>(*this) = source;
    // The copy must not go on referring to the source's meeting and race.
    pMeeting = nullptr;
    pRaceDetails = nullptr;
    if (source.pRecorder) {
        // A new recorder keeps the two records from sharing event lists. Its copyFrom also rewinds
        // the cursors.
        pRecorder = std::make_unique<raceRecorder>();
        pRecorder->copyFrom(source.pRecorder.get());
    }
}

void raceReplayRecord::save(imageWriter& out) const {
    out.putZeros(12);  // meeting, race and recorder references
    putInts(out, preRaceInjury, runnerSlots);
    putInts(out, &runnerCommentIds[0][0], runnerSlots * replayCommentSlots);
    putInts(out, &stepPlan[0][0], runnerSlots * replayStepSlots);
    out.putBytes(&stepEffort[0][0], runnerSlots * replayStepSlots);
    out.putBytes(lineBonus, runnerSlots);
    out.putBytes(lineBonusB, runnerSlots);
    // Filler bytes here and below pair with the skips in load; dropping one would shift the fields
    // after it.
    out.putZeros(2);
    putInts(out, finishTotals, runnerSlots);
    putInts(out, runnerReserve, runnerSlots);
    out.putI32(winnerTimeMs);
    putInts(out, runnerResultCode, runnerSlots);
    putInts(out, slowStartFlag, runnerSlots);
    out.putBytes(reserveSpentFlag, runnerSlots);
    out.putZeros(1);
    putInts(out, manualRunnerFlags, runnerSlots);
    out.putBytes(&sectionalPosition[0][0], runnerSlots * sectionalPoints);
    out.putZeros(1);
    putInts(out, &sectionalBehind[0][0], runnerSlots * sectionalPoints);
    putInts(out, &sectionalTime[0][0], runnerSlots * sectionalPoints);
    out.putBytes(earlySpeedByte, runnerSlots);
    out.putZeros(1);
    out.putI32(runnerCount);
    out.putI32(furlongs);
    if (pRecorder) {
        pRecorder->save(out);
    } else {
        // load expects a recorder section, so a record without a recorder writes one with empty
        // lists.
        raceRecorder().save(out);
    }
}

bool raceReplayRecord::load(imageReader& in) {
    if (in.remaining() < storedSize) return false;
    auto scratch = std::make_unique<raceReplayData>();
    raceReplayData& r = *scratch;
    in.skip(12);
    getInts(in, r.preRaceInjury, runnerSlots);
    getInts(in, &r.runnerCommentIds[0][0], runnerSlots * replayCommentSlots);
    getInts(in, &r.stepPlan[0][0], runnerSlots * replayStepSlots);
    in.getBytes(&r.stepEffort[0][0], runnerSlots * replayStepSlots);
    in.getBytes(r.lineBonus, runnerSlots);
    in.getBytes(r.lineBonusB, runnerSlots);
    in.skip(2);
    getInts(in, r.finishTotals, runnerSlots);
    getInts(in, r.runnerReserve, runnerSlots);
    in.getI32(r.winnerTimeMs);
    getInts(in, r.runnerResultCode, runnerSlots);
    getInts(in, r.slowStartFlag, runnerSlots);
    in.getBytes(r.reserveSpentFlag, runnerSlots);
    in.skip(1);
    getInts(in, r.manualRunnerFlags, runnerSlots);
    in.getBytes(&r.sectionalPosition[0][0], runnerSlots * sectionalPoints);
    in.skip(1);
    getInts(in, &r.sectionalBehind[0][0], runnerSlots * sectionalPoints);
    getInts(in, &r.sectionalTime[0][0], runnerSlots * sectionalPoints);
    in.getBytes(r.earlySpeedByte, runnerSlots);
    in.skip(1);
    in.getI32(r.runnerCount);
    in.getI32(r.furlongs);
    // A short read leaves fields unfilled, so failure is tested before the values are judged.
    if (in.failed() || !valuesInRange(r)) return false;

    auto recorder = std::make_unique<raceRecorder>();
    // This is the last step that can refuse the image. Until it succeeds the record keeps its old
    // contents, though the reader has moved on.
    if (!recorder->load(in)) return false;

    dropRecorder();
    static_cast<raceReplayData&>(*this) = r;
    pRecorder = std::move(recorder);
    return true;
}

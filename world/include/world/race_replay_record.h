#pragma once
// Everything the race simulation decides about one race: step plans and
// effort levels, reserves, finish totals, result codes, sectionals, the
// winner's time, injuries and comment phrases, with the race's own recorder.
// The simulation, the race runtime, the comment generator and result
// processing read and write the members directly.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/race_details.h"
#include "world/race_recorder.h"

class imageReader;
class imageWriter;
struct meeting;

inline constexpr int replayStepSlots = 156;  // 144 race steps and the run-out
inline constexpr int replayCommentSlots = 20;
inline constexpr int sectionalPoints = 5;

// The stored part of the record: plain values, copied as one.
struct raceReplayData {
    meeting* pMeeting = nullptr;          // the meeting of the race being run; not stored
    raceDetails* pRaceDetails = nullptr;  // the race being run; not stored
    std::int32_t preRaceInjury[runnerSlots] = {};
    std::int32_t runnerCommentIds[runnerSlots][replayCommentSlots] = {};
    std::int32_t stepPlan[runnerSlots][replayStepSlots] = {};
    std::uint8_t stepEffort[runnerSlots][replayStepSlots] = {};
    std::int8_t lineBonus[runnerSlots] = {};
    std::uint8_t lineBonusB[runnerSlots] = {};
    std::int32_t finishTotals[runnerSlots] = {};
    std::int32_t runnerReserve[runnerSlots] = {};
    std::int32_t winnerTimeMs = 0;
    std::int32_t runnerResultCode[runnerSlots] = {};
    std::int32_t slowStartFlag[runnerSlots] = {};
    std::uint8_t reserveSpentFlag[runnerSlots] = {};
    std::int32_t manualRunnerFlags[runnerSlots] = {};
    std::uint8_t sectionalPosition[runnerSlots][sectionalPoints] = {};
    std::int32_t sectionalBehind[runnerSlots][sectionalPoints] = {};
    std::int32_t sectionalTime[runnerSlots][sectionalPoints] = {};
    std::uint8_t earlySpeedByte[runnerSlots] = {};
    std::int32_t runnerCount = 0;  // 0..30
    std::int32_t furlongs = 0;     // 0..36
};

class raceReplayRecord : public raceReplayData {
  public:
    static constexpr std::size_t storedSize = 28952;
    static constexpr int maxFurlongs = 36;

    raceReplayRecord() = default;
    ~raceReplayRecord() = default;
    raceReplayRecord(const raceReplayRecord&) = delete;
    raceReplayRecord& operator=(const raceReplayRecord&) = delete;

    void dropRecorder() { pRecorder.reset(); }
    // Everything zero but the field size and distance; no recorder.
    void reset(int runners, int raceFurlongs);
    // Step entries a reader copies for each runner: the race's steps and 11.
    int stepCount() const { return furlongs * 4 + 11; }
    // An independent copy: no meeting or race, its own copy of the recorder.
    void copyFrom(const raceReplayRecord& source);

    // The 28952-byte image (references as 0), then the recorder block (an
    // empty one when there is no recorder).
    void save(imageWriter& out) const;
    // Reads an image and its recorder block into a new recorder. A short or
    // bad block, or a field out of range, is refused and changes nothing.
    bool load(imageReader& in);

    std::unique_ptr<raceRecorder> pRecorder;  // owned
};

// The race being simulated or watched.
extern raceReplayRecord liveRaceReplay;

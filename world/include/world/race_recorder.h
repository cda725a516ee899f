#pragma once
// The traffic decisions of a watched race, kept per runner and stamped with
// the race section and the time into it, so that the race can be shown again
// exactly: a replay takes each decision from here instead of drawing it.

#include <cstdint>
#include <cstdio>
#include <vector>

class imageReader;
class imageWriter;

// One recorded decision; stored as 24 bytes.
struct raceEvent {
    static constexpr std::size_t storedSize = 24;

    std::uint8_t sect = 0;       // race section of the event
    std::int8_t move = 0;        // 1, 2 lane change out, in; 3 tracking; 4, 6 section close;
                                 // 5 hold-up; 9 fall; 10 stop
    std::uint32_t timeOffs = 0;  // ms from the start of its section
    std::uint8_t laneOffs = 0;
    std::uint8_t extra = 0;
    std::int32_t lane = 0;
    std::int32_t y = 0;
    std::int32_t iVar3 = 0;
};

class raceRecorder {
  public:
    static constexpr int runners = 30;
    // Two header bytes and thirty event counts.
    static constexpr std::size_t emptyBlockSize = 2 + 4 * runners;

    raceRecorder() = default;
    raceRecorder(const raceRecorder&) = delete;
    raceRecorder& operator=(const raceRecorder&) = delete;

    // Drops every event and rewinds every runner; the counters stay.
    void clear();
    // Starts a new recording under the given going and weather.
    void reset(std::uint8_t going, std::uint8_t weather);
    // Rewinds for a replay and hands out the recorded weather.
    void beginReplay(std::uint8_t& weather);
    // Event times count from the start of each section.
    void setStartTime(std::uint32_t clock);

    // Events of runner 1..30; 0 gives the total of all runners.
    int count(int runner) const;
    // The runner's n-th event from 1, or null.
    const raceEvent* getEvent(int runner, int n) const;

    void addEvent(int runner, std::uint32_t clock, std::uint8_t sect, std::int8_t move,
                  std::int32_t lane, std::uint8_t laneOffs, std::int32_t y);
    // Adds an event that applies when its section opens: after that
    // section's kind-6 events and before every other event of it and later.
    void insertEvent(int runner, std::uint8_t sect, std::int8_t move, std::int32_t lane,
                     std::int32_t y, std::uint8_t laneOffs, std::uint8_t extra, std::int32_t iVar3);
    // Hands out the runner's next event when it is due: clock 0 is the
    // opening call of a section and gets only events with offset 0.
    bool nextEvent(int runner, std::uint32_t clock, std::uint8_t sect, std::int8_t& move,
                   std::int32_t& lane, std::uint8_t& laneOffs, std::uint8_t& extra, std::int32_t& y,
                   std::int32_t& iVar3);

    // Becomes a copy of source's header and events, start time 0; a null
    // source only clears.
    void copyFrom(const raceRecorder* source);

    void save(imageWriter& out) const;
    // Refuses, changing nothing, a block that ends early, holds counts that
    // run past its end or a field out of range.
    bool load(imageReader& in);

    std::uint8_t recordedGoing = 0;
    std::uint8_t recordedWeather = 0;
    std::uint32_t startTime = 0;
    std::FILE* traceStream = nullptr;  // not owned; replayed events are traced to it
    int eventsRead = 0;
    int eventsRecorded = 0;
    std::uint32_t largestOffset = 0;

  private:
    std::vector<raceEvent>* listOf(int runner);
    const std::vector<raceEvent>* listOf(int runner) const;

    int readCursor[runners] = {};
    std::vector<raceEvent> runnerEvents[runners];
};

// Records the race being watched, or feeds the race being replayed.
extern raceRecorder liveRaceRecorder;

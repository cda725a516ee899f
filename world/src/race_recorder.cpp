/*
 * Keeps a list of events for each runner in a race and plays them back in step with the race
 * clock. When recording, reset comes first, then setStartTime, then addEvent, which stores times
 * as offsets from the start. For a replay, beginReplay rewinds the read cursors and nextEvent
 * hands out a runner's events one by one as they fall due, in list order. save and load carry the
 * lists to and from a binary image.
 */
#include "world/race_recorder.h"

#include "util/text_format.h"
#include "util/binary_image.h"

raceRecorder liveRaceRecorder;

// Runner numbers start at 1, so 0 and numbers above runners give null, which the callers here test
// for.
std::vector<raceEvent>* raceRecorder::listOf(int runner) {
    if (runner < 1 || runner > runners) return nullptr;
    return &runnerEvents[runner - 1];
}

const std::vector<raceEvent>* raceRecorder::listOf(int runner) const {
    return const_cast<raceRecorder*>(this)->listOf(runner);
}

// Leaves the going, weather, start time and counters alone: reset renews the first two and the
// counters, setStartTime the clock values.
void raceRecorder::clear() {
    for (auto& list : runnerEvents) list.clear();
    for (int& cursor : readCursor) cursor = 0;
}

void raceRecorder::reset(std::uint8_t going, std::uint8_t weather) {
    clear();
    recordedGoing = going;
    recordedWeather = weather;
    eventsRecorded = 0;
    eventsRead = 0;
}

void raceRecorder::beginReplay(std::uint8_t& weather) {
    for (int& cursor : readCursor) cursor = 0;
    eventsRead = 0;
    weather = recordedWeather;
}

// Must run before the first addEvent, and before a replay on a different clock, because addEvent
// and nextEvent both subtract startTime.
void raceRecorder::setStartTime(std::uint32_t clock) {
    startTime = clock;
    largestOffset = 0;
}

int raceRecorder::count(int runner) const {
    if (runner == 0) {
        int total = 0;
        for (const auto& list : runnerEvents) total += static_cast<int>(list.size());
        return total;
    }
    const auto* list = listOf(runner);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

// n counts from 1. The pointer leads into the runner's vector, so adding or inserting an event for
// that runner can leave it dangling.
const raceEvent* raceRecorder::getEvent(int runner, int n) const {
    const auto* list = listOf(runner);
    if (list == nullptr || n < 1 || n > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(n - 1)];
}

void raceRecorder::addEvent(int runner, std::uint32_t clock, std::uint8_t sect, std::int8_t move,
                            std::int32_t lane, std::uint8_t laneOffs, std::int32_t y) {
    auto* list = listOf(runner);
    if (list == nullptr) return;
    raceEvent e;
    e.sect = sect;
    e.move = move;
    // With a start of 5000, a clock of 5200 is stored as 200. The subtraction is unsigned, so
    // clock must not lie before startTime.
    e.timeOffs = clock - startTime;
    e.lane = lane;
    e.laneOffs = laneOffs;
    e.y = y;
    list->push_back(e);
    if (e.timeOffs > largestOffset) largestOffset = e.timeOffs;
    ++eventsRecorded;
}

void raceRecorder::insertEvent(int runner, std::uint8_t sect, std::int8_t move, std::int32_t lane,
                               std::int32_t y, std::uint8_t laneOffs, std::uint8_t extra,
                               std::int32_t iVar3) {
    auto* list = listOf(runner);
    if (list == nullptr) return;
    raceEvent e;
    e.sect = sect;
    e.move = move;
    e.lane = lane;
    e.y = y;
    e.laneOffs = laneOffs;
    e.extra = extra;
    e.iVar3 = iVar3;
    std::size_t at = 0;
    // Looks from the back for the last event of an earlier section, or a move 6 of the same
    // section, and inserts right after it. With sections 1, 2 (move 6), 2 (move 3), 3, a new event
    // for section 2 lands at index 2, between the two. If nothing matches it goes to the front.
    for (std::size_t k = list->size(); k > 0; --k) {
        const raceEvent& before = (*list)[k - 1];
        if (before.sect < sect || (before.sect == sect && before.move == 6)) {
            at = k;
            break;
        }
    }
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), e);
    ++eventsRecorded;
}

bool raceRecorder::nextEvent(int runner, std::uint32_t clock, std::uint8_t sect, std::int8_t& move,
                             std::int32_t& lane, std::uint8_t& laneOffs, std::uint8_t& extra,
                             std::int32_t& y, std::int32_t& iVar3) {
    move = 0;
    // A clock of 0 marks an untimed call, which can deliver just the events stored at offset 0.
    const std::uint32_t d = clock != 0 ? clock - startTime : 0;
    if (d > largestOffset) largestOffset = d;
    auto* list = listOf(runner);
    if (list == nullptr) return false;
    int& cursor = readCursor[runner - 1];
    if (cursor >= static_cast<int>(list->size())) return false;
    const raceEvent& e = (*list)[static_cast<std::size_t>(cursor)];
    // Looks at the event under the cursor alone, so one that waits for another section holds back
    // those behind it. When nothing is due, move is 0 and the other outputs keep their old values.
    const bool due =
        e.sect == sect && ((clock != 0 && d >= e.timeOffs) || (clock == 0 && e.timeOffs == 0));
    if (!due) return false;
    move = e.move;
    lane = e.lane;
    laneOffs = e.laneOffs;
    extra = e.extra;
    y = e.y;
    iVar3 = e.iVar3;
    ++eventsRead;
    ++cursor;
    if (traceStream != nullptr) {
        char line[200];
        formatText200(line,
                      "sect: %i   rnr: %i   timeOffs/called: %i/%i    move: %i  lane: %i  "
                      "laneOffs: %i  y: %i, iVar3: %i",
                      e.sect, runner, static_cast<int>(e.timeOffs), static_cast<int>(d), e.move,
                      e.lane, e.laneOffs, e.y, e.iVar3);
        std::fputs(line, traceStream);
        std::fputs("\r\n", traceStream);
    }
    return true;
}

// Offsets are relative, so they copy unchanged while startTime goes back to 0. A null source
// leaves the lists empty.
void raceRecorder::copyFrom(const raceRecorder* source) {
    clear();
    if (source == nullptr) return;
    recordedGoing = source->recordedGoing;
    recordedWeather = source->recordedWeather;
    startTime = 0;
    for (int r = 0; r < runners; ++r) runnerEvents[r] = source->runnerEvents[r];
}

void raceRecorder::save(imageWriter& out) const {
    out.putU8(recordedGoing);
    out.putU8(recordedWeather);
    for (const auto& list : runnerEvents) {
        out.putI32(static_cast<std::int32_t>(list.size()));
        // An event takes 24 bytes, filler included. load reads the same fields in the same order,
        // and raceEvent::storedSize has to agree with this layout.
        for (const raceEvent& e : list) {
            out.putU8(e.sect);
            out.putI8(e.move);
            out.putZeros(2);
            out.putU32(e.timeOffs);
            out.putU8(e.laneOffs);
            out.putU8(e.extra);
            out.putZeros(2);
            out.putI32(e.lane);
            out.putI32(e.y);
            out.putI32(e.iVar3);
        }
    }
}

bool raceRecorder::load(imageReader& in) {
    std::uint8_t going = 0;
    std::uint8_t weather = 0;
    if (!in.getU8(going) || !in.getU8(weather) || going > 10) return false;
    // Everything is read into local lists first, so a failed load leaves the recorder as it was.
    std::vector<raceEvent> lists[runners];
    for (auto& list : lists) {
        std::int32_t n = 0;
        // The count is held against the bytes left before resize, so a damaged count cannot ask
        // for a huge allocation. With 240 bytes left and 24-byte events, 11 is refused.
        if (!in.getI32(n) || n < 0 ||
            static_cast<std::size_t>(n) > in.remaining() / raceEvent::storedSize) {
            return false;
        }
        list.resize(static_cast<std::size_t>(n));
        for (raceEvent& e : list) {
            in.getU8(e.sect);
            in.getI8(e.move);
            in.skip(2);
            in.getU32(e.timeOffs);
            in.getU8(e.laneOffs);
            in.getU8(e.extra);
            in.skip(2);
            in.getI32(e.lane);
            in.getI32(e.y);
            in.getI32(e.iVar3);
            if (e.move < 0 || e.move > 10) return false;
        }
    }
    // The event reads above ignore their results, so a short read is caught here, before the old
    // lists are cleared.
    if (in.failed()) return false;
    clear();
    recordedGoing = going;
    recordedWeather = weather;
    for (int r = 0; r < runners; ++r) runnerEvents[r] = std::move(lists[r]);
    return true;
}

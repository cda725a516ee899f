#pragma once
// The stewards' and officials' events of the race just run: reports on
// runners, the inquiry into the winner, interference and trainers' penalties.
// Emptied before every race, appended to while its result is processed.

#include <cstdint>
#include <memory>
#include <vector>

struct dayEvent {
    std::int32_t subject = 0;     // horse reference; for kind 6 the runner's trainer
    std::int32_t kind = 0;        // 1..6
    std::int32_t value1 = 0;
    std::int32_t tag = 0;         // stored by the appending call, read by nobody
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t otherHorse = 0;  // kind 5
    std::int32_t detail = 0;      // kind 5: quarter furlongs from the finish
    std::int32_t flag = 0;        // kind 5: runner disqualified, 0 none
};

namespace gc {
class horse;
}

class dayEventList {
public:
    void add(int subject, int tag, int kind, int value1, int value2, int value3);
    void addTrainerEvent(const gc::horse* runner, int kind, int value1, int value2);
    void addPairEvent(int subject, int kind, int otherHorse, int detail, int flag);

    // Copies record n (1-based); false and nothing written when n is out of range.
    bool item(int n, int& subject, int& kind, int& value1, int& value2, int& value3, int& flag,
              int& otherHorse, int& detail) const;

    void clear() { events.clear(); }
    int count() const { return static_cast<int>(events.size()); }

private:
    std::vector<std::unique_ptr<dayEvent>> events;
};

extern dayEventList theDayEventList;

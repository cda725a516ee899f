#pragma once
// The lasting record of one run race: the race as it was at the off, each
// runner's rating, age, connections, finishing order, beaten totals,
// sectional positions and times, and its comment phrases. Its stored image is
// 4864 bytes; a saved card also carries its race copy and the ids behind it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/race_details.h"
#include "world/race_replay_record.h"

class course;
class imageReader;
class imageWriter;

struct formCard {
    static constexpr std::size_t storedSize = 4864;

    formCard() = default;
    formCard(const formCard&) = delete;
    formCard& operator=(const formCard&) = delete;

    // An independent copy with its own race copy.
    std::unique_ptr<formCard> clone() const;

    course* pCourse = nullptr;  // the layout the race was run on; not owned
    std::unique_ptr<raceDetails> pRaceDetails;  // owned copy of the race record
    std::int32_t going = 0;
    std::int32_t runnerCommentIds[runnerSlots][replayCommentSlots] = {};
    std::int32_t finishOrder[runnerSlots] = {};  // [k] the runner that finished k-th
    std::int32_t finishTotals[runnerSlots] = {};
    std::int32_t ratings[runnerSlots] = {};
    std::int32_t winnerTimeMs = 0;
    std::uint8_t raceNumber = 0;
    std::int32_t nameRefs[runnerSlots] = {};
    std::uint8_t ages[runnerSlots] = {};
    std::uint8_t nationalities[runnerSlots] = {};
    std::uint8_t sexes[runnerSlots] = {};
    std::int32_t trainerIds[runnerSlots] = {};
    std::int32_t jockeyIds[runnerSlots] = {};
    std::uint8_t serials[runnerSlots] = {};
    std::uint8_t colourings[runnerSlots] = {};
    std::uint8_t didNotFinish[runnerSlots] = {};
    std::uint8_t equipment[runnerSlots] = {};
    std::uint8_t hasDetailFile = 0;
    std::uint8_t sectionalPosition[runnerSlots][sectionalPoints] = {};
    std::int32_t sectionalBehind[runnerSlots][sectionalPoints] = {};
    std::int32_t sectionalTime[runnerSlots][sectionalPoints] = {};
    std::uint8_t schedule = 0;

    int runnerCount() const { return pRaceDetails ? pRaceDetails->runners : 0; }
    // 0 flat, nonzero a jumps course or hurdles layout; 0 without a course.
    int courseKind() const;
    // Position 1..N of runner r in the finishing order, 0 when absent.
    int positionOf(int runner) const;
    // A disqualified winner: it goes to last place, every other runner moves
    // up one. Nothing for fewer than 2 runners.
    void moveWinnerLast();

    // The 4864-byte image alone (references written as 0).
    void saveImage(imageWriter& out) const;
    bool loadImage(imageReader& in);

    // The stored card: image, race copy, horse and jockey ids, course id and
    // layout byte. otherSchedule 0 is the form book's form, 1 a horse's list.
    void save(imageWriter& out, int otherSchedule) const;
    // Reads a stored card; a short or bad one is refused and changes nothing.
    bool load(imageReader& in, int otherSchedule);

    // Fills the card from the finished race in the replay record and its race.
    // dnf[i] is 1 for a runner that met a race incident. going and number are
    // the caller's (the form book and a list fill them differently).
    void fillFromRace(const raceReplayRecord& record, const raceDetails& race, course* layout,
                      int raceGoing, int number, const std::uint8_t* dnf);
};

// Runners 1..n ordered by finish total, highest first (ties keep runner
// order), then every runner flagged in dnf behind every one that is not.
void rankRunners(const std::int32_t* finishTotals, const std::uint8_t* dnf, int n,
                 std::int32_t* order);

// The course table a card's course is found in: the current region's when the
// schedule is the game's and otherSchedule is 0, else that schedule's own.
int formCardCourseRow(int cardSchedule, int otherSchedule);

/*
 * These tests cover one race's stored image and runner removal, the off times, and how a day
 * gathers races into meetings, chooses the going, draws stalls and sorts runners. Runner arrays
 * are indexed from 1. Going and stall results come from the shared random generator, so tests that
 * expect drawn values set its state just before the call. The course fixture plugs its own courses
 * into theWorld and clears them afterwards, along with the global going table. Errors that end the
 * program are provoked in a child process, so the test run itself survives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "util/random.h"
#include "util/binary_image.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_details.h"

namespace {

using testing_support::runInChild;
using testing_support::scratchFolder;

// Assembles the value low byte first without a bounds check, so at + 3 has to lie inside the
// vector.
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// The generator state after n draws from the given one.
std::uint32_t stateAfter(std::uint32_t state, int n) {
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. With n = 0 the state
    // comes back unchanged.
    for (int i = 0; i < n; ++i) state = state * 214013u + 2531011u;
    return state;
}

// The body has to end its process with fatalExitCode and print the message somewhere in its
// output; a body that returns normally fails the check.
void expectFatal(const std::function<void()>& body, const std::string& message) {
    scratchFolder folder;
    auto result = runInChild(folder.path(), body);
    EXPECT_EQ(result.exitCode, fatalExitCode);
    EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
}

// Three runners whose arrays mostly hold different values, so that a swapped array or a shifted
// index shows. Runner 2, for example, has stall 2, weight 122, price 12 and previous price 22. The
// negative drift also exercises the sign of a one-byte field.
raceDetails sampleRace() {
    raceDetails r;
    r.runners = 3;
    r.raceType = 12;
    r.showcaseNumber = 7;
    for (int i = 1; i <= 3; ++i) {
        r.draw[i] = static_cast<std::uint8_t>(4 - i);
        r.weight[i] = static_cast<std::uint8_t>(120 + i);
        r.shortfall[i] = static_cast<std::uint8_t>(i);
        r.tactic[i] = static_cast<std::uint8_t>(2 + i);
        r.price[i] = static_cast<std::uint8_t>(10 + i);
        r.previousPrice[i] = static_cast<std::uint8_t>(20 + i);
        r.priceMovement[i] = static_cast<std::uint8_t>(i);
        r.priceDrift[i] = static_cast<std::int8_t>(-i);
        r.raceDayTemperament[i] = static_cast<std::uint8_t>(i);
    }
    r.favourite[2] = 1;
    r.jointFavourites = 1;
    r.ageFlags[1] = 1;
    r.ageFlags[2] = 1;
    r.sexFlags[0] = 1;
    r.sexFlags[4] = 1;
    r.year = 2;
    r.day = 155;
    r.drawBiasReach = 8;
    r.drawBiasStrength = 4;
    r.drawBiasSide = 2;
    r.prize = 250000;
    r.distance = 12;
    r.bookPercentage = 118;
    r.featureFlag = 1;
    r.layout = 1;
    return r;
}

TEST(RaceDetails, StoredImageLayout) {
    raceDetails r = sampleRace();
    r.pHorseRef[1] = reinterpret_cast<gc::horse*>(&r);  // never stored
    imageWriter out;
    r.save(out);
    const auto& b = out.data();
    // Each per-runner array takes 31 bytes, slot 0 included, so the stalls at 12 are followed by
    // weights at 43 and shortfalls at 74. Zero bytes pad the gaps, such as 145 to 147, so that the
    // next integer starts at a multiple of four.
    ASSERT_EQ(b.size(), 620u);
    EXPECT_EQ(i32At(b, 0), 3);
    EXPECT_EQ(i32At(b, 4), 12);
    EXPECT_EQ(i32At(b, 8), 7);
    EXPECT_EQ(b[12 + 1], 3);
    EXPECT_EQ(b[43 + 2], 122);
    EXPECT_EQ(b[74 + 3], 3);
    EXPECT_EQ(b[105 + 1], 3);
    EXPECT_EQ(b[136 + 1], 1);
    EXPECT_EQ(b[136 + 0], 0);
    EXPECT_EQ(b[140 + 4], 1);
    EXPECT_EQ(b[145] | b[146] | b[147], 0);
    EXPECT_EQ(i32At(b, 148), 2);
    EXPECT_EQ(i32At(b, 152), 155);
    EXPECT_EQ(i32At(b, 156), 8);
    EXPECT_EQ(i32At(b, 160), 4);
    EXPECT_EQ(i32At(b, 164), 2);
    EXPECT_EQ(i32At(b, 168), 250000);
    EXPECT_EQ(i32At(b, 172), 12);
    EXPECT_EQ(b[176 + 3], 13);
    EXPECT_EQ(b[207 + 1], 21);
    EXPECT_EQ(b[238] | b[239], 0);
    EXPECT_EQ(i32At(b, 240), 118);
    EXPECT_EQ(b[244 + 2], 1);
    EXPECT_EQ(b[275], 1);
    // This range stays zero although a horse pointer was set above, so no address from this
    // process reaches the image.
    for (std::size_t i = 276; i < 524; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[524], 1);
    EXPECT_EQ(b[525 + 2], 2);
    // The drift of runner 3 is -3, which is 0xfd as a single byte.
    EXPECT_EQ(b[556 + 3], 0xfd);
    EXPECT_EQ(b[587 + 1], 1);
    EXPECT_EQ(b[618], 1);
    EXPECT_EQ(b[619], 0);

    raceDetails back;
    imageReader in(b);
    ASSERT_TRUE(back.load(in));
    EXPECT_EQ(in.offset(), 620u);
    // Saving the loaded race again and comparing whole images also covers the fields not checked
    // one by one.
    imageWriter again;
    back.save(again);
    EXPECT_EQ(again.data(), b);
    EXPECT_EQ(back.pHorseRef[1], nullptr);
    EXPECT_EQ(back.priceDrift[3], -3);
}

TEST(RaceDetails, BadImagesAreRefused) {
    imageWriter out;
    sampleRace().save(out);
    const std::vector<std::uint8_t> valid = out.data();
    // A damaged field is given by its offset, its width of one or four bytes, and the value to
    // write there.
    struct fault {
        const char* what;
        std::size_t at;
        int width;
        std::int32_t value;
    };
    // Several rows sit just past a limit, such as 31 runners. The stall row changes runner 5 and
    // the temperament row runner 4 although the race has only three, so slots beyond the field are
    // validated too.
    const fault faults[] = {
        {"31 runners", 0, 4, 31},       {"negative runners", 0, 4, -1},
        {"race type 20", 4, 4, 20},     {"distance 37", 172, 4, 37},
        {"distance 4", 172, 4, 4},      {"day 366", 152, 4, 366},
        {"bias side 3", 164, 4, 3},     {"bias strength 10", 160, 4, 10},
        {"stall 31", 12 + 5, 1, 31},    {"price 61", 176 + 1, 1, 61},
        {"favourite 2", 244 + 1, 1, 2}, {"temperament 6", 587 + 4, 1, 6},
        {"layout 2", 618, 1, 2},        {"negative prize", 168, 4, -5},
    };
    for (const fault& f : faults) {
        std::vector<std::uint8_t> b = valid;
        // Only the field's own width is written, so a one-byte fault leaves its neighbours valid
        // and the refusal is due to that field alone.
        for (int k = 0; k < f.width; ++k)
            b.at(f.at + k) = static_cast<std::uint8_t>(f.value >> (8 * k));
        raceDetails target;
        // The image holds 3 runners and distance 12, so finding 9 and 0 afterwards shows that
        // nothing was stored before the refusal.
        target.runners = 9;
        imageReader in(b);
        EXPECT_FALSE(target.load(in)) << f.what;
        EXPECT_EQ(target.runners, 9) << f.what;
        EXPECT_EQ(target.distance, 0) << f.what;
    }
    raceDetails target;
    imageReader shortImage(valid.data(), valid.size() - 1);
    EXPECT_FALSE(target.load(shortImage));

    // A gallop trial stores day -1; a blank record has type and distance 0.
    std::vector<std::uint8_t> trial = valid;
    // Four 0xff bytes are -1 as a 32-bit integer.
    for (int k = 0; k < 4; ++k) trial[152 + k] = 0xff;
    imageReader trialIn(trial);
    EXPECT_TRUE(target.load(trialIn));
    EXPECT_EQ(target.day, -1);
    imageWriter blank;
    raceDetails().save(blank);
    imageReader blankIn(blank.data());
    EXPECT_TRUE(target.load(blankIn));
}

TEST(RaceDetails, RemovingRunnersClosesTheField) {
    raceDetails r = sampleRace();
    // These made-up addresses are only compared, never dereferenced, and let the test follow each
    // horse from slot to slot.
    gc::horse* const h2 = reinterpret_cast<gc::horse*>(0x20);
    gc::horse* const h3 = reinterpret_cast<gc::horse*>(0x30);
    r.pHorseRef[2] = h2;
    r.pHorseRef[3] = h3;
    EXPECT_FALSE(r.removeRunner(0));
    EXPECT_FALSE(r.removeRunner(4));
    // Runners 2 and 3 move down one slot with all their data, so weight 122 is now at 1 and price
    // 13 at 2. The slot left over at the end has to be cleared, or a stale horse would remain
    // there.
    ASSERT_TRUE(r.removeRunner(1));
    EXPECT_EQ(r.runners, 2);
    EXPECT_EQ(r.pHorseRef[1], h2);
    EXPECT_EQ(r.pHorseRef[2], h3);
    EXPECT_EQ(r.pHorseRef[3], nullptr);
    EXPECT_EQ(r.weight[1], 122);
    EXPECT_EQ(r.price[2], 13);
    EXPECT_EQ(r.priceDrift[1], -2);
    EXPECT_TRUE(r.stallsDrawnAfterWithdrawal());

    // Removing the only runner has no neighbour to shift down, so the slot has to be emptied
    // directly. A second removal is refused because slot 1 now lies beyond the count of 0.
    raceDetails single;
    single.runners = 1;
    single.pHorseRef[1] = h2;
    single.pJockeyRef[1] = reinterpret_cast<gc::jockey*>(0x40);
    ASSERT_TRUE(single.removeRunner(1));
    EXPECT_EQ(single.runners, 0);
    EXPECT_EQ(single.pHorseRef[1], nullptr);
    EXPECT_EQ(single.pJockeyRef[1], nullptr);
    EXPECT_FALSE(single.stallsDrawnAfterWithdrawal());
    EXPECT_FALSE(single.removeRunner(1));
}

// The two trailing spaces belong to the returned text and are compared as well. With first
// argument 2, race 1 is off at 1:30 and race 6 at 4:00, five half-hour steps later.
TEST(RaceTimes, OffTimesAndBadReferences) {
    EXPECT_STREQ(getRaceTime(2, 6), "4:00  ");
    EXPECT_STREQ(getRaceTime(3, 1), "1:15  ");
    EXPECT_STREQ(getRaceTime(1, 4), "2:45  ");
    EXPECT_STREQ(getRaceTime(2, 1), "1:30  ");
    expectFatal([] { getRaceTime(0, 1); }, "getRaceTime:BAD ref(s)");
    expectFatal([] { getRaceTime(1, 7); }, "getRaceTime:BAD ref(s)");
    expectFatal([] { getRaceTime(1, 0); }, "getRaceTime:BAD ref(s)");
}

class ProgrammeDayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        theWorld.schedule = 1;
        turf.setId(5);
        turf.setSurface(1);
        turf.setKind(0);
        // The turf course gets a second layout with the other surface, which lets the layout tests
        // see a race move between the two.
        course* linked = turf.addLinkedLayout("Sand");
        linked->setSurface(2);
        sand.setSurface(2);
        sand.setId(6);
        // The world table holds plain pointers to fixture members, so TearDown has to null them
        // before the fixture is destroyed.
        theWorld.courses[0][5] = &turf;
        theWorld.courses[0][6] = &sand;
    }
    void TearDown() override {
        theWorld.courses[0][5] = nullptr;
        theWorld.courses[0][6] = nullptr;
        theWorld.schedule = 0;
        // The going table is global and filled by individual tests; without this reset one test's
        // goings would carry over into the next.
        theMeetingGoingTable = {};
    }

    // The template has no runners or going; tests set what they need before adding it.
    raceTemplate templateAt(int courseId) {
        raceTemplate t;
        t.courseId = courseId;
        t.raceType = 3;
        t.distance = 8;
        t.prize = 5000;
        return t;
    }

    course turf;
    course sand;
};

TEST_F(ProgrammeDayTest, AddRaceBuildsMeetingsAndRaces) {
    day d;
    // With 0 passed as going, the first meeting takes its main going 4 and linked going 9 from
    // this entry.
    theMeetingGoingTable[1] = {4, 9, 0};
    raceTemplate t = templateAt(5);
    t.runners = 2;
    t.horses[1] = reinterpret_cast<gc::horse*>(0x10);
    t.horses[2] = reinterpret_cast<gc::horse*>(0x20);
    t.ageFlags[0] = 1;
    t.sexFlags[3] = 1;
    raceDetails* r = d.addRace(t, 1, 121, 0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(d.meetingCount, 1);
    const meeting& m = *d.meetings[1];
    EXPECT_EQ(m.courseId, 5);
    EXPECT_EQ(m.mainGoing, 4);
    EXPECT_EQ(m.linkedGoing, 9);
    EXPECT_EQ(m.nextRace, 1);
    EXPECT_EQ(m.raceCount, 1);
    EXPECT_EQ(m.lastRaceAdded, 1);
    // addRace also writes the going it settled on back into the caller's template.
    EXPECT_EQ(t.going, 4);
    // The day passed in counts from 1 and the stored one from 0, so 121 becomes 120.
    EXPECT_EQ(r->day, 120);
    EXPECT_EQ(r->year, 1);
    EXPECT_EQ(r->runners, 2);
    EXPECT_EQ(r->pHorseRef[2], t.horses[2]);
    EXPECT_EQ(r->raceDayTemperament[1], 5);
    EXPECT_EQ(r->ageFlags[0], 1);
    EXPECT_EQ(r->sexFlags[3], 1);
    EXPECT_EQ(r->layout, 0);
    // The returned pointer is the stored race itself, so changes made through it affect the day.
    // Meeting or race numbers that do not exist give null.
    EXPECT_EQ(d.getRace(1, 1), r);
    EXPECT_EQ(d.getRace(1, 2), nullptr);
    EXPECT_EQ(d.getRace(0, 1), nullptr);
    EXPECT_EQ(d.getRace(2, 1), nullptr);

    // A second race at the same course joins the meeting; a given going
    // applies only to a new meeting.
    raceTemplate t2 = templateAt(5);
    d.addRace(t2, 1, 121, 7);
    EXPECT_EQ(d.meetingCount, 1);
    EXPECT_EQ(d.meetings[1]->raceCount, 2);
    EXPECT_EQ(d.meetings[1]->lastRaceAdded, 2);
    EXPECT_EQ(d.meetings[1]->mainGoing, 4);

    raceTemplate t3 = templateAt(6);
    // A nonzero going overrides the table and is used for both layouts of the new meeting.
    d.addRace(t3, 1, 121, 8);
    EXPECT_EQ(d.meetingCount, 2);
    EXPECT_EQ(d.meetings[2]->mainGoing, 8);
    EXPECT_EQ(d.meetings[2]->linkedGoing, 8);
    d.setGoingReading(2, 6);
    EXPECT_EQ(d.meetings[2]->goingReading, 6);
    d.setGoingReading(3, 6);  // no such meeting: nothing happens

    d.clear();
    EXPECT_EQ(d.meetingCount, 0);
    EXPECT_EQ(d.getRace(1, 1), nullptr);
}

TEST_F(ProgrammeDayTest, AllWeatherGoingOnTurfMovesToTheLinkedLayout) {
    day d;
    // Going 9 is an all-weather value, which the turf layout cannot have, so the race goes to
    // layout 1 even though the template asked for the main one.
    theMeetingGoingTable[1] = {9, 9, 0};
    raceTemplate t = templateAt(5);
    raceDetails* r = d.addRace(t, 1, 10, 0);
    EXPECT_EQ(r->layout, 1);
    // Turf going on the turf layout stays on it; a linked template on turf
    // going comes back to the main layout.
    raceTemplate turfRace = templateAt(7);
    day other;
    theMeetingGoingTable[1] = {4, 4, 0};
    turfRace.courseId = 5;
    turfRace.layout = 1;
    EXPECT_EQ(other.addRace(turfRace, 1, 10, 0)->layout, 0);
}

TEST_F(ProgrammeDayTest, TooManyMeetingsOrRacesEndTheProgram) {
    // Seven races at one course overfill a single meeting. Passing going 4 keeps the going table
    // out of it.
    expectFatal(
        [this] {
            day d;
            for (int i = 0; i < 7; ++i) {
                raceTemplate t = templateAt(5);
                d.addRace(t, 1, 10, 4);
            }
        },
        "day::addRace  To many races");
    // Four different course ids ask for four separate meetings, more than a day takes. The
    // expected messages have to match the program's text exactly, double spaces included.
    expectFatal(
        [this] {
            day d;
            for (int c = 1; c <= 4; ++c) {
                raceTemplate t = templateAt(c);
                d.addRace(t, 1, 10, 4);
            }
        },
        "day::addRace  Too many meetings");
}

TEST_F(ProgrammeDayTest, GoingsByHand) {
    // No state is set beforehand because this path does not use the generator.
    EXPECT_EQ(day::meetingGoing(50, 6, 3), 8);  // all-weather course, no draw
    // From state 12345 the draws are 7584, 19164, 25795, 22125, 5828, 23405.
    struct {
        int dayOfYear;
        int previous;
        std::uint32_t state;
        int going;
    } cases[] = {
        {50, 0, 12345, 1},   // early: 7584 % 6 = 0, then 1 + 19164 % 4
        {200, 0, 12345, 3},  // middle: 7584 % 3 = 0, 19164 % 5 = 4, 25795 % 3 = 1, 3 + 22125 % 5
        {300, 0, 12345, 4},  // late: 7584 % 7 = 3, 19164 % 2 = 0, 3 + 25795 % 3
        {200, 5, 12345, 5},  // 7584 % 2 = 0 keeps the day before's going
        // 22125 % 2 = 1 moves it; 5828 % 3 = 2: by 23405 % 3 - 1 = +1
        {200, 3, stateAfter(12345, 3), 4},
        {200, 7, stateAfter(12345, 3), 7},  // and clamped to 7
    };
    for (const auto& c : cases) {
        // The state is reset for each row, since the rows use different numbers of draws.
        setRandomState(c.state);
        EXPECT_EQ(day::meetingGoing(c.dayOfYear, 5, c.previous), c.going) << c.dayOfYear;
    }
    // Each call starts with the same draw of 7584; only the day changes, and with it the divisor.
    setRandomState(12345);
    EXPECT_EQ(day::allWeatherGoing(50), 10);  // 7584 % 4 = 0
    setRandomState(12345);
    EXPECT_EQ(day::allWeatherGoing(150), 9);  // 7584 % 2 = 0
    setRandomState(12345);
    EXPECT_EQ(day::allWeatherGoing(250), 8);  // 7584 % 10 = 4
}

TEST_F(ProgrammeDayTest, ForeignCoursesGetTheirOwnGoing) {
    course abroad;
    abroad.setCountry(3);
    abroad.setSurface(1);
    // The same day and state give going 1 on the home turf course but 4 here, so the country
    // selects the rule.
    theWorld.courses[0][7] = &abroad;
    setRandomState(12345);
    // 7584 % 5 = 4: four times in five 4 + rand(3): 4 + 19164 % 3 = 4.
    EXPECT_EQ(day::meetingGoing(50, 7, 0), 4);
    // The fixture does not clear this slot, so it has to be emptied before the local course goes
    // out of scope. EXPECT, unlike ASSERT, lets the test get this far after a failure.
    theWorld.courses[0][7] = nullptr;
}

TEST(ProgrammeDay, StallDrawByHand) {
    raceDetails r;
    r.runners = 3;
    // 7584 % 3 = 0: stall 1 stays; 19164 % 3 = 0: 2 and 1 swap; 25795 % 3 = 1:
    // 3 and 2 swap.
    setRandomState(12345);
    // Stalls start as 1, 2, 3, become 2, 1, 3 at the second step and 2, 3, 1 at the third. Because
    // stalls are only swapped, each number is still used exactly once.
    day::drawStalls(3, r);
    EXPECT_EQ(r.draw[1], 2);
    EXPECT_EQ(r.draw[2], 3);
    EXPECT_EQ(r.draw[3], 1);
}

TEST(ProgrammeDay, SortingIsHeaviestFirstAndStable) {
    raceDetails r;
    r.runners = 5;
    // Index 0 is a filler, so these lists line up with the runner slots. Runner 2's shortfall of 4
    // brings 130 down to 126, level with runner 3, which creates the tie that tests stability.
    const int weights[] = {0, 120, 130, 126, 130, 125};
    const int shortfalls[] = {0, 0, 4, 0, 0, 0};
    for (int i = 1; i <= 5; ++i) {
        r.weight[i] = static_cast<std::uint8_t>(weights[i]);
        r.shortfall[i] = static_cast<std::uint8_t>(shortfalls[i]);
        // Each horse gets the made-up address 16 times its entry number, so its origin can be read
        // back after sorting.
        r.pHorseRef[i] = reinterpret_cast<gc::horse*>(static_cast<std::uintptr_t>(i * 16));
        r.raceDayTemperament[i] = static_cast<std::uint8_t>(i);
    }
    day::sortRunnersByWeight(r);
    // Carried: 120, 126, 126, 130, 125 -> runner 4, then 2 and 3 in entry order.
    const int order[] = {0, 4, 2, 3, 5, 1};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.pHorseRef[i],
                  reinterpret_cast<gc::horse*>(static_cast<std::uintptr_t>(order[i] * 16)))
            << i;
        // Temperaments are not carried along by the sort, so slot i still holds i whichever horse
        // now stands there.
        EXPECT_EQ(r.raceDayTemperament[i], i) << "temperament stays put";
    }
    EXPECT_EQ(day::runnerIndexOf(r, reinterpret_cast<gc::horse*>(0x30)), 3);
    // Runner slots start at 1, which leaves 0 free to mean that no runner was found.
    EXPECT_EQ(day::runnerIndexOf(r, nullptr), 0);
}

}  // namespace

/*
 * Checks a course's setters, texts, linked layouts, record times and random events. The fixture
 * makes text n read "{n}" unless it words it, so an expected string shows which text numbers were
 * joined and in what order. Tests of random behaviour seed the generator, make the expected draws
 * by hand, seed it again and then call the course. They therefore fix the order and range of the
 * draws as well as the outcome. Constructing a course draws too, so the seed has to be set again
 * after construction where an event is to be predicted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_texts_fixture.h"
#include "util/random.h"
#include "world/course.h"
#include "world/horse.h"

using Course = gameTextsFixture;

namespace {
// The outs of course::getCourseRecord, read in one call.
struct recordRead {
    int year = 0;
    int best = 0;
    int id = 0;
    int serial = 0;
    int average = 0;
    const char* holder = nullptr;
    // The outputs have their initial values before the body runs, so they can be passed by
    // reference here. A null holder means that no record exists for that distance and discipline.
    recordRead(const course& c, int furlongs, int discipline) {
        holder = c.getCourseRecord(furlongs, discipline, year, best, id, serial, average);
    }
};
}  // namespace

TEST_F(Course, StartsEmptyWithARandomMapPosition) {
    setRandomState(99);
    // The constructor must draw x before y. randomInt(n) gives 0 to n - 1, so x runs from 1 to 50
    // and y from 1 to 150.
    const int x = 1 + randomInt(50);
    const int y = 1 + randomInt(150);
    setRandomState(99);
    course c;
    EXPECT_EQ(c.mapX(), x);
    EXPECT_EQ(c.mapY(), y);
    EXPECT_EQ(c.id(), 0);
    EXPECT_EQ(c.country(), 0);
    EXPECT_EQ(c.surface(), 1);
    EXPECT_EQ(c.fenceCode(), 1);
    EXPECT_EQ(c.maxDistance(), 0);
    EXPECT_STREQ(c.drawText(), "");
    EXPECT_TRUE(c.hasNoLinkedLayout());
    EXPECT_EQ(c.racesRun(), 0);
    EXPECT_FLOAT_EQ(c.favouritesWinPercent(), 0.0f);
    int xRange = 0;
    int yRange = 0;
    mapPlacement::ranges(xRange, yRange);
    EXPECT_EQ(xRange, 50);
    EXPECT_EQ(yRange, 150);
}

TEST_F(Course, SettersRefuseValuesOutOfRange) {
    course c;
    EXPECT_TRUE(c.setName("Thirty characters exactly long"));
    // One character over the limit is refused outright, not cut short, and the old name stays.
    EXPECT_FALSE(c.setName("Thirty-one characters, one more"));
    EXPECT_STREQ(c.name(), "Thirty characters exactly long");
    EXPECT_TRUE(c.setCountry(8));
    EXPECT_FALSE(c.setCountry(9));
    EXPECT_TRUE(c.isForeign());
    EXPECT_FALSE(c.setSurface(0));
    EXPECT_FALSE(c.setSurface(4));
    EXPECT_TRUE(c.setSurface(3));
    EXPECT_TRUE(c.isAllWeather());
    EXPECT_TRUE(c.isThirdSurface());

    // The surface is still 3 for both texts; changing the kind alone moves the text from {19} to
    // {21}.
    EXPECT_STREQ(c.surfaceText(), "{19}");
    c.setKind(2);
    EXPECT_STREQ(c.surfaceText(), "{21}");
}

TEST_F(Course, DrawBias) {
    course c;
    // The arguments are reach in furlongs, strength, side (2 low, 1 high), extra digit and
    // direction. The text is joined from the fixture's words: "Draw (", "6", "f", "low " and "3)".
    ASSERT_TRUE(c.setSmLine(6, 3, 2, 4, 1));
    EXPECT_STREQ(c.drawText(), "Draw (6flow 3)");
    EXPECT_EQ(c.drawBiasReach(), 6);
    EXPECT_EQ(c.extraDigit(), 4);
    EXPECT_EQ(c.direction(), 1);
    // The bias holds for distances up to its reach: with reach 6, 5 and 6 furlongs show it and 7
    // gives the text for no bias.
    EXPECT_STREQ(c.drawBiasText(6), "low 3)");
    EXPECT_STREQ(c.drawBiasText(5), "low 3)");
    EXPECT_STREQ(c.drawBiasText(7), "{739}");

    // In these units a furlong counts as 200 metres, so a reach of 10 is shown as 2000m.
    theGameOptions.distanceUnits = 1;
    ASSERT_TRUE(c.setSmLine(10, 9, 1, 0, 2));
    EXPECT_STREQ(c.drawText(), "Draw (2000m high 9)");
    EXPECT_STREQ(c.drawBiasText(8), "high 9)");

    // No reach, or no side: no bias, but the direction and digit are kept.
    ASSERT_TRUE(c.setSmLine(0, 5, 1, 7, 2));
    EXPECT_STREQ(c.drawText(), "No draw");
    EXPECT_EQ(c.drawBiasReach(), 0);
    EXPECT_EQ(c.drawBiasStrength(), 0);
    EXPECT_EQ(c.direction(), 2);
    EXPECT_EQ(c.extraDigit(), 7);
    EXPECT_STREQ(c.drawBiasText(5), "{739}");
    ASSERT_TRUE(c.setSmLine(8, 5, 0, 0, 0));
    EXPECT_STREQ(c.drawText(), "No draw");

    // Each row breaks one limit: reach 4 or 37, strength 10 or -1, side 3, digit 10. The text
    // checked afterwards must still be the one from the last accepted call.
    const int refused[][4] = {{4, 1, 1, 0}, {37, 1, 1, 0}, {6, 10, 1, 0},
                              {6, 1, 3, 0}, {6, 1, 1, 10}, {6, -1, 1, 0}};
    for (const auto& r : refused) EXPECT_FALSE(c.setSmLine(r[0], r[1], r[2], r[3], 0));
    EXPECT_STREQ(c.drawText(), "No draw");
}

TEST_F(Course, FullDescriptionInTextModeOne) {
    course c;
    c.setSmLine(0, 0, 0, 0, 1);
    // The first number picks the second text: 1, 2 and 3 give {57}, {58} and {59}, while 7 has
    // none and leaves an error message in its place. The other two are the finish code and a
    // count, and the count 3 is printed between {74} and {75}.
    c.setCourseTypeLine(2, 5, 3);
    EXPECT_EQ(c.getFullCourseDescription(), "{56}{58}{64}{68}{69}{74}3{75}{76}{80}");
    c.setCourseTypeLine(1, 3, 1);
    c.setSurface(2);
    EXPECT_EQ(c.getFullCourseDescription(), "{56}{57}{64}{66}. {82}1{83}{85}{86}");
    c.setCountry(2);
    c.setCourseTypeLine(7, 2, 0);
    EXPECT_EQ(c.getFullCourseDescription(),
              "{56}ERROR: getFullCourseDescription:mainDescription{64}{67}. {71}");
    c.setKind(1);
    c.setFenceCode(2);
    c.setCourseTypeLine(3, 8, 0);
    EXPECT_EQ(c.getFullCourseDescription(), "{56}{59}{64}{67}. {998}");

    int code = 0;
    int count = 0;
    // The finish code comes back as it was set, although the description shows {998} for it.
    c.getFinishType(code, count);
    EXPECT_EQ(code, 8);
    EXPECT_EQ(count, 0);
}

TEST_F(Course, DescriptionInOtherTextModesIsTheLoadedParagraph) {
    course c;
    // In this mode the numbered texts are not used. Until a paragraph is set, the call returns an
    // error message rather than an empty string.
    theGameOptions.setTextMode(2);
    EXPECT_EQ(c.getFullCourseDescription(), "ERROR(no non UK course desc allocated)");
    c.setDescription("A sharp left-handed track.");
    EXPECT_EQ(c.getFullCourseDescription(), "A sharp left-handed track.");
}

TEST_F(Course, LinkedLayouts) {
    course c;
    c.setId(7);
    EXPECT_EQ(c.getLayout(1), nullptr);
    EXPECT_EQ(c.getLayout(0), &c);
    for (int going = 1; going <= 10; ++going) EXPECT_FALSE(c.useLinkedLayout(going));

    // The linked layout takes the id of its course at once and follows later changes, as the check
    // after setId(12) shows. Number 1 gives the linked layout; 0 and 2 both give the course
    // itself.
    course* inner = c.addLinkedLayout("Inner track");
    inner->setSurface(2);
    EXPECT_EQ(inner->id(), 7);
    EXPECT_TRUE(c.isLinkedLayout(inner));
    EXPECT_FALSE(c.isLinkedLayout(&c));
    EXPECT_EQ(c.getLayout(1), inner);
    EXPECT_EQ(c.getLayout(2), &c);
    EXPECT_TRUE(c.useLinkedLayout(8));
    EXPECT_FALSE(c.useLinkedLayout(3));
    EXPECT_TRUE(inner->useLinkedLayout(3) == false);  // the inner track has none of its own
    c.setId(12);
    EXPECT_EQ(inner->id(), 12);

    // A second call puts a new layout in the place of the first, so the old pointer is not used
    // from here on.
    course* replaced = c.addLinkedLayout("Hurdles");
    EXPECT_STREQ(replaced->name(), "Hurdles");
    EXPECT_EQ(c.getLayout(1), replaced);
}

TEST_F(Course, RecordsByDistanceAndDiscipline) {
    course c;
    theWorld.gameYear = 2;
    // The last argument decides the discipline: 0, 2 and 3 are booked under 0, and 1 under 1. The
    // first time at a distance is a record by itself.
    EXPECT_TRUE(c.recordResultFor(20, 150000, 41, 9, "Bold Run", true, 3));
    const recordRead first(c, 20, 0);
    EXPECT_STREQ(first.holder, "Bold Run");
    EXPECT_EQ(first.year, 2);
    EXPECT_EQ(first.best, 150000);
    EXPECT_EQ(first.id, 41);
    EXPECT_EQ(first.serial, 9);
    EXPECT_EQ(first.average, 150000);
    EXPECT_EQ(recordRead(c, 20, 1).holder, nullptr);

    EXPECT_FALSE(c.recordResultFor(20, 151000, 42, 1, "Slower", false, 0));
    // An equal time does not take the record; it has to be beaten.
    EXPECT_FALSE(c.recordResultFor(20, 150000, 43, 1, "Equal", false, 2));
    EXPECT_TRUE(c.recordResultFor(20, 149000, 44, 3, "Faster", false, 0));
    const recordRead faster(c, 20, 0);
    EXPECT_STREQ(faster.holder, "Faster");
    // Every timed race counts towards the average, including those that set no record: 600000 / 4
    // = 150000.
    EXPECT_EQ(faster.average, (150000 + 151000 + 150000 + 149000) / 4);
    EXPECT_EQ(c.racesRun(), 4);
    EXPECT_EQ(c.favouriteWins(), 1);
    EXPECT_FLOAT_EQ(c.favouritesWinPercent(), 25.0f);

    EXPECT_TRUE(c.recordResultFor(20, 300000, 45, 1, "Jumper", false, 1));
    EXPECT_STREQ(recordRead(c, 20, 1).holder, "Jumper");

    EXPECT_FALSE(c.recordResultFor(4, 60000, 1, 1, "Short", false, 0));
    EXPECT_FALSE(c.recordResultFor(37, 60000, 1, 1, "Long", false, 0));
    EXPECT_EQ(c.racesRun(), 5);  // other distances are not booked at all

    // Here the discipline comes before the distance, the reverse of the order used for reading.
    c.setRecordName(0, 20, "Renamed");
    EXPECT_STREQ(recordRead(c, 20, 0).holder, "Renamed");
}

TEST_F(Course, TimedRacesAreHalvedPast1999) {
    course c;
    for (int i = 0; i < 1999; ++i) c.recordResultFor(10, 1000, 1, 1, "A", false, 0);
    EXPECT_EQ(recordRead(c, 10, 0).average, 1000);
    c.recordResultFor(10, 3000, 1, 1, "A", false, 0);  // 2000 races: 1000, sum 1001000
    EXPECT_EQ(recordRead(c, 10, 0).average, 1001);
    // After halving, the average is 1006000 / 1001 = 1004; without it, 2007000 / 2001 = 1002. The
    // races run are counted apart and are not halved.
    c.recordResultFor(10, 5000, 1, 1, "A", false, 0);  // unhalved it would be 2007000 / 2001
    EXPECT_EQ(recordRead(c, 10, 0).average, 1006000 / 1001);
    EXPECT_EQ(c.racesRun(), 2001);
}

TEST_F(Course, RecordOfAHorse) {
    course c;
    gc::horse h(10, 0, 1);
    h.setName("Grey Harbour");
    h.id = 17;
    h.serial = 4;
    EXPECT_TRUE(c.recordResult(12, 100000, &h, false, 0));
    const recordRead record(c, 12, 0);
    EXPECT_STREQ(record.holder, "Grey Harbour");
    EXPECT_EQ(record.id, 17);
    EXPECT_EQ(record.serial, 4);
}

TEST_F(Course, EventOnGoodGroundOrFirmerIsNeverRolled) {
    course c;
    // Seeded after construction, because the course's map position has already used two draws.
    setRandomState(5);
    c.updateCourseEvent(100, 5, 0);
    EXPECT_EQ(c.eventKind(), 0);
    EXPECT_EQ(randomState(), 5u);  // no draw was needed
}

TEST_F(Course, EventDrawsInTheirOrder) {
    // Going 3 (not above 3): one draw of 8 decides; when it is 0 the event's
    // kind follows from the id, then two more draws.
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        setRandomState(seed);
        const bool happens = randomInt(8) == 0;
        // The later draws are made only when the event happens. Drawing them regardless would
        // leave the predicted sequence out of step with the course.
        const int extra = happens ? randomInt(2) : 0;
        const int firstRace = happens ? 2 + randomInt(2) : 0;
        setRandomState(seed);
        course c;
        // Brings the generator back to the predicted sequence after the constructor's draws.
        setRandomState(seed);
        c.setId(9);  // 9 % 3 = 0: kind 4, odd id adds 1
        c.updateCourseEvent(50, 3, 1);
        if (!happens) {
            EXPECT_EQ(c.eventKind(), 0);
            continue;
        }
        EXPECT_EQ(c.eventKind(), 3);  // kind 4 becomes 3 on a jumps course
        int p1 = -1;
        int p2 = -1;
        bool active = false;
        // The event is active from its first race on; asking about the race before it gives the
        // same event but not active.
        c.getCourseEvent(p1, p2, active, firstRace);
        EXPECT_EQ(p1, 0);
        EXPECT_EQ(p2, 2 + extra + 1);
        EXPECT_TRUE(active);
        EXPECT_EQ(c.eventStartDay(), 50);
        EXPECT_EQ(c.eventFirstRace(), firstRace);
        c.getCourseEvent(p1, p2, active, firstRace - 1);
        EXPECT_FALSE(active);
        return;
    }
    FAIL() << "no seed rolled an event";
}

TEST_F(Course, SoftGroundEventAndItsTexts) {
    for (std::uint32_t seed = 1; seed < 500; ++seed) {
        setRandomState(seed);
        // The second draw is made only if the first is 0, which || reproduces. Seeds that fail
        // either are skipped, and the next pass seeds afresh.
        if (randomInt(3) != 0 || randomInt(3) != 0) continue;  // going 1: one in 3, one in 3
        // These three draws follow the two deciding ones in this order: 2 to 4, then 4 or 5, then
        // first race 2 or 3. Swapping two of them would break the comparison.
        const int p1 = 2 + randomInt(3);
        const int p2 = 5 - 1 + randomInt(2);
        const int firstRace = 2 + randomInt(2);
        course c;
        setRandomState(seed);
        c.updateCourseEvent(30, 1, 0);
        ASSERT_EQ(c.eventKind(), 1);
        int q1 = 0;
        int q2 = 0;
        bool active = false;
        c.getCourseEvent(q1, q2, active, 6);
        EXPECT_EQ(q1, p1);
        EXPECT_EQ(q2, p2);
        EXPECT_EQ(c.eventFirstRace(), firstRace);

        bool first = false;
        // No text exists before the first affected race. From then on there is one, and the flag
        // is true just for that first race.
        EXPECT_EQ(c.courseEventText(firstRace - 1, first), nullptr);
        const std::string text = c.courseEventText(firstRace, first);
        EXPECT_TRUE(first);
        EXPECT_TRUE(text == "{979}" || text == "{980}") << text;
        c.courseEventText(firstRace + 1, first);
        EXPECT_FALSE(first);

        // Kept while it is young and the going has not moved by 2.
        setRandomState(seed);
        // The lifetime is drawn first, 5 to 9 days. The update comes exactly that many days later
        // with going 2 instead of 1, so the start day must stay 30.
        const int keepFor = 5 + randomInt(5);
        setRandomState(seed);
        c.updateCourseEvent(30 + keepFor, 2, 0);
        EXPECT_EQ(c.eventStartDay(), 30);
        return;
    }
    FAIL() << "no seed rolled an event";
}

TEST_F(Course, NoEventTextWithoutAnEvent) {
    course c;
    // Starts true, as active does below, to show that the calls clear the flags when there is no
    // event.
    bool first = true;
    EXPECT_EQ(c.courseEventText(3, first), nullptr);
    int p1 = 0;
    int p2 = 0;
    bool active = true;
    EXPECT_EQ(c.getCourseEvent(p1, p2, active, 3), 0);
    EXPECT_FALSE(active);
}

/*
 * Checks race filters, the average class of a field, the current meeting and the lookup of
 * showcase races. The meeting tests point the world at a local day, and the showcase fixture
 * registers its own courses and four races. Both take their pointers out of the world again,
 * because it outlives them. Showcase races are found either by their number in the table or by day
 * and race number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/random.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/showcase_race_table.h"
#include "world_position.h"

using RacesAndToday = worldPosition;

TEST_F(RacesAndToday, FiltersAndFieldClassOfARace) {
    auto race = std::make_unique<raceDetails>();
    race->raceType = 13;
    EXPECT_TRUE(racingRules::matchesRaceFilter(2, *race));
    EXPECT_FALSE(racingRules::matchesRaceFilter(9, *race));
    // Filter 9 looks at this flag, while filter 2 already accepted the race by its type.
    race->featureFlag = 1;
    EXPECT_TRUE(racingRules::matchesRaceFilter(9, *race));

    std::vector<std::unique_ptr<gc::horse>> horses;
    const int abilities[] = {55, 56, 83, 84};  // bands 1, 2, 2, 3
    for (int a : abilities) {
        horses.push_back(std::make_unique<gc::horse>(50, 0, 1));
        horses.back()->ability = a;
        // Counting up first puts the first horse in place 1; place 0 stays unused.
        race->pHorseRef[++race->runners] = horses.back().get();
    }
    EXPECT_EQ(racingRules::averageFieldClass(*race), 8 / 4);
    // The runner count alone decides how many horses are averaged, though all four stay listed.
    // With 3 the bands are 1 + 2 + 2 = 5, and whole-number division gives 1.
    race->runners = 1;
    EXPECT_EQ(racingRules::averageFieldClass(*race), 1);
    race->runners = 0;
    EXPECT_EQ(racingRules::averageFieldClass(*race), 0);  // an empty field has no class
    race->runners = 3;
    EXPECT_EQ(racingRules::averageFieldClass(*race), 5 / 3);
}

TEST_F(RacesAndToday, CurrentMeetingAndItsNextRace) {
    // Starting at -1 shows that both outputs are written as 0 even when there is no meeting.
    int m = -1;
    int r = -1;
    racingRules::currentMeeting(m, r);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(r, 0);

    day today;
    today.meetings[1] = std::make_unique<meeting>();
    today.meetings[2] = std::make_unique<meeting>();
    today.meetings[2]->nextRace = 4;
    today.meetingCount = 2;
    theWorld.pToday = &today;
    racingRules::setCurrentMeeting(2);
    racingRules::currentMeeting(m, r);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(r, 4);

    // While this is set, meeting 1 and race 1 are reported whatever meeting was chosen. It is a
    // global, so it is put back to 0 before the next check.
    gallopTrialRace = 1;
    racingRules::currentMeeting(m, r);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(r, 1);
    gallopTrialRace = 0;

    racingRules::setCurrentMeeting(0);  // between days
    racingRules::currentMeeting(m, r);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(r, 0);
    // The day is a local object, so the world must let go of it before the test ends.
    theWorld.pToday = nullptr;
}

namespace {
const std::uint8_t olderHorses[4] = {0, 0, 1, 0};
const std::uint8_t fillies[5] = {0, 0, 0, 1, 1};
const std::int32_t noQualifiers[11] = {};

class ShowcaseTemplates : public worldPosition {
protected:
    void SetUp() override {
        use(1, 0);
        theWorld.showcaseRaces.clearRegion(0);
        abroad.setCountry(3);
        // The world stores plain pointers to courses that are members of this fixture; TearDown
        // clears both places before they are destroyed.
        theWorld.courses[0][6] = &home;
        theWorld.courses[0][60] = &abroad;
        // Showcase numbers follow the order of adding: these become 1 to 4. The second and third
        // share day 160, which the lookup by day relies on.
        add("Oaks Trial", 11, 6, 3, 140);
        add("Oaks", 12, 6, 3, 160);
        add("Coronation", 10, 6, 3, 160);
        add("Prix Abroad", 12, 60, 1, 170);
    }
    void TearDown() override {
        theWorld.courses[0][6] = nullptr;
        theWorld.courses[0][60] = nullptr;
        theWorld.showcaseRaces.clearRegion(0);
        worldPosition::TearDown();
    }
    void add(const char* name, int type, int courseId, int number, int day) {
        // A failed assertion here leaves just this helper; SetUp goes on to add the next race.
        ASSERT_TRUE(addShowcaseRace(1, name, type, 12, olderHorses, fillies, 90000, 1, noQualifiers,
                                    courseId, 0, day, 1, number));
    }
    course home;
    course abroad;
};
}  // namespace

TEST_F(ShowcaseTemplates, TemplateOfARace) {
    auto t = std::make_unique<raceTemplate>();
    // The return value is the day of the race, and the template is filled with its details.
    EXPECT_EQ(theWorld.showcaseRaces.getRaceTemplate(2, *t, 0), 160);
    EXPECT_EQ(t->showcaseNumber, 2);
    EXPECT_EQ(t->raceType, 12);
    EXPECT_EQ(t->distance, 12);
    EXPECT_EQ(t->prize, 90000);
    EXPECT_EQ(t->featureFlag, 1);
    EXPECT_EQ(t->courseId, 6);
    EXPECT_EQ(t->ageFlags[2], 1);
    EXPECT_EQ(t->ageFlags[0], 0);
    EXPECT_EQ(t->sexFlags[3], 1);
    EXPECT_EQ(t->sexFlags[0], 0);
    // Number 0 asks for the last race in the table, here the one on day 170.
    EXPECT_EQ(theWorld.showcaseRaces.getRaceTemplate(0, *t, 0), 170);  // the last race
    EXPECT_EQ(t->showcaseNumber, 4);
}

TEST_F(ShowcaseTemplates, FindingARaceByDayAndNumber) {
    // Without a template the call gives 6, the course number these races were added with; with a
    // template, as below, it gives 1. A day without a race gives 0.
    EXPECT_EQ(theWorld.showcaseRaces.findRace(160, 1, 1, nullptr, 0), 6);
    EXPECT_EQ(theWorld.showcaseRaces.findRace(161, 1, 1, nullptr, 0), 0);
    EXPECT_EQ(theWorld.showcaseRaces.findRace(160, 1, 2, nullptr, 0), 0);
    EXPECT_EQ(theWorld.showcaseRaces.racesOnDay(160, 1, 0), 2);

    auto t = std::make_unique<raceTemplate>();
    // Both races of day 160 were added with number 3. Asking for 4 reaches the second of them, and
    // 5 finds nothing.
    ASSERT_EQ(theWorld.showcaseRaces.findRace(160, 4, 1, t.get(), 0), 1);  // the second of the day
    EXPECT_EQ(t->showcaseNumber, 3);
    // At home the runner count is left at 0; the race abroad below gets a drawn one.
    EXPECT_EQ(t->runners, 0);
    EXPECT_EQ(theWorld.showcaseRaces.findRace(160, 5, 1, t.get(), 0), 0);
}

TEST_F(ShowcaseTemplates, ARaceAbroadCarriesEightToFifteenRunners) {
    auto t = std::make_unique<raceTemplate>();
    setRandomState(77);
    // The lookup makes this single draw, so the same seed predicts the count: 8 plus 0 to 7.
    const int runners = 8 + randomInt(8);
    setRandomState(77);
    ASSERT_EQ(theWorld.showcaseRaces.findRace(170, 1, 1, t.get(), 0), 1);
    EXPECT_EQ(t->runners, runners);
    // Each lookup draws afresh, so repeating it checks both ends of the range.
    for (int i = 0; i < 100; ++i) {
        theWorld.showcaseRaces.findRace(170, 1, 1, t.get(), 0);
        EXPECT_GE(t->runners, 8);
        EXPECT_LE(t->runners, 15);
    }
}

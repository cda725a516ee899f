#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "programme_fixture.h"
#include "season/programme_generator.h"
#include "util/random.h"
#include "world/course.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/showcase_race_table.h"

namespace {

class ComputerEntries : public freshWorldFixture {
  protected:
    static constexpr int row = 3;

    static gc::horse* horse(int id) { return theWorld.horses[static_cast<std::size_t>(id)]; }

    // Every horse but those of the pool is already entered on the race's
    // day, so the candidate search can only find the pool.
    static void keepOnly(const std::vector<gc::horse*>& pool) {
        const int raceDay = racingRules::rowToDay(row);
        for (int id = 1; id <= gameWorld::lastHorse; ++id) {
            gc::horse* h = horse(id);
            if (h != nullptr && std::find(pool.begin(), pool.end(), h) == pool.end())
                h->addEntry(raceDay, 1, 1);
        }
    }

    // An ordinary flat race at a home course open to every sex and the ages
    // given (two, three, four and older, five and older).
    static raceTemplate homeRace(int courseId, std::initializer_list<int> ages) {
        raceTemplate t;
        t.courseId = courseId;
        t.raceType = 4;
        t.distance = 8;
        std::fill(std::begin(t.sexFlags), std::end(t.sexFlags), 1);
        int i = 0;
        for (int a : ages) t.ageFlags[i++] = static_cast<std::uint8_t>(a);
        return t;
    }

    // A race for mares four and older.
    static raceTemplate maresRace(int courseId) {
        raceTemplate t = homeRace(courseId, {0, 0, 1, 1});
        std::fill(std::begin(t.sexFlags), std::end(t.sexFlags), 0);
        t.sexFlags[gc::horse::mare - 1] = 1;
        return t;
    }

    // The horses a search with both relaxations finds for t, kept when
    // they pass the filter.
    template <class keep>
    static std::vector<gc::horse*> probe(raceTemplate t, keep wanted) {
        candidateList candidates, qualifiers;
        findEntryCandidates(candidates, qualifiers, t, 0, row, 0, 1, 1);
        std::vector<gc::horse*> pool;
        for (const entryCandidate& c : candidates)
            if (wanted(*c.h)) pool.push_back(c.h);
        return pool;
    }
};

struct abroadCase {
    int wanted;
    int locals;
};

class EntriesAbroad : public ComputerEntries, public ::testing::WithParamInterface<abroadCase> {};

// Locals wanted: runners / 2 + 1 + rand(runners / 2); when that reaches the
// locals there are, it is the locals less rand(3), or all of them when that
// falls below 1. They take the first slots in candidate order, the others
// fill up in candidate order.
TEST_P(EntriesAbroad, AboutHalfTheFieldAreHorsesOfTheCoursesCountry) {
    const int courseId = findCourse(true, 0);
    ASSERT_NE(courseId, 0) << "the world has a flat course abroad";
    const int country = theWorld.courses[0][static_cast<std::size_t>(courseId)]->country();
    const auto [wanted, localCount] = GetParam();

    // Thirty horses without entries; every third one, up to the locals
    // wanted, is of the course's country.
    candidateList candidates;
    std::vector<gc::horse*> locals;
    for (int id = 1; static_cast<int>(candidates.size()) < 30; ++id) {
        gc::horse* h = horse(id);
        if (h == nullptr || h->entryCount != 0) continue;
        const bool local =
            candidates.size() % 3 == 2 && static_cast<int>(locals.size()) < localCount;
        h->nationality = local ? country : (country == 1 ? 2 : 1);
        if (local) locals.push_back(h);
        candidates.push_back({h, 100 - static_cast<int>(candidates.size())});
    }

    setRandomState(4242);
    int localsWanted = 0;
    if (localCount > 0) {
        localsWanted = wanted / 2 + 1 + randomInt(wanted / 2);
        if (localsWanted >= localCount) {
            localsWanted = localCount - randomInt(3);
            if (localsWanted < 1) localsWanted = localCount;
        }
    }
    std::vector<gc::horse*> expected(locals.begin(), locals.begin() + localsWanted);
    for (const entryCandidate& c : candidates)
        if (static_cast<int>(expected.size()) < wanted &&
            std::find(expected.begin(), expected.end(), c.h) == expected.end())
            expected.push_back(c.h);

    setRandomState(4242);
    raceTemplate t;
    t.courseId = courseId;
    t.raceType = 4;
    t.distance = 8;
    t.runners = wanted;
    selectEntriesAbroad(t, candidates, {}, row, 1, 2);

    ASSERT_EQ(t.runners, wanted);
    int localsIn = 0;
    for (int slot = 1; slot <= t.runners; ++slot) {
        EXPECT_EQ(t.horses[slot], expected[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
        EXPECT_EQ(t.horses[slot]->entryCount, 1);
        localsIn += static_cast<int>(t.horses[slot]->nationality) == country;
    }
    EXPECT_GE(localsIn, localsWanted);
    if (localCount >= wanted) {
        EXPECT_GE(localsIn, wanted / 2 + 1) << "at least half the field is local";
    }
}

INSTANTIATE_TEST_SUITE_P(ShareOfLocals, EntriesAbroad,
                         ::testing::Values(abroadCase{10, 10},   // enough locals: 6..10 of them
                                           abroadCase{12, 10},   // 7..12 wanted, 8..10 of 10
                                           abroadCase{10, 4},    // few: 2..4 of the 4
                                           abroadCase{8, 1},     // one: it always runs
                                           abroadCase{10, 0}));  // none: candidate order

// A race for mares four and older that no candidate can run in is opened
// to every sex first; the age flags stay as they were when that is enough.
TEST_F(ComputerEntries, AShortFieldReopensTheSexesBeforeTheAges) {
    const int courseId = findCourse(false, 0);
    ASSERT_NE(courseId, 0);
    setRandomState(31);
    const std::vector<gc::horse*> pool =
        probe(homeRace(courseId, {0, 0, 1, 1}),
              [](const gc::horse& h) { return h.sex != gc::horse::mare && h.age >= 4; });
    ASSERT_GT(pool.size(), 20u) << "older horses that are not mares come forward";
    keepOnly(pool);

    raceTemplate t = maresRace(courseId);
    candidateList candidates, qualifiers;
    const int found = findEntryCandidates(candidates, qualifiers, t, 0, row, 0, 0, 0);

    EXPECT_GT(found, 8);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(t.sexFlags[s], 1) << "sex " << s << " reopened";
    EXPECT_EQ(t.ageFlags[1], 0) << "three-year-olds stay out";
    EXPECT_EQ(t.ageFlags[2], 1);
    for (const entryCandidate& c : candidates)
        EXPECT_NE(std::find(pool.begin(), pool.end(), c.h), pool.end());
}

// When only three-year-olds are left the reopened sexes are not enough: the
// next loosening lets three-year-olds into the race for four and older.
TEST_F(ComputerEntries, WhenReopenedSexesAreNotEnoughThreeYearOldsAreLetIn) {
    const int courseId = findCourse(false, 0);
    ASSERT_NE(courseId, 0);
    setRandomState(32);
    const std::vector<gc::horse*> pool =
        probe(homeRace(courseId, {0, 1, 1, 1}), [](const gc::horse& h) { return h.age == 3; });
    ASSERT_GT(pool.size(), 20u) << "three-year-olds come forward";
    keepOnly(pool);

    raceTemplate t = maresRace(courseId);
    candidateList candidates, qualifiers;
    const int found = findEntryCandidates(candidates, qualifiers, t, 0, row, 0, 0, 0);

    EXPECT_GT(found, 8);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(t.sexFlags[s], 1);
    EXPECT_EQ(t.ageFlags[1], 1) << "the race now takes three-year-olds";
    for (const entryCandidate& c : candidates) EXPECT_EQ(c.h->age, 3);
}

// Two trial races of a feature race won by the same horse: it is one
// qualifier, stays out of the main pass and is entered once.
TEST_F(ComputerEntries, AHorseQualifyingThroughTwoTrialsIsEnteredOnce) {
    const showcaseRaceTable& table = theWorld.showcaseRaces;
    int feature = 0;
    for (int n = 1; n <= table.count(0) && feature == 0; ++n)
        if (table.qualifierCount(n) >= 2) feature = n;
    ASSERT_NE(feature, 0) << "a feature race with two trial races";
    raceTemplate t;
    ASSERT_NE(table.getRaceTemplate(feature, t, 0), 0);
    const course* venue = racingRules::getCourse(t.courseId, t.layout);
    ASSERT_NE(venue, nullptr);
    const int kind = venue->kind();

    // The horses that would come forward for the race anyway.
    setRandomState(7);
    candidateList candidates, qualifiers;
    raceTemplate probeRace = t;
    findEntryCandidates(candidates, qualifiers, probeRace, kind, row, 0, 1, 1);
    ASSERT_GE(candidates.size(), 4u);
    ASSERT_TRUE(qualifiers.empty()) << "no trial has been run yet";
    std::vector<gc::horse*> field;
    for (int i = 0; i < 4; ++i) field.push_back(candidates[static_cast<std::size_t>(i)].h);
    gc::horse* twice = field[0];

    // Each trial over the race's own trip, won by the same horse.
    std::vector<std::unique_ptr<raceDetails>> trials;
    meeting trialMeeting;
    trialMeeting.courseId = t.courseId;
    trialMeeting.nextRace = 1;
    for (int k = 1; k <= 2; ++k) {
        auto race = std::make_unique<raceDetails>();
        race->showcaseNumber = table.qualifierRace(feature, k);
        race->raceType = t.raceType;
        race->distance = t.distance;
        race->day = theWorld.today;
        race->year = theWorld.gameYear;
        race->runners = 4;
        for (int i = 1; i <= 4; ++i) {
            race->pHorseRef[i] = field[static_cast<std::size_t>(i - 1)];
            race->pJockeyRef[i] = theWorld.jockeys[static_cast<std::size_t>(i)];
        }
        liveRaceReplay.reset(4, t.distance);
        liveRaceReplay.pMeeting = &trialMeeting;
        liveRaceReplay.pRaceDetails = race.get();
        liveRaceReplay.winnerTimeMs = 100000;
        for (int i = 1; i <= 4; ++i) liveRaceReplay.finishTotals[i] = 2000 - 100 * i;
        ASSERT_TRUE(
            theFormBook.recordRace(racingRules::getCourse(t.courseId, 0), liveRaceReplay, nullptr));
        trials.push_back(std::move(race));
    }
    liveRaceReplay.pRaceDetails = nullptr;
    liveRaceReplay.pMeeting = nullptr;

    setRandomState(8);
    findEntryCandidates(candidates, qualifiers, t, kind, row, 0, 0, 0);
    const auto count = [twice](const candidateList& list) {
        return std::count_if(list.begin(), list.end(),
                             [twice](const entryCandidate& c) { return c.h == twice; });
    };
    EXPECT_EQ(count(qualifiers), 1) << "one qualifier for both trials";
    EXPECT_EQ(count(candidates), 0) << "a qualifier is not a candidate as well";

    t.runners = 12;
    selectEntries(t, candidates, qualifiers, row, 1, 1, kind != 0);
    int entered = 0;
    for (int slot = 1; slot <= t.runners; ++slot) entered += t.horses[slot] == twice;
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(t.horses[1], qualifiers.front().h) << "qualifiers take the first slots";
    EXPECT_EQ(twice->entryCount, 1);
}

}  // namespace

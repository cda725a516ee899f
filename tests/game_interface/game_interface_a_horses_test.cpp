// Horse views from live horses, ancestors and stud horses; honours; the horse
// commands and texts.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game_interface/text_views.h"
#include "game_interface_a_fixture.h"
#include "season/name_store.h"
#include "util/random.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/showcase_race_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Each test has a one-player game, in which player 1 is trainer 141. Horses are numbered 1 to
// 2400, and the tests use the numbers just outside that range as bad references. The player's
// horse is the first on his training list, which is counted from 1.
class Horses : public gameFixture {
  protected:
    void SetUp() override {
        gameFixture::SetUp();
        ASSERT_NE(start(gameSetup{}), nullptr);
    }
    static gc::horse& horse(int n) { return *theWorld.horses[static_cast<std::size_t>(n)]; }
    // The first horse of player 1's yard.
    static int playerHorse() { return theWorld.trainers[141]->trainingList[1]->id; }
};

TEST_F(Horses, ViewsOfTheTableEndsAndBadReferences) {
    horseView view;
    // Both ends of the table are asked for, 2400 here and 1 below, so an error of one at either
    // bound would show.
    ASSERT_TRUE(engine->getHorseView(view, 2400, nullptr, false));
    EXPECT_EQ(view.reference, 2400);
    EXPECT_STREQ(view.name, horse(2400).name());
    EXPECT_EQ(view.live, 1);
    ASSERT_TRUE(engine->getHorseView(view, 1, nullptr, true));
    EXPECT_EQ(view.reference, 1);
    for (int bad : {0, -1, 2401}) {
        // The marker must survive, since a refused fill may not touch the record.
        view.reference = -77;
        EXPECT_FALSE(engine->getHorseView(view, bad, nullptr, false)) << bad;
        EXPECT_EQ(view.reference, -77) << "a refused fill leaves the record";
    }
    // An object not in the table is shown as a copy.
    gc::horse copy(0, 0, 0);
    // The values come from horse 3 but the object is not in the table. The view must therefore
    // report notInHorseTable and not 3.
    copy.copyValues(horse(3));
    ASSERT_TRUE(engine->getHorseView(view, 0, &copy, true));
    EXPECT_EQ(view.reference, notInHorseTable);
}

TEST_F(Horses, TheViewCopiesTheHorse) {
    gc::horse& h = horse(playerHorse());
    horseView view;
    ASSERT_TRUE(engine->getHorseView(view, h.id, nullptr, false));
    EXPECT_EQ(view.trainerRef, 141);
    EXPECT_EQ(view.age, h.age);
    EXPECT_EQ(view.sex, h.sex);
    EXPECT_EQ(view.officialRating[0], h.officialRating[0]);
    EXPECT_EQ(view.entryCount, h.entryCount);
    // Index 0 of the horse's arrays is the flat and index 1 the jumps.
    EXPECT_EQ(view.figurePairs[0], h.daysSinceRun[0]);
    EXPECT_EQ(view.counterPairsAB[2], h.earningsAll[0]);
    EXPECT_EQ(view.counterPairsCF[2], h.winsAll[0]);
    // Scales fitness so that 60 fills the bar at 100, and drops the fraction: 40 gives 66.
    EXPECT_EQ(view.fitnessBar, static_cast<int>(100.0f / 60 * h.fitness));
    EXPECT_EQ(view.energy, h.energy);
    EXPECT_NE(view.breedingText[0][0], '\0');
    // Reading a horse never moves the game's random sequence.
    const std::uint32_t state = randomState();
    // Fifty views are read so that a random draw made for only some horses would also change the
    // state.
    for (int n = 1; n <= 50; ++n) engine->getHorseView(view, n, nullptr, false);
    EXPECT_EQ(randomState(), state);
}

// The indicator reads as sentences in either unit: no padding of the
// distance before its full stop, and the opening is 14 characters, which the
// breeding screen skips to show the distance alone.
TEST_F(Horses, TheBreedingIndicatorEndsTheDistanceWithAFullStop) {
    const std::string opening = gameText(755);
    ASSERT_EQ(opening.size(), 14u);
    // These count how often each form of distance came up, so the loop cannot pass without meeting
    // both.
    int wholeMiles = 0, withFurlongs = 0;
    for (int units : {0, 1}) {
        // The unit is a global option read while the text is built, so it is set before the horses
        // are gone through and put back to 0 after the loop.
        theGameOptions.distanceUnits = units;
        for (int n = 1; n <= 400; ++n)
            for (int d = 0; d < 2; ++d) {
                int aptitude = 0;
                const std::string text = getBreedingIndicatorText(horse(n), aptitude, d);
                // A reverse search limited to position 0 succeeds only if the text begins with the
                // opening.
                ASSERT_EQ(text.rfind(opening, 0), 0u) << text;
                EXPECT_EQ(text.find(" ."), std::string::npos) << text;
                EXPECT_EQ(text.find("  "), std::string::npos) << text;
                // The distance runs from character 14 to the next full stop. With the stop at 16
                // it is two characters long, as in "1m".
                const std::string distance = text.substr(14, text.find('.', 14) - 14);
                EXPECT_FALSE(distance.empty()) << text;
                EXPECT_NE(distance.back(), ' ') << text;
                if (units == 0 && distance.size() == 2) ++wholeMiles;  // "1m"
                if (units == 0 && distance.find('f') != std::string::npos) ++withFurlongs;
            }
    }
    theGameOptions.distanceUnits = 0;
    EXPECT_GT(wholeMiles, 0);
    EXPECT_GT(withFurlongs, 0);
}

TEST_F(Horses, SkillTextsByShareOfTen) {
    gc::horse& h = horse(5);
    horseView view;
    // The values lie on both sides of each border: 8 and above give text 107, 5 to 7 give 104, and
    // 1 to 4 give 101.
    struct {
        int value;
        int text;
    } const cases[] = {{10, 107}, {8, 107}, {7, 104}, {5, 104}, {4, 101}, {1, 101}};
    for (const auto& c : cases) {
        h.stallsSkill = static_cast<std::uint8_t>(c.value);
        h.jumpingCap = static_cast<std::int8_t>(c.value);
        ASSERT_TRUE(engine->getHorseView(view, 5, nullptr, true));
        EXPECT_STREQ(view.stallsSkillText, gameText(c.text)) << c.value;
        EXPECT_STREQ(view.jumpingCapText, gameText(c.text)) << c.value;
        EXPECT_EQ(view.jumpsCapable, 1);
    }
    // At zero the two skills part. A jumping cap of 0 has a text of its own and makes the horse
    // unfit for jumps, while a stalls skill of 0 keeps the text of the lowest group.
    h.jumpingCap = 0;
    h.stallsSkill = 0;
    ASSERT_TRUE(engine->getHorseView(view, 5, nullptr, true));
    EXPECT_STREQ(view.jumpingCapText, gameText(100));
    EXPECT_STREQ(view.stallsSkillText, gameText(101));
    EXPECT_EQ(view.jumpsCapable, 0);
}

TEST_F(Horses, RenamesAndTheirRefusals) {
    const int id = playerHorse();
    // Both names are copied into strings, so that later renames cannot change what they are
    // compared with.
    const std::string other = horse(7).name();
    const std::string own = horse(id).name();
    // The same name in capitals must still count as taken.
    std::string shouted = other;
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // There are two kinds of refusal. Text 797 answers a name of unfit length: empty, a single
    // letter even with blanks around it, or forty characters. Text 798 answers a name that another
    // horse has.
    struct {
        std::string name;
        const char* answer;
    } const refusals[] = {{"", gameText(797)},
                          {"a", gameText(797)},
                          {"  b  ", gameText(797)},
                          {other, gameText(798)},
                          {shouted, gameText(798)},
                          {std::string(40, 'x'), gameText(797)}};
    for (const auto& c : refusals) {
        // A refusal answers with a text; a rename that went through answers null.
        EXPECT_STREQ(engine->renameHorse(id, c.name.c_str()), c.answer) << c.name;
        EXPECT_EQ(horse(id).name(), own) << "a refused rename keeps the name";
        // The name is kept in the horse and in the name store, so both must be unchanged.
        EXPECT_EQ(theNameStore.name(id), own);
    }
    // A bad horse number and a null name share one fixed answer, which does not come from the text
    // table.
    EXPECT_STREQ(engine->renameHorse(0, "Valid Name"), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(engine->renameHorse(2401, "Valid Name"), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(engine->renameHorse(id, nullptr), "#GENERAL PARAM ERROR");
    // Its own name in another case is no clash.
    EXPECT_EQ(engine->renameHorse(id, own.c_str()), nullptr);
    EXPECT_EQ(horse(id).name(), own);
    // Tidied (trimmed, lower case) and normalised (each word capitalised).
    EXPECT_EQ(engine->renameHorse(id, "  silver ARROW "), nullptr);
    EXPECT_STREQ(horse(id).name(), "Silver Arrow");
    EXPECT_STREQ(theNameStore.name(id), "Silver Arrow");
    // The new name is protected at once, again whatever its case.
    EXPECT_STREQ(engine->renameHorse(7, "SILVER ARROW"), gameText(798));
}

TEST_F(Horses, RatingTexts) {
    gc::horse& h = horse(9);
    // The text gives the days since the last run in the discipline asked for, with a dash for -1,
    // and then those of the other discipline behind j or f. The second part appears only from 0 to
    // 365 days, so 365 is shown and 366 is dropped.
    struct {
        int flat, jumps, discipline;
        const char* text;
    } const cases[] = {{12, -1, 0, "12"},  {12, 300, 0, "12 j300"}, {12, 365, 0, "12 j365"},
                       {12, 366, 0, "12"}, {-1, -1, 0, "-"},        {-1, 4, 0, "- j4"},
                       {5, 12, 1, "12 f5"}, {500, 12, 1, "12"}};
    for (const auto& c : cases) {
        // Slot 0 holds the flat days and slot 1 the jumps days, whichever discipline is asked for.
        h.daysSinceRun[0] = c.flat;
        h.daysSinceRun[1] = c.jumps;
        EXPECT_STREQ(engine->getHorseRatingText(9, c.discipline), c.text) << c.flat << " " << c.jumps;
    }
    EXPECT_STREQ(engine->getHorseRatingText(0, 0), "-");
}

TEST_F(Horses, OfficialRatingsClamped) {
    // The third argument picks the rating: 0 the flat, 1 the jumps, 2 both. Values are held
    // between 30 and 130, so 150 is stored as 130 and 10 as 30, and the stored value is returned.
    EXPECT_EQ(engine->setHorseRating(9, 150, 2, false), 130);
    EXPECT_EQ(horse(9).officialRating[0], 130);
    EXPECT_EQ(horse(9).officialRating[1], 130);
    EXPECT_EQ(engine->setHorseRating(9, 10, 0, false), 30);
    EXPECT_EQ(horse(9).officialRating[0], 30);
    EXPECT_EQ(horse(9).officialRating[1], 130);
    // Zero is not raised to 30 like other low values: it takes the rating away, which is stored as
    // -1.
    engine->setHorseRating(9, 0, 1, false);
    EXPECT_EQ(horse(9).officialRating[1], -1);
    EXPECT_EQ(engine->setHorseRating(0, 100, 0, false), 0);
    EXPECT_EQ(engine->setHorseRating(2401, 100, 0, false), 0);
}

TEST_F(Horses, RecordTextsAndTheirRanges) {
    // Distances from 5 to 36 have a record. The values tried here lie just outside that range, or
    // at 0.
    for (int furlongs : {4, 37, 0}) EXPECT_STREQ(engine->getHorseDistanceRecord(9, furlongs), "*PARAM ERROR*");
    EXPECT_STREQ(engine->getHorseDistanceRecord(9, 5), "0-0-0");
    EXPECT_STREQ(engine->getHorseDistanceRecord(9, 36), "0-0-0");
    EXPECT_STREQ(engine->getHorseDistanceRecord(0, 8), "*PARAM ERROR*");
    for (int going : {0, -3}) EXPECT_STREQ(engine->getHorseGoingRecord(9, going), "*PARAM ERROR*");
    // Goings 8 and 10 both read slot 3. Too high a going is brought down to 8, while one below 1
    // is refused.
    horse(9).goingStats[3].won = 2;
    EXPECT_STREQ(engine->getHorseGoingRecord(9, 8), "2-0-0");
    EXPECT_STREQ(engine->getHorseGoingRecord(9, 10), "2-0-0");  // above 8 read as 8
}

TEST_F(Horses, ListingsForAuctionAndStud) {
    const int id = playerHorse();
    EXPECT_FALSE(engine->isListedForAuction(1, id));
    // The third argument puts the horse on a list or takes it off; the fourth chooses auction with
    // true and retirement with false.
    EXPECT_TRUE(engine->setHorseListing(1, id, true, true));
    EXPECT_TRUE(engine->isListedForAuction(1, id));
    EXPECT_FALSE(engine->isListedToRetire(1, id));
    EXPECT_TRUE(engine->setHorseListing(1, id, true, false));
    EXPECT_TRUE(engine->isListedToRetire(1, id));
    EXPECT_TRUE(engine->setHorseListing(1, id, false, false));
    EXPECT_FALSE(engine->isListedToRetire(1, id));
    EXPECT_FALSE(engine->setHorseListing(2, id, true, true));  // no second player
    EXPECT_FALSE(engine->setHorseListing(0, id, true, true));
    // Horse 9 may or may not be in the player's yard. The check fails only if the listing succeeds
    // for a horse that another trainer has.
    EXPECT_FALSE(engine->setHorseListing(1, 9, true, true) && horse(9).pTrainer != theWorld.trainers[141]);
    EXPECT_FALSE(engine->isListedForAuction(7, id));
}

TEST_F(Horses, TrainingSettings) {
    const int id = playerHorse();
    // Too high a value is accepted but stored as 2, the highest emphasis, so true does not mean
    // that the value was kept as given.
    EXPECT_TRUE(engine->setHorseTrainingEmphasis(id, 5));
    EXPECT_EQ(engine->getHorseTrainingEmphasis(id), 2);
    EXPECT_TRUE(engine->setHorseTrainingEmphasis(id, 9));
    EXPECT_EQ(engine->getHorseTrainingEmphasis(id), 2);
    // Value 3 needs the jumping school.
    EXPECT_TRUE(engine->setHorseSpecialTraining(id, 3));
    // The call answered true, yet the setting stays at 0 until the yard has the upgrade.
    EXPECT_EQ(engine->getHorseSpecialTraining(id), 0);
    theWorld.trainers[141]->pStable->upgrades[2] = 1;
    EXPECT_TRUE(engine->setHorseSpecialTraining(id, 3));
    EXPECT_EQ(engine->getHorseSpecialTraining(id), 3);
    EXPECT_EQ(engine->getHorseTrainingLevel(id), 0);
    EXPECT_EQ(engine->cycleHorseTrainingLevel(id), 1);
    EXPECT_EQ(engine->cycleHorseTrainingLevel(id), 2);
    // The special training of 3 set above is gone once the level has been cycled.
    EXPECT_EQ(engine->getHorseSpecialTraining(id), 0);
    EXPECT_EQ(engine->cycleHorseTrainingLevel(id), 3);
    // After 3 the level returns to 1; 0 is only where a horse starts and is not part of the cycle.
    EXPECT_EQ(engine->cycleHorseTrainingLevel(id), 1);
    for (int bad : {0, 2401}) {
        EXPECT_FALSE(engine->setHorseTrainingEmphasis(bad, 1));
        EXPECT_FALSE(engine->setHorseSpecialTraining(bad, 1));
        EXPECT_EQ(engine->cycleHorseTrainingLevel(bad), 0);
        EXPECT_EQ(engine->geldHorse(bad), 0);
        EXPECT_FALSE(engine->canGeld(bad));
    }
    EXPECT_TRUE(engine->setHorseIntensity(141, id, 2));
    EXPECT_EQ(theWorld.trainers[141]->equipmentOf(id), 2);
    // Intensity 4 is out of range, and below trainer 142 is refused because the horse is not his.
    EXPECT_FALSE(engine->setHorseIntensity(141, id, 4));
    EXPECT_FALSE(engine->setHorseIntensity(142, id, 1));
}

TEST_F(Horses, GeldingAColt) {
    int colt = 0;
    // Takes the first colt that has a trainer; which yard it is in does not matter.
    for (int n = 1; n <= 2400 && colt == 0; ++n)
        if (horse(n).sex == gc::horse::colt && horse(n).pTrainer != nullptr) colt = n;
    ASSERT_NE(colt, 0);
    EXPECT_TRUE(engine->isMaleHorse(colt));
    EXPECT_TRUE(engine->canGeld(colt));
    // A positive answer means that the horse was gelded and 0 that it was refused, as the second
    // attempt below shows.
    EXPECT_GT(engine->geldHorse(colt), 0);
    EXPECT_EQ(horse(colt).sex, gc::horse::gelding);
    EXPECT_FALSE(engine->canGeld(colt));
    EXPECT_EQ(engine->geldHorse(colt), 0);
}

TEST_F(Horses, AncestorsResolveToTheLiveHorseUnlessTheCopyIsAsked) {
    gc::horse& child = horse(30);
    const gc::horse& parent = horse(31);
    // The pedigree is replaced by an empty list, so the copy added next is the only ancestor.
    child.pPedigree = std::make_unique<pedigreeList>();
    gc::horse* copy = child.pPedigree->addCopy(parent, false);
    // In a pedigree copy this field holds the generation, and nameRef the table slot of the horse
    // that was copied.
    copy->staminaBase = 1;  // generation 1
    copy->nameRef = 31;

    horseView view;
    // The two numbers are the generation and the place within it. Slot 31 still holds the copied
    // horse, so the view shows that live horse.
    ASSERT_TRUE(engine->getAncestorView(view, 30, 1, 1, false));
    EXPECT_EQ(view.live, 1);
    EXPECT_EQ(view.reference, 31);
    EXPECT_EQ(view.pedigreeSizes[0], 0);
    ASSERT_TRUE(engine->getAncestorView(view, 30, 1, 1, true));
    EXPECT_EQ(view.live, 0);
    EXPECT_EQ(view.reference, notInHorseTable);
    // The slot refilled: the copy is all there is.
    horse(31).serial += 1;
    // The changed serial makes slot 31 another horse, so the copy is shown although it was not
    // asked for.
    ASSERT_TRUE(engine->getAncestorView(view, 30, 1, 1, false));
    EXPECT_EQ(view.live, 0);
    // There is one ancestor in generation 1 and none in generation 2, so both of these are
    // refused.
    EXPECT_FALSE(engine->getAncestorView(view, 30, 1, 2, false));
    EXPECT_FALSE(engine->getAncestorView(view, 30, 2, 1, false));
    EXPECT_FALSE(engine->getAncestorView(view, 0, 1, 1, false));
    // A slot number alone does not identify a horse, because slots are filled again; the serial
    // has to match too.
    EXPECT_TRUE(engine->isSameHorse(31, horse(31).serial));
    EXPECT_FALSE(engine->isSameHorse(31, horse(31).serial - 1));
    EXPECT_FALSE(engine->isSameHorse(0, 0));
    EXPECT_FALSE(engine->isSameHorse(2401, 0));
}

TEST_F(Horses, HonoursOfAFeatureRace) {
    const showcaseRaceTable& table = theWorld.showcaseRaces;
    ASSERT_GT(table.count(1), 0);
    gc::horse& h = horse(40);
    // Race 1 of the table, followed by the three figures that come back as firstFigure, runners
    // and thirdFigure.
    h.addHonour(1, 4, 12, 95000);
    honourView view;
    ASSERT_TRUE(engine->getHorseHonourByKind(40, 1, view, 0, 0, 0));
    // Only the beginning is compared, since more text may follow the race name in the title.
    EXPECT_EQ(std::string(view.title).rfind(table.raceName(1, 1), 0), 0u);
    EXPECT_EQ(view.raceNumber, 1);
    EXPECT_EQ(view.courseId, table.raceCourse(1, 1));
    EXPECT_EQ(view.firstFigure, 4);
    EXPECT_EQ(view.runners, 12);  // the field size
    EXPECT_EQ(view.thirdFigure, 95000);
    EXPECT_NE(view.dateText[0], '\0');
    // Honours are counted from 1 and this horse has one, so 2 and 0 both miss.
    EXPECT_FALSE(engine->getHorseHonourByKind(40, 2, view, 0, 0, 0));
    EXPECT_FALSE(engine->getHorseHonourByKind(40, 0, view, 0, 0, 0));
    EXPECT_FALSE(engine->getHorseHonourByKind(2401, 1, view, 0, 0, 0));
    // An honour of a race the table does not hold is refused.
    gc::honourRecord bad;
    // One past the last race, the lowest number that the table does not hold.
    bad.kind = table.count(1) + 1;
    EXPECT_FALSE(engine->getHonourView(view, bad, 0));
}

TEST_F(Horses, NamesForCoursesAndOtherRegions) {
    const gc::horse& h = horse(12);
    EXPECT_STREQ(engine->getHorseName(12), h.name());
    EXPECT_STREQ(engine->getHorseName(0), "-");
    EXPECT_EQ(engine->getHorseTrainer(12), h.pTrainer != nullptr ? h.pTrainer->id : 0);
    // The name for a course may carry an addition, so only its beginning is checked.
    EXPECT_EQ(std::string(engine->getHorseNameForCourse(1, 12, nullptr)).rfind(h.name(), 0), 0u);
    // A name passed in takes the place of the horse's own.
    EXPECT_EQ(std::string(engine->getHorseNameForCourse(1, 12, "Other")).rfind("Other", 0), 0u);
    horseView view;
    // The game runs on schedule 1. Neither 0 nor the game's own schedule counts as another region,
    // but 2 does.
    view.homeSchedule = 0;
    EXPECT_FALSE(engine->isOtherRegionHorse(view));
    view.homeSchedule = 1;
    EXPECT_FALSE(engine->isOtherRegionHorse(view));
    view.homeSchedule = 2;
    EXPECT_TRUE(engine->isOtherRegionHorse(view));
}

}  // namespace

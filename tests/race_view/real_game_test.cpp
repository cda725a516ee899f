// Races of a real game's programme settled at once by the race view through
// the game interface: every runner placed or down, the result the game's.
#include <cstring>
#include <string>

#include "game_interface_b_world.h"
#include "race_view/game_race_link.h"
#include "race_view/race_view.h"

namespace {

class realGameRaces : public gameInterfaceWorld {
  protected:
    // The link the wiring points to is a local of the test body and is already destroyed here, so
    // the pointer is dropped before the game itself is ended.
    void TearDown() override {
        raceViewWiring = raceViewContext{};
        theRaceView = raceViewState{};
        gameInterfaceWorld::TearDown();
    }
};

}  // namespace

// Settles a whole day of flat racing, then one of jumping, without running a frame. For each race
// the order is fixed: prepare it, let the view run it, process the result, compare the placings
// and only then advance the day.
TEST_F(realGameRaces, TodaysRacesSettleAtOnceThroughTheView) {
    for (int jumps : {0, 1}) {
        if (jumps == 1) {
            // Both passes share one fixture object, so the flat game is ended by hand before the
            // jumps game starts. The first pass's link went out of scope with its iteration, and
            // googletest calls TearDown again at the end.
            TearDown();
            started = false;
        }
        startGame(1, jumps, 1, 11 + jumps);
        gameRaceLink link(*g, table, 1, false);
        raceViewWiring = raceViewContext{};
        raceViewWiring.game = &link;
        int races = 0;
        // The limit of 18 stops the loop if the day fails to end.
        for (bool dayEnded = false; !dayEnded && races < 18; ++races) {
            ASSERT_TRUE(g->prepareNextRace(table)) << "race " << races + 1;
            int m = 0, r = 0;
            // Taken before advanceRaceDay, so m and r still name the race just prepared when its
            // placings are read below.
            g->getCurrentRace(m, r);
            ASSERT_TRUE(quickRaceResult()) << "race " << races + 1;
            // A settled race stands one past its last section: with 32 sections, currentSection
            // ends at 33.
            EXPECT_EQ(theViewRunState.currentSection, theViewRunState.sectionCount + 1);
            bool record = false;
            int time = 0;
            link.processRaceResult(record, time);
            EXPECT_GT(time, 0);
            // Places count from 1, and the value is a runner's number, so it must lie between 1
            // and the number of runners.
            const int winner = table.meetings[m].placings[r][1];
            EXPECT_GE(winner, 1);
            EXPECT_LE(winner, theRaceView.race.runners);
            EXPECT_EQ(link.placing(1), winner);
            dayEnded = g->advanceRaceDay();
        }
        EXPECT_GT(races, 0);
    }
}

// The title line reads "(Course) 1m, Good": no table padding after a whole
// number of miles.
TEST_F(realGameRaces, TheShownRacesDistanceHasNoTrailingBlank) {
    startGame(1, 1, 1, 12);
    gameRaceLink link(*g, table, 1, false);
    raceViewWiring = raceViewContext{};
    raceViewWiring.game = &link;
    int wholeMiles = 0;
    for (bool dayEnded = false; !dayEnded;) {
        ASSERT_TRUE(g->prepareNextRace(table));
        raceViewRace race;
        ASSERT_TRUE(link.shownRace(race));
        ASSERT_FALSE(race.distanceText.empty());
        EXPECT_NE(race.distanceText.back(), ' ') << "'" << race.distanceText << "'";
        // Only distances in whole miles are counted: a text such as "1m" has no f in it.
        if (race.distanceText.find('f') == std::string::npos) ++wholeMiles;
        // The race is still run and processed, although only its text is tested, so that the day
        // can move on to the next one.
        ASSERT_TRUE(quickRaceResult());
        bool record = false;
        int time = 0;
        link.processRaceResult(record, time);
        dayEnded = g->advanceRaceDay();
    }
    // Without at least one whole-mile race in the day, the check for a trailing blank would not
    // have met the case it is for.
    EXPECT_GT(wholeMiles, 0);
}

TEST_F(realGameRaces, KitHorsesAreWrittenBackToTheirFilesAfterTheRace) {
    startGame(1, 0, 1, 17);
    gameRaceLink link(*g, table, 1, false);
    raceViewWiring = raceViewContext{};
    raceViewWiring.game = &link;
    ASSERT_TRUE(g->prepareNextRace(table));
    int m = 0, r = 0;
    g->getCurrentRace(m, r);
    const raceCardView& card = table.meetings[m].races[r];
    ASSERT_GE(card.runners, 3);
    // Two runners came from kit files carrying the kit's header fields; the
    // third runner's file is cut short and is left as it is.
    char paths[31][260] = {};
    const std::uint8_t block[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int k = 1; k <= 3; ++k) {
        const std::string path = user.file("kit" + std::to_string(k) + ".hrs");
        // The array is indexed by runner number and starts zeroed, so entry 0 and the runners
        // above 3 keep an empty path.
        std::snprintf(paths[k], sizeof paths[k], "%s", path.c_str());
        // The number 40 + k differs per runner (41, 42, 43), so a header written to the wrong file
        // shows up when it is read back.
        ASSERT_TRUE(g->exportHorse(card.horseId[k], paths[k], "kit note", block, 10, 40 + k, 7, 8));
    }
    const std::string cut = testing_support::readFile(paths[3]).substr(0, 100);
    testing_support::writeFile(paths[3], cut);
    // Read before the race, as the horse in memory changes with it.
    const int racesBefore = theWorld.horses[static_cast<std::size_t>(card.horseId[1])]->runsAll[0];
    ASSERT_TRUE(quickRaceResult());
    bool record = false;
    int time = 0;
    link.processRaceResult(record, time);
    // Two of the three files count as written; the third, cut to 100 bytes, must keep exactly
    // those bytes.
    EXPECT_EQ(link.writeBackKitHorses(paths), 2);
    EXPECT_EQ(testing_support::readFile(paths[3]), cut);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("runner " + std::to_string(k));
        std::int32_t version = 0, value = 0;
        char text[31] = {};
        std::uint8_t back[10] = {};
        std::uint8_t b1 = 0, b2 = 0;
        // File 1 goes into runner 2's slot and file 2 into runner 1's, so the run count checked
        // below has to come from the file and not from the horse already in memory. Both files
        // were written before either slot is overwritten.
        const int slot = card.horseId[k == 1 ? 2 : 1];  // read into another runner's slot
        ASSERT_TRUE(
            g->importHorse(slot, 0, paths[k], version, text, back, 10, value, b1, b2, true));
        EXPECT_STREQ(text, "kit note");
        EXPECT_EQ(std::memcmp(back, block, 10), 0);
        EXPECT_EQ(value, 40 + k);
        EXPECT_EQ(b1, 7);
        EXPECT_EQ(b2, 8);
        // The file carries the horse as it came out of the race.
        if (k == 1) {
            EXPECT_EQ(theWorld.horses[static_cast<std::size_t>(slot)]->runsAll[0], racesBefore + 1);
        }
    }
}

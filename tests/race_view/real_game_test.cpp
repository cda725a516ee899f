// Races of a real game's programme settled at once by the race view through
// the game interface: every runner placed or down, the result the game's.
#include "game_interface_b_world.h"
#include "race_view/game_race_link.h"
#include "race_view/race_view.h"

namespace {

class realGameRaces : public gameInterfaceWorld {
  protected:
    void TearDown() override {
        raceViewWiring = raceViewContext{};
        theRaceView = raceViewState{};
        gameInterfaceWorld::TearDown();
    }
};

}  // namespace

TEST_F(realGameRaces, TodaysRacesSettleAtOnceThroughTheView) {
    for (int jumps : {0, 1}) {
        if (jumps == 1) {
            TearDown();
            started = false;
        }
        startGame(1, jumps, 1, 11 + jumps);
        gameRaceLink link(*g, table, 1, false);
        raceViewWiring = raceViewContext{};
        raceViewWiring.game = &link;
        int races = 0;
        for (bool dayEnded = false; !dayEnded && races < 18; ++races) {
            ASSERT_TRUE(g->prepareNextRace(table)) << "race " << races + 1;
            int m = 0, r = 0;
            g->getCurrentRace(m, r);
            ASSERT_TRUE(quickRaceResult()) << "race " << races + 1;
            EXPECT_EQ(theViewRunState.currentSection, theViewRunState.sectionCount + 1);
            bool record = false;
            int time = 0;
            link.processRaceResult(record, time);
            EXPECT_GT(time, 0);
            const int winner = table.meetings[m].placings[r][1];
            EXPECT_GE(winner, 1);
            EXPECT_LE(winner, theRaceView.race.runners);
            EXPECT_EQ(link.placing(1), winner);
            dayEnded = g->advanceRaceDay();
        }
        EXPECT_GT(races, 0);
    }
}

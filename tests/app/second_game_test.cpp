// A game ended from the office and a new one started in the same program:
// the second must be the game a fresh program gives for the same set-up.
#include "app_fixture.h"

#include <string>
#include <vector>

#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/navigation.h"

namespace {

// The first horses of the world, the first race day's cards and the first
// race's placings once it is settled at once.
std::vector<std::string> fingerprint() {
    std::vector<std::string> lines;
    for (int ref = 1; ref <= 60; ++ref) {
        horseView view;
        if (pGameEngine->getHorseView(view, ref, nullptr, true) && view.name != nullptr)
            lines.push_back("horse " + std::to_string(ref) + " " + view.name);
    }
    actOnResult(screenOffice, screenRaceDay);
    int meeting = 0, race = 0;
    pGameEngine->getCurrentRace(meeting, race);
    lines.push_back("race " + std::to_string(meeting) + "/" + std::to_string(race));
    for (int m = 1; m <= todayMeetings.meetingCount; ++m) {
        const meetingView& day = todayMeetings.meetings[m];
        for (int r = 1; r <= day.raceCount; ++r) {
            const raceCardView& card = day.races[r];
            std::string line = "card " + std::to_string(m) + "/" + std::to_string(r) + ":";
            for (int i = 1; i <= card.runners && i < cardRunnerSlots; ++i)
                line += " " + std::to_string(card.horseId[i]) + "@" + card.priceText[i];
            lines.push_back(line);
        }
    }
    actOnResult(screenRaceDay, screenRaceResult);
    std::string placed = "placed";
    for (int p = 1; p <= 3; ++p)
        placed += " " + std::to_string(todayMeetings.meetings[meeting].placings[race][p]);
    lines.push_back(placed);
    return lines;
}

}  // namespace

TEST_F(appTest, AGameStartedAfterQuittingIsTheGameAFreshProgramGives) {
    startGameToOffice(1);
    const std::vector<std::string> first = fingerprint();
    ASSERT_GT(first.size(), 40u);
    actOnResult(screenOffice, resultEndGame);
    ASSERT_EQ(pGameEngine, nullptr);
    ASSERT_EQ(currentScreen, screenTitle);
    runFrames(3);

    goToScreen(screenNewGameOptions);
    runFrames(2);
    saveSlot = 1;
    ASSERT_TRUE(startNewGame());
    ASSERT_TRUE(runUntilScreen(screenOffice, 20)) << currentScreen;
    runFrames(2);
    const std::vector<std::string> second = fingerprint();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]);
}

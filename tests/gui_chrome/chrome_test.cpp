/*
 * Draws parts of the screen chrome on a headless screen and checks buttons, pixels and formatted
 * texts. Each drawing case hands its draw code to showScreen, runs one or more frames, and only
 * then asks for button states or counts ink in rectangles that a part should fill or leave alone.
 * Results caught by reference inside the draw code are likewise read after the frames. The global
 * setup block and the world steer what is drawn, so a case sets them before showing the screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chrome_fixture.h"
#include "game_interface/course_views.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "test_support/placeholder_pictures.h"
#include "world/game_world.h"

namespace {

// One screen number carries all the cases; the draw code passed with it decides what appears.
constexpr screenId chromeScreen = screenOffice;

TEST_F(chromeTest, TheBackButtonShowsTheHistoryDepthAndHomeFromThree) {
    struct depthCase {
        int depth;
        bool stackAt10, stackAt18, home;
    };
    // A history of depth d shows the stack pictures k = 1 to d - 1: none at depth 1, the one at y
    // 10 at depth 2, and those at y 10 and 18 at depth 3.
    const depthCase cases[] = {
        {1, false, false, false}, {2, true, false, false}, {3, true, true, true}};
    for (const depthCase& c : cases) {
        // Without clearing, the entries of the previous case would add to the depth.
        gui->clearHistory();
        for (int i = 0; i < c.depth; ++i) gui->history().push(screenHistory::entry{});
        showScreen(chromeScreen, [] { drawBackButton(); });
        runFrames(1);
        EXPECT_TRUE(gui->hasButton(10)) << c.depth;
        EXPECT_EQ(gui->buttonState(10), 4) << c.depth;
        EXPECT_EQ(gui->hasButton(29), c.home) << c.depth;
        // Stack pictures 30 x 8 at (990, 2 + 8k), faint over the canvas.
        EXPECT_EQ(inkOnCanvas(995, 12, 1015, 17) > 0, c.stackAt10) << c.depth;
        EXPECT_EQ(inkOnCanvas(995, 20, 1015, 25) > 0, c.stackAt18) << c.depth;
        // A third stack picture would start at y 26 and leave ink here.
        EXPECT_EQ(inkOnCanvas(995, 28, 1015, 33), 0) << c.depth;
    }
}

TEST_F(chromeTest, TheSwitchShowsTheViewAndAClickTurnsItOver) {
    gameSetupBlock.viewDiscipline = 1;
    showScreen(chromeScreen, [] { drawFlatJumpsToggle(0, 0, false); });
    runFrames(2);
    // The button of the view now shown is in state 4, the other one in state 1. With the view at 1
    // that is 146, and after the click the two change places.
    EXPECT_EQ(gui->buttonState(146), 4);
    EXPECT_EQ(gui->buttonState(145), 1);
    clickAt(10, 60);  // the switch at (0, 52)
    bool took = false;
    // The handler stands on the left of the or, so it is called in each frame even after it has
    // once answered true.
    runFrames(2, [&](int) { took = handleFlatJumpsToggle() || took; });
    EXPECT_TRUE(took);
    EXPECT_EQ(gameSetupBlock.viewDiscipline, 0);
    EXPECT_EQ(gui->buttonState(145), 4);
    EXPECT_EQ(gui->buttonState(146), 1);

    // Without jumps racing the switch shows only when forced.
    theWorld.jumpsRacing = 0;
    showScreen(chromeScreen, [] { drawFlatJumpsToggle(0, 0, false); });
    runFrames(1);
    EXPECT_FALSE(gui->hasButton(145));
    showScreen(chromeScreen, [] { drawFlatJumpsToggle(300, 10, true); });
    runFrames(1);
    EXPECT_TRUE(gui->hasButton(145));
}

TEST_F(chromeTest, ListModesFollowTheGameTheViewAndTheCourse) {
    struct modeCase {
        bool jumpsRacing;
        int discipline, byGame, byView;
    };
    // By view, the mode is the discipline plus 1 whatever the game. By game it is the same with
    // jumps racing, but 0 for either discipline without it.
    const modeCase cases[] = {{false, 0, 0, 1}, {false, 1, 0, 2}, {true, 0, 1, 1}, {true, 1, 2, 2}};
    for (const modeCase& c : cases) {
        theWorld.jumpsRacing = c.jumpsRacing ? 1 : 0;
        gameSetupBlock.viewDiscipline = c.discipline;
        setListModeByGame();
        EXPECT_EQ(gameSetupBlock.params.listMode, c.byGame);
        setListModeByView();
        EXPECT_EQ(gameSetupBlock.params.listMode, c.byView);
    }
    // A course's kind decides on its own here: kind 2 gives mode 2 and kind 0 gives mode 1, though
    // the view was left at 1.
    courseView course;
    course.kind = 2;
    setListModeByCourse(course);
    EXPECT_EQ(gameSetupBlock.params.listMode, 2);
    course.kind = 0;
    setListModeByCourse(course);
    EXPECT_EQ(gameSetupBlock.params.listMode, 1);
}

// A number with its own picture is kept, as 12 is; one without is replaced by another number, as
// 37 is by 8.
TEST_F(chromeTest, PortraitNumbersFallBackWithoutTheirPictures) {
    EXPECT_EQ(trainerPortraitNumber(37), 8);
    EXPECT_EQ(trainerPortraitNumber(12), 12);
    EXPECT_EQ(jockeyPortraitNumber(41), 2);
    EXPECT_EQ(jockeyPortraitNumber(20), 20);
    gameSetupBlock.schedule = 2;
    // The schedule is part of the picture's path, so the new file counts for schedule 2 only. The
    // lookup follows the schedule at each call: 37 is found under 2 and falls back to 8 again
    // under 1.
    testing_support::writePlaceholderPicture("gfx/portraits/2/trainers/37.bmp", 60, 76, 0xFF90A0B0);
    EXPECT_EQ(trainerPortraitNumber(37), 37);
    gameSetupBlock.schedule = 1;
    EXPECT_EQ(trainerPortraitNumber(37), 8);

    horseView horse;
    struct horseCase {
        int id, colouring, picture;
    };
    // Both the horse's number and its colouring matter: 120 and 121 differ with colouring 2, while
    // colourings 0 and 7 give horse 120 the same picture, 19.
    const horseCase cases[] = {
        {120, 2, 201}, {121, 2, 202}, {120, 0, 19}, {120, 7, 19}, {52, 1, 153}};
    for (const horseCase& c : cases) {
        horse.reference = c.id;
        horse.colouring = static_cast<std::uint8_t>(c.colouring);
        EXPECT_EQ(horsePortraitNumber(horse), c.picture) << c.id << " " << c.colouring;
    }
    // The remainder by 10 plus 1 keeps the picture between 1 and 10: silks 37 give 8, silks 40
    // give 1. A player's own trainer row is included.
    for (int row : {1, 5, 37, playerRow(2)})
        EXPECT_EQ(trainerSilksNumber(row), game->getTrainerSilks(row) % 10 + 1) << row;
}

TEST_F(chromeTest, TheFormattersWriteCountsWeightsAndBookings) {
    // For 0 and 1 a whole text replaces the number and the suffix is ignored; from 2 on the number
    // is followed by the suffix, or stands alone when that is null.
    EXPECT_STREQ(formatCount(1, " runners"), locText(648));
    EXPECT_STREQ(formatCount(1, nullptr), "just one");
    EXPECT_STREQ(formatCount(0, " runners"), "none");
    EXPECT_STREQ(formatCount(25, nullptr), "25");
    EXPECT_STREQ(formatCount(3, " runners"), "3 runners");

    jockeyView jockey;
    jockey.name = "P Smith";
    struct weightCase {
        int claim, extra;
        const char* text;
    };
    // An apprentice claim puts its figure in brackets after the name and shortens the unit to lb;
    // without one the unit is text 642. Extra weight of 0 adds nothing.
    const weightCase weights[] = {{5, 2, "P Smith(5) +2lb"},
                                  {5, 0, "P Smith(5)"},
                                  {0, 2, "P Smith +2 pounds"},
                                  {0, 0, "P Smith"}};
    for (const weightCase& c : weights) {
        jockey.apprenticeClaim = c.claim;
        EXPECT_STREQ(formatNameWeight(jockey, c.extra), c.text);
    }

    const std::string master = game->getTrainerName(37), retainer = game->getTrainerName(5);
    ASSERT_FALSE(master.empty());
    struct bookingCase {
        int retainer, master, claim;
        std::string text;
    };
    // A master comes before a retainer: with one set, the claim chooses between "Apprenticed to"
    // and "Attached to". The retainer is named only without a master, even if there is a claim,
    // and a claim alone gives an empty text.
    const bookingCase bookings[] = {{0, 37, 3, "Apprenticed to " + master},
                                    {5, 37, 0, "Attached to " + master},
                                    {5, 0, 3, "Retained by " + retainer},
                                    {0, 0, 5, ""}};
    for (const bookingCase& c : bookings) {
        jockey.trainerRefs[0] = c.retainer;
        jockey.trainerRefs[1] = c.master;
        jockey.apprenticeClaim = c.claim;
        EXPECT_EQ(formatJockeyBooking(jockey), c.text);
    }
}

TEST_F(chromeTest, TheMoneyLineShowsTheDateWithTwoPlayersNotThree) {
    // Indexed by the number of players, so entries 2 and 3 are the ones used.
    int corner[4] = {};
    for (int players : {2, 3}) {
        gameSetupBlock.playerCount = players;
        showScreen(chromeScreen, [] { drawPlayersMoneyLine(); });
        runFrames(1);
        EXPECT_GT(inkOnCanvas(110, 13, 400, 30), 0) << players;
        EXPECT_EQ(inkOnCanvas(720, 13, 1000, 30) > 0, players == 2) << players;
        // The last 90 pixels of the line hold the corner picture. The date is drawn with two
        // players only, so equal ink for both counts means it adds nothing there.
        corner[players] = inkOnCanvas(gui->screenWidth() - 90, 13, gui->screenWidth(), 30);
    }
    EXPECT_EQ(corner[2], corner[3]) << "the date ends clear of the corner picture";
}

TEST_F(chromeTest, TheStatusLinePlacesItsTextsAndReturns370) {
    gameSetupBlock.bettingGame = 1;
    std::int32_t answer = 0;
    showScreen(chromeScreen, [&] { answer = drawStatusLine(0, true, true); });
    runFrames(1);
    // The value is the status line's answer, kept by the draw code for reading after the frame.
    EXPECT_EQ(answer, 370);
    EXPECT_GT(inkOnCanvas(720, 6, 800, 20), 0) << "the date";
    EXPECT_GT(inkOnCanvas(120, 6, 200, 20), 0) << "the mode";
    EXPECT_GT(inkOnCanvas(120, 44, 200, 58), 0) << "the yard";
    EXPECT_GT(inkOnCanvas(530, 44, 700, 58), 0) << "the records";
    EXPECT_GT(inkOnCanvas(75, 7, 105, 45), 0) << "the small portrait";
    EXPECT_GT(inkOnCanvas(440, 7, 580, 30), 0) << "the player, centred";
    // The header returns the status line's answer only with the status line.
    gameSetupBlock.bettingGame = 0;
    gameSetupBlock.simpleTraining = 0;
    // The first flag asks for the status line: with it the header passes on 370, without it the
    // answer is 0.
    showScreen(chromeScreen, [&] { answer = drawScreenHeader(true, false, true); });
    runFrames(1);
    EXPECT_EQ(answer, 370);
    showScreen(chromeScreen, [&] { answer = drawScreenHeader(false, true, true); });
    runFrames(1);
    EXPECT_EQ(answer, 0);
}

class chromeLongNameTest : public chromeTest {
  protected:
    // The name has to be in place before the base SetUp, which copies the names into the new
    // game's record.
    void SetUp() override {
        playerNames[0] = "Bartholomew Longname";  // the longest a name may be
        chromeTest::SetUp();
    }
};

TEST_F(chromeLongNameTest, ALongNameInTheTitleStopsShortOfTheDate) {
    gameSetupBlock.bettingGame = 1;
    gameSetupBlock.viewedPlayer = 1;
    // A seven-digit sum makes the centred title longer still.
    game->setAllPlayersMoney(1234567);
    showScreen(chromeScreen, [&] { drawStatusLine(0, false, true); });
    runFrames(1);
    EXPECT_GT(inkOnCanvas(440, 7, 580, 35), 0) << "the player, centred";
    // Both strips lie in the gaps on either side of the title, so a single pixel of ink means that
    // it ran into its neighbour.
    EXPECT_EQ(inkOnCanvas(262, 7, 300, 35), 0) << "clear of the mode";
    EXPECT_EQ(inkOnCanvas(714, 7, 719, 35), 0) << "clear of the date";
    EXPECT_GT(inkOnCanvas(720, 6, 800, 20), 0) << "the date";
    runFrames(2);
    screenshot("status_line_long_name");
}

TEST_F(chromeTest, TheLongestDateStaysLeftOfTheCornerPicture) {
    theWorld.today = 268;  // Wednesday 24 September
    showScreen(chromeScreen, [&] { drawStatusLine(0, false, false); });
    runFrames(1);
    const std::string date = std::string(game->getShortDateText(268, game->getYear()));
    // Makes sure the day really gives a long month name; with a short date the checks below would
    // pass without proving anything.
    ASSERT_NE(date.find("September"), std::string::npos) << date;
    EXPECT_GT(inkOnCanvas(700, 6, 930, 20), 0) << "the date";
    EXPECT_EQ(inkOnCanvas(932, 6, 1000, 20), 0) << "nothing under the corner picture";
    // The players' money line puts the same date in the same place.
    gameSetupBlock.playerCount = 2;
    showScreen(chromeScreen, [] { drawPlayersMoneyLine(); });
    runFrames(1);
    EXPECT_GT(inkOnCanvas(700, 13, 930, 30), 0) << "the money line's date";
    EXPECT_EQ(inkOnCanvas(932, 13, 1000, 30), 0) << "the money line's date under the picture";
}

// The lowest class with a win picks the badge: 230 + class for the leader, 209 + class for another
// horse. Wins of 0, 4 and 1 give the leader 232, as class 2 comes first and the number of wins
// does not matter. Without class wins the leader gets 230 and others none; with leader only,
// classes are ignored.
TEST_F(chromeTest, BadgesFollowLeadersAndClassCounts) {
    struct badgeCase {
        const char* what;
        bool leader, checkLeader, leaderOnly;
        int c1, c2, c3, badge;
    };
    const badgeCase cases[] = {
        {"the leader, leader only", true, true, true, 1, 0, 0, 230},
        {"the leader with class 1", true, true, false, 1, 0, 0, 231},
        {"the leader with class 2 first", true, true, false, 0, 4, 1, 232},
        {"the leader with class 3", true, true, false, 0, 0, 2, 233},
        {"the leader without classes", true, true, false, 0, 0, 0, 230},
        {"not checked: class badges", true, false, false, 0, 3, 0, 211},
        {"another horse with class 1", false, true, false, 2, 2, 0, 210},
        {"another horse with class 3", false, true, false, 0, 0, 1, 212},
        {"another horse without classes", false, true, false, 0, 0, 0, 0},
        {"another horse, leader only", false, true, true, 5, 0, 0, 0},
    };
    makeLeaders(120, 37, 12);
    // Confirms that the figures given to horse 120 really made it the leader, on which the
    // expected badges rest.
    ASSERT_EQ(game->getLeadingHorse(false), 120);
    int row = 0;
    showScreen(chromeScreen, [&] {
        gui->addTable(1, false, 0, 100, 100, 300, 12, 12, 3, 20, false, 0);
        gui->setColumn(1, 100, 0xFFFFFFFF, false, false, 0, 0, false);
        for (const badgeCase& c : cases) {
            ++row;
            horseView horse;
            // 121 stands for a horse that is not the leader.
            horse.reference = c.leader ? 120 : 121;
            horse.classWins[0][1] = c.c1;
            horse.classWins[0][2] = c.c2;
            horse.classWins[0][3] = c.c3;
            markLeadingHorse(row, 1, c.checkLeader, horse, c.leaderOnly);
        }
        gui->finishTable(0);
    });
    runFrames(1);
    // The draw code has counted this up to the number of cases; starting over makes the check walk
    // the same rows in the same order.
    row = 0;
    for (const badgeCase& c : cases) EXPECT_EQ(badgeInCell(1, ++row, 1), c.badge) << c.what;
}

TEST_F(chromeTest, TrainerAndJockeyLeadersAndRegionIcons) {
    makeLeaders(120, 37, 12);
    ASSERT_EQ(game->getLeadingTrainer(0, false), 37);
    ASSERT_EQ(game->getLeadingJockey(1, false), 12);
    // Jockey 12 must lead over jumps only, or row 4, which shows him as a flat jockey, could
    // rightly get a badge.
    ASSERT_NE(game->getLeadingJockey(0, false), 12);
    bool home = true, away = false;
    showScreen(chromeScreen, [&] {
        gui->addTable(1, false, 0, 100, 100, 300, 8, 8, 2, 20, false, 0);
        gui->setColumn(1, 100, 0xFFFFFFFF, false, false, 0, 0, false);
        trainerView trainer;
        trainer.reference = 37;
        markLeadingTrainer(1, 1, trainer);
        trainer.reference = 38;
        markLeadingTrainer(2, 1, trainer);
        jockeyView jockey;
        jockey.reference = 12;
        jockey.flatJockey = 0;  // a jumps jockey: the jumps leader counts
        markLeadingJockey(3, 1, jockey);
        jockey.flatJockey = 1;
        markLeadingJockey(4, 1, jockey);
        // Region 0 gets no icon unless the last argument asks for it; any other region does, with
        // picture 280 + region, so region 5 gives 285.
        setRegionCellIcon(5, 1, 0, false);
        setRegionCellIcon(6, 1, 0, true);
        setRegionCellIcon(7, 1, 5, false);
        // The last argument is the region to compare with: the same region draws nothing and
        // answers false, another one is stamped and answers true.
        home = stampRegionIcon(600, 600, 2, 2);
        away = stampRegionIcon(600, 620, 3, 2);
        gui->finishTable(0);
    });
    runFrames(1);
    EXPECT_EQ(badgeInCell(1, 1, 1), 230);
    EXPECT_EQ(badgeInCell(1, 2, 1), 0);
    EXPECT_EQ(badgeInCell(1, 3, 1), 230);
    EXPECT_EQ(badgeInCell(1, 4, 1), 0);
    EXPECT_EQ(badgeInCell(1, 5, 1), 0);
    // A badge number of 0 could also come from a picture of some other colour, so the cell is
    // checked to have no image at all.
    EXPECT_FALSE(gui->cellHasImage(1, 5, 1));
    EXPECT_EQ(badgeInCell(1, 6, 1), 280);  // data set 1, country 0
    EXPECT_EQ(badgeInCell(1, 7, 1), 285);
    EXPECT_FALSE(home);
    EXPECT_TRUE(away);
    EXPECT_EQ(inkOnCanvas(600, 600, 612, 612), 0);
    EXPECT_GT(inkOnCanvas(600, 620, 612, 632), 0);
}

}  // namespace

namespace {

TEST_F(chromeTest, ABadYardFormatIsPrintedAsItStands) {
    guiTexts.clear();
    // All 668 texts are added again in order, since position gives the number. Text 48 now has %s
    // where the box count belongs and a %n; formatting with it would take a number for a pointer.
    for (int n = 1; n <= 668; ++n) guiTexts.addLine(n == 48 ? "Yard %s %s %n" : "x", true);
    std::int32_t answer = 0;
    showScreen(chromeScreen, [&] { answer = drawStatusLine(playerRow(1), true, false); });
    runFrames(1);
    // The status line still finishes with its usual answer, and the yard's place holds ink, so the
    // text was printed rather than dropped.
    EXPECT_EQ(answer, 370);
    EXPECT_GT(inkOnCanvas(120, 44, 200, 58), 0);
}

}  // namespace

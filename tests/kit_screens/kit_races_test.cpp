// Screen 61: league and game race files listed, one loaded with its notes,
// music and runners, and every bad file refused with nothing of the kit
// changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/day_flow.h"
#include "app/kit_screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "kit_fixture.h"
#include "season/form_book.h"
#include "test_support/scratch.h"
#include "world/form_card.h"
#include "world/race_details.h"

namespace {

using testing_support::writeFile;

// Byte offsets into a stored race file: a 12-byte head, the form card, the race details, then the
// horse ids. The later offsets follow the storedSize constants, so a change to either record moves
// them too, while a change to the head must be made here by hand.
constexpr std::size_t headSize = 12;
constexpr std::size_t raceAt = headSize + formCard::storedSize;
constexpr std::size_t horseIdsAt = raceAt + raceDetails::storedSize;

// The size test must come first: the sizes are unsigned, so a tail longer than s would wrap the
// start position round and compare would throw. For "league1.wav" and ".wav" the comparison starts
// at 11 - 4 = 7.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test starts with exported files on disk and the kit in league mode, but with the kit not
// yet entered. A test adds its own files or changes the mode first, then calls openRaceFiles and
// picks a file by name through chooseFile.
class kitRaces : public kitTest {
  protected:
    void SetUp() override {
        kitTest::SetUp();
        theRaceKit.kitLeagueMode = 1;  // the kit keeps its mode across visits
        makeExports();
    }
    void openRaceFiles() {
        enterKit();
        openFromPage(65, screenKitRaceFiles);
    }
    // Looks the name up in column 8 of the list. Rows count from 1, so 0 is free to mean that the
    // file is not listed.
    int rowOfFile(const std::string& name) {
        for (int r = 1; r <= pGuiManager->tableRowCount(1); ++r)
            if (name == pGuiManager->tableCellText(1, r, 8)) return r;
        return 0;
    }
    // The row is looked up again at each call instead of being assumed from the order of writing.
    // A failed ASSERT here leaves only this helper, so the tests check the loaded state themselves
    // afterwards.
    void chooseFile(const std::string& name) {
        const int row = rowOfFile(name);
        ASSERT_NE(row, 0) << name;
        clickCell(1, row, 1);
        runUntilScreen(screenKitRaceFiles, 10);
        runFrames(1);
    }
};

TEST_F(kitRaces, ALeagueRaceLoadsWithItsNotesMusicAndRunners) {
    // The file gets 31 lines: one of 300 letters ending in CR LF, then "note 2" to "note 31". That
    // goes past both limits checked below: the long line is cut to 200 characters without its CR,
    // and the last line is dropped. Line n lands at index n - 1, so index 29 holds "note 30".
    std::string notes = std::string(300, 'n') + "\r\n";
    for (int i = 2; i <= 31; ++i) notes += "note " + std::to_string(i) + "\n";
    writeFile(leagueFile("league1.notes"), notes);
    writeFile(leagueFile("league1.wav"), "RIFF");
    openRaceFiles();
    EXPECT_TRUE(pGuiManager->isBulletChecked(1));
    EXPECT_EQ(pGuiManager->tableRowCount(1), 1);
    EXPECT_EQ(pGuiManager->tableRowCount(2), 0);
    // Button state 2 is a button that cannot be used and 4 one that can, so 66 and 88 must read 4
    // once a race is loaded.
    EXPECT_EQ(pGuiManager->buttonState(66), 2);
    chooseFile("league1.rac");
    const raceKitState& k = theRaceKit;
    ASSERT_TRUE(k.kitRaceLoaded);
    EXPECT_EQ(k.kitChosenFile, 1);
    EXPECT_EQ(k.kitLoadError, 0);
    // This text is not in the .notes file written above, whose lines go to kitNoteLines; the two
    // must not be mixed up.
    EXPECT_STREQ(k.kitRaceNotes, "League round 3: the Arden cup");
    ASSERT_EQ(k.kitNoteLines.size(), 30u);
    EXPECT_EQ(k.kitNoteLines[0], std::string(200, 'n'));
    EXPECT_EQ(k.kitNoteLines[29], "note 30");
    EXPECT_TRUE(endsWith(k.kitSoundPath, "leagueraces\\league1.wav")) << k.kitSoundPath;
    EXPECT_EQ(pGuiManager->tableRowCount(2), raceRunners);
    EXPECT_EQ(pGuiManager->buttonState(66), 4);
    EXPECT_EQ(pGuiManager->buttonState(88), 4);
    EXPECT_EQ(gameSetupBlock.schedule, 1);
    // Over a runner's notes column the tip is that runner's line.
    guiTable* runners = pGuiManager->findTable(2);
    // The point lies 6 pixels into column 4 and 30 below the table's top. Its tip is the second
    // line of the notes file, index 1 of kitNoteLines. The table is laid out before its column
    // offsets are read.
    ASSERT_NE(runners, nullptr);
    runners->layout();
    injectMouseMove(pHge, static_cast<float>(runners->x() + runners->columnOffset(4) + 6),
                    static_cast<float>(runners->y() + 20 + 10));
    runFrames(2);
    ASSERT_NE(pGuiManager->tipText(), nullptr);
    EXPECT_STREQ(pGuiManager->tipText(), "note 2");
    screenshot("kit_race_loaded");
    // The form card of the race: the viewer on the file's card.
    click(230, 711);  // button 88
    ASSERT_TRUE(runUntilScreen(screenFormCard, 20)) << currentScreen;
    runFrames(2);
    EXPECT_TRUE(kitViewMode);
    EXPECT_EQ(gameSetupBlock.params.browseFlag, 1);
    screenshot("kit_form_card");
    click(static_cast<float>(pGuiManager->screenWidth() - 20), 12);  // back
    ASSERT_TRUE(runUntilScreen(screenKitRaceFiles, 20));
}

TEST_F(kitRaces, AGameRaceTakesItsNotesFromTheNameWithItsExtensionReplaced) {
    writeFile(gameRaceFile("race1.notes"), "from the game\r\n");
    openRaceFiles();
    click(176, 83);  // check item 2
    runFrames(3);
    ASSERT_TRUE(runUntilScreen(screenKitRaceFiles, 10));
    runFrames(2);
    // Mode 0 goes with bullet 2 and mode 1 with bullet 1. SetUp left the mode at 1, so this change
    // comes from the click.
    EXPECT_EQ(theRaceKit.kitLeagueMode, 0);
    EXPECT_TRUE(pGuiManager->isBulletChecked(2));
    EXPECT_FALSE(pGuiManager->isBulletChecked(1));
    chooseFile("race1.grac");
    ASSERT_TRUE(theRaceKit.kitRaceLoaded);
    EXPECT_STREQ(theRaceKit.kitRaceNotes, "");
    // The closing CR LF ends the one line and does not start an empty second one.
    ASSERT_EQ(theRaceKit.kitNoteLines.size(), 1u);
    EXPECT_EQ(theRaceKit.kitNoteLines[0], "from the game");
    EXPECT_TRUE(endsWith(theRaceKit.kitSoundPath, "gameraces\\race1.wav"))
        << theRaceKit.kitSoundPath;
    screenshot("kit_game_race_loaded");
}

TEST_F(kitRaces, EveryBadRaceFileIsRefusedAndTheKitKeepsWhatItHad) {
    struct badFile {
        const char* name;
        std::string bytes;
    };
    std::vector<badFile> bad;
    bad.push_back({"cut.rac", leagueRace.substr(0, leagueRace.size() / 2)});
    // Each call changes one int in a fresh copy of the good game race, so every file made this way
    // has a single wrong value to be refused for.
    auto corrupt = [&](const char* name, std::size_t at, std::int32_t value) {
        std::string b = gameRace;
        putInt(b, at, value);
        bad.push_back({name, b});
    };
    corrupt("runners31.rac", raceAt, 31);
    corrupt("slot.rac", horseIdsAt + 4, 2401);
    corrupt("schedule7.rac", 4, 7);
    // The value is the size of the whole file, more than the bytes that remain after the head.
    corrupt("comment.rac", 8, static_cast<std::int32_t>(gameRace.size()));
    for (const badFile& b : bad) writeFile(leagueFile(b.name), b.bytes);
    openRaceFiles();
    chooseFile("league1.rac");
    // k refers to the live kit state, so the checks in the loop read it as it is after each
    // refusal. The values to compare with are copied out below, before any bad file is chosen.
    const raceKitState& k = theRaceKit;
    ASSERT_TRUE(k.kitRaceLoaded);
    const std::string firstName = k.kitRaceRecord.name[1];
    const int runners = k.kitRaceRecord.card.runners;
    const int schedule = gameSetupBlock.schedule;
    // The runners' horses sit in slots of the kit's game. Their names are kept to show that a
    // refused file has not put its own horses there.
    std::vector<std::string> slotNames;
    for (int r = 1; r <= runners; ++r)
        slotNames.push_back(pGameEngine->getHorseName(k.kitRaceRecord.card.horseId[r]));
    const int cards = pGameEngine->getFormCardCount();
    for (const badFile& b : bad) {
        chooseFile(b.name);
        ASSERT_NE(pGuiManager->timedMessage(), nullptr) << b.name;
        EXPECT_EQ(pGuiManager->timedMessage()->text, locText(587)) << b.name;
        EXPECT_EQ(k.kitLoadError, 1) << b.name;
        EXPECT_EQ(k.kitChosenFileName, "league1.rac") << b.name;
        EXPECT_EQ(k.kitRaceRecord.card.runners, runners) << b.name;
        EXPECT_EQ(firstName, k.kitRaceRecord.name[1]) << b.name;
        EXPECT_STREQ(k.kitRaceNotes, "League round 3: the Arden cup") << b.name;
        EXPECT_EQ(gameSetupBlock.schedule, schedule) << b.name;
        EXPECT_EQ(pGameEngine->getFormCardCount(), cards) << b.name;
        // Runners count from 1 in the card's horseId and from 0 in slotNames, hence r - 1.
        for (int r = 1; r <= runners; ++r)
            EXPECT_EQ(slotNames[static_cast<std::size_t>(r - 1)],
                      pGameEngine->getHorseName(k.kitRaceRecord.card.horseId[r]))
                << b.name;
        runFrames(2);
    }
    screenshot("kit_bad_race_file");
}

TEST_F(kitRaces, ARaceWithAPlayersRunnerLoadsThoughTheKitHasNoPlayers) {
    // The race as if the player's yard had run its first runner, from a
    // second game of the same run.
    goToScreen(screenNewGameOptions);
    runFrames(2);
    gameSetupBlock.playerCount = 1;
    ASSERT_TRUE(startNewGame());
    ASSERT_TRUE(runUntilScreen(screenOffice, 20));
    formCardView view;
    // The view is not read again. The call names the newest card before currentCard and
    // exportRaceFile, which take no card number.
    ASSERT_TRUE(pGameEngine->getCardView(pGameEngine->getFormCardCount(), view));
    formCard* card = theFormBook.currentCard();
    ASSERT_NE(card, nullptr);
    // The card is changed in the form book itself and before the export, so the file carries the
    // player's trainer as its first runner's.
    card->trainerIds[1] = pGameEngine->getPlayerTrainerRef(1);
    ASSERT_TRUE(pGameEngine->exportRaceFile(gameRaceFile("player.grac").c_str()));
    endGame();
    ASSERT_TRUE(runUntilScreen(screenTitle, 20));
    runFrames(2);
    // Set before the kit is entered, since SetUp chose league mode and the file lies among the
    // game races.
    theRaceKit.kitLeagueMode = 0;
    openRaceFiles();
    chooseFile("player.grac");
    ASSERT_TRUE(theRaceKit.kitRaceLoaded);
    EXPECT_EQ(theRaceKit.kitLoadError, 0);
    EXPECT_EQ(theRaceKit.kitChosenFileName, "player.grac");
}

}  // namespace

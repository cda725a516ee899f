// Screen 62: the exported horses by trainer, a rating or a trainer name
// changed in a horse's own file, and the summary file.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/kit_screens.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "kit_fixture.h"
#include "test_support/scratch.h"
#include "writer_harness.h"

namespace {

using testing_support::readFile;
namespace fs = std::filesystem;

class kitHorses : public kitTest {
  protected:
    void SetUp() override {
        kitTest::SetUp();
        makeExports();
        enterKit();
        openFromPage(63, screenKitHorseFiles);
    }
    // The discipline the screen shows, whose rating the box sets.
    static int shown() { return gameSetupBlock.viewDiscipline == 1 ? 1 : 0; }
    // Row key of slot n in the horse table.
    int rowOf(int slot) {
        for (int r = 1; r <= pGuiManager->tableRowCount(2); ++r)
            if (pGuiManager->tableCellNumber(2, r, 11) == slot) return r;
        return 0;
    }
    void enterRating(int slot, const std::string& value) {
        clickCell(2, rowOf(slot), 6);
        ASSERT_EQ(pGuiManager->inputBoxState(1), 2);
        typeText(value);
        pressEnter();
        runUntilScreen(screenKitHorseFiles, 10);
        runFrames(2);
    }
};

TEST_F(kitHorses, TrainersAndHorsesAreListedAndATrainerFiltersWithItsTotals) {
    EXPECT_EQ(pGuiManager->tableRowCount(1), 3);  // all, then the two names
    EXPECT_EQ(pGuiManager->tableRowCount(2), 3);
    EXPECT_FALSE(pGuiManager->hasTable(3));
    screenshot("kit_horse_files");
    clickCell(1, 2, 1);  // the first trainer: the two "arden" horses
    ASSERT_TRUE(runUntilScreen(screenKitHorseFiles, 10));
    runFrames(2);
    EXPECT_EQ(theRaceKit.kitTrainerFilter, 1);
    EXPECT_EQ(pGuiManager->tableRowCount(2), 2);
    ASSERT_TRUE(pGuiManager->hasTable(3));
    const std::string popup = pGuiManager->tableCellText(3, 1, 1);
    EXPECT_NE(popup.find("Arden Stables"), std::string::npos) << popup;
    EXPECT_NE(popup.find(" 2 "), std::string::npos) << popup;
    screenshot("kit_horse_files_trainer");
    clickCell(1, 1, 1);  // all again
    ASSERT_TRUE(runUntilScreen(screenKitHorseFiles, 10));
    runFrames(2);
    EXPECT_EQ(pGuiManager->tableRowCount(2), 3);
}

TEST_F(kitHorses, ARatingIsWrittenToTheHorsesFileWithinItsBounds) {
    const std::string path = horseFile("b.hrs");
    struct ratingCase {
        std::string typed;
        int stored;
    };
    for (const ratingCase& c : {ratingCase{"95", 95}, ratingCase{"150", 130}, ratingCase{"12", 30},
                                ratingCase{"0", -1}}) {
        enterRating(2, c.typed);
        EXPECT_EQ(fileRating(path, shown()), c.stored) << c.typed;
    }
    screenshot("kit_horse_rating");
    // The file keeps its trainer and the fields the exporting screen gave.
    EXPECT_EQ(fileTrainer(path), "Brook Yard");
}

TEST_F(kitHorses, TheReservedRatingsActOnEveryListedHorse) {
    enterRating(1, "999");
    for (const char* f : {"a.hrs", "b.hrs", "c.hrs"})
        EXPECT_EQ(fileRating(horseFile(f), shown()), 51) << f;
    enterRating(1, "998");
    for (const char* f : {"a.hrs", "b.hrs", "c.hrs"})
        EXPECT_EQ(fileRating(horseFile(f), shown()), -1) << f;
    // Under a trainer only that trainer's horses.
    clickCell(1, 3, 1);  // Brook Yard
    ASSERT_TRUE(runUntilScreen(screenKitHorseFiles, 10));
    runFrames(2);
    enterRating(2, "999");
    EXPECT_EQ(fileRating(horseFile("b.hrs"), shown()), 51);
    EXPECT_EQ(fileRating(horseFile("a.hrs"), shown()), -1);
}

TEST_F(kitHorses, ATrainerNameIsCheckedThenWrittenToTheHorsesFileAlone) {
    const std::string before = readFile(horseFile("c.hrs"));
    clickCell(2, rowOf(3), 4);
    ASSERT_EQ(pGuiManager->inputBoxState(2), 2);
    EXPECT_STREQ(pGuiManager->inputBoxText(2), "Arden Stables");
    // Typing replaces the text: one character is too short.
    pGuiManager->setInputBoxText(2, "");
    typeText("x");
    pressEnter();
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text, "Invalid trainer name");
    EXPECT_EQ(readFile(horseFile("c.hrs")), before);
    runFrames(2);  // drawn on the frame after
    screenshot("kit_invalid_trainer");

    clickCell(2, rowOf(3), 4);
    pGuiManager->setInputBoxText(2, "");
    typeText("new yard");
    pressEnter();
    ASSERT_TRUE(runUntilScreen(screenKitHorseFiles, 10));
    EXPECT_EQ(fileTrainer(horseFile("c.hrs")), "new yard");
    EXPECT_EQ(fileTrainer(horseFile("a.hrs")), "Arden Stables");
    EXPECT_EQ(pGuiManager->tableRowCount(1), 4);
    EXPECT_NE(kitHorseTrainer(3), kitHorseTrainer(1));
}

TEST_F(kitHorses, TheSummaryHasALineOfNineFieldsPerListedHorse) {
    // A comma inside a name would split its field.
    ASSERT_EQ(setKitTrainerName(2, "Brook, Yard"), kitEditResult::done);
    goToScreen(screenKitHorseFiles);
    ASSERT_TRUE(runUntilScreen(screenKitHorseFiles, 10));
    runFrames(2);
    click(80, 750);  // button 60
    runFrames(2);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text, "Summary file written");
    const std::string summary = readFile(horseFile("summary.txt"));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < summary.size();) {
        const std::size_t end = summary.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(summary.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 7) << lines[i];
        EXPECT_EQ(lines[i].rfind(horseNames[i] + ",", 0), 0u) << lines[i];
    }
    EXPECT_NE(summary.find("Brook; Yard"), std::string::npos);
    horseView h;
    ASSERT_TRUE(pGameEngine->getHorseView(h, 1, nullptr, true));
    EXPECT_NE(lines[0].find("," + std::to_string(h.age) + "," + std::to_string(h.sex) + "," +
                            std::to_string(h.bestDistance[shown()]) + "f,"),
              std::string::npos)
        << lines[0];
    // Nothing but the exported horses and the summary is left in the folder.
    for (const fs::directory_entry& e : fs::directory_iterator(horseFile("")))
        EXPECT_TRUE(e.path().extension() == ".hrs" || e.path().filename() == "summary.txt")
            << e.path();
}

TEST_F(kitHorses, ASummaryThatCannotBeWrittenSaysSoAndNoneWithoutHorses) {
    fs::create_directories(horseFile("summary.txt"));
    click(80, 750);
    runFrames(2);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text, "Summary file could not be written");
    fs::remove(horseFile("summary.txt"));

    for (const char* f : {"a.hrs", "b.hrs", "c.hrs"}) fs::remove(horseFile(f));
    bool failed = true;
    countExportedHorses();
    EXPECT_FALSE(writeKitSummary(failed));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(fs::exists(horseFile("summary.txt")));
}

// The kit's writers rewrite their files whole: killed at random moments
// while they write two contents in turn, or on a full disk, each file holds
// one complete content and nothing new lies beside it.
TEST_F(kitHorses, TheSummaryAndARatingRewriteSurviveKillsAndAFullDisk) {
    file_safety::writerUnderTest summary;
    summary.file = horseFile("summary.txt");
    summary.write = [](int n) {
        theRaceKit.kitTrainerFilter = n;  // every trainer's horses, then the first's
        bool failed = false;
        return writeKitSummary(failed) && !failed;
    };
    file_safety::writerUnderTest rating;
    rating.file = horseFile("c.hrs");
    rating.write = [](int n) { return setKitHorseRating(3, n == 0 ? 60 : 70) == kitEditResult::done; };
    for (file_safety::writerUnderTest* w : {&summary, &rating}) {
        SCOPED_TRACE(w->file.filename().string());
        for (int n = 0; n < 2; ++n) {
            ASSERT_TRUE(w->write(n));
            w->contents[n] = file_safety::fileBytes(w->file);
        }
        ASSERT_NE(w->contents[0], w->contents[1]);
        EXPECT_EQ(file_safety::killWhileWriting(*w, 200, 2027), "");
        EXPECT_EQ(file_safety::writeOnFullDisk(*w), "");
    }
    theRaceKit.kitTrainerFilter = 0;
}

}  // namespace

/*
 * Records races into a form book and checks what comes back: cards, searches, the showcase history
 * and the detail files on disk. A test edits the shared race or its record, calls record() to turn
 * it into a card, and then queries the book. In the small world runner 4, Delta Dawn, wins and
 * runner 1, Alpha Star, is last, which most expected numbers rest on. User folder, slot and
 * capture switch are program-wide settings, so the fixture sets them before it creates the book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "results_fixture.h"
#include "race/race_comments.h"
#include "season/app_services.h"
#include "season/form_book.h"
#include "test_support/scratch.h"
#include "util/binary_image.h"
#include "world/game_options.h"
#include "world/race_recorder.h"

namespace {

using results_test::smallWorld;
namespace fs = std::filesystem;

// Gives each test its own scratch folder and an empty book in slot 2. Capture is off unless a test
// turns it on, so most tests write no detail files.
class FormBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        theGameOptions.setUserFolder((folder.path().string() + "/").c_str());
        setFormBookSlot(2);
        setRaceDetailCapture(false);
        book = std::make_unique<gFormBook>();
    }
    // The switch outlives the fixture, so it is turned off again for whatever test runs next.
    void TearDown() override { setRaceDetailCapture(false); }

    // The day is set before recording because the card takes it from the race. A failed ASSERT
    // leaves only this helper and not the calling test, which would go on without the new card.
    void record(course* layout, int day) {
        w.race.day = day;
        ASSERT_TRUE(book->recordRace(layout, w.record, nullptr));
    }

    testing_support::scratchFolder folder;
    smallWorld w{4};
    std::unique_ptr<gFormBook> book;
};

// Cards and finishing positions both count from 1, so the first card has index 1 and
// finishOrder[1] is the winner.
TEST_F(FormBookTest, CardOfARaceTakesGoingByLayoutAndTheMeetingsRaceNumber) {
    w.race.layout = 1;
    record(w.flat(), 150);
    formCard* c = book->currentCard();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(book->currentIndex(), 1);
    EXPECT_EQ(c->going, 6);
    EXPECT_EQ(c->raceNumber, 2);
    EXPECT_EQ(c->finishOrder[1], 4);
}

// The prize serves as a tag for telling the cards apart. After one race more than the book holds,
// the card with prize 1 is gone, prize 2 has moved down to index 1 and 9999 is last.
TEST_F(FormBookTest, TheCardAfterAFullBookDropsTheOldest) {
    for (int n = 1; n <= gFormBook::capacity; ++n) {
        w.race.prize = n;
        record(w.flat(), n == 1 ? 12 : 100);
    }
    w.race.prize = 9999;
    record(w.flat(), 101);
    EXPECT_EQ(book->cardCount(), gFormBook::capacity);
    EXPECT_EQ(book->card(1)->pRaceDetails->prize, 2);
    EXPECT_EQ(book->card(gFormBook::capacity)->pRaceDetails->prize, 9999);
    int day = 0;
    EXPECT_EQ(book->oldestDate(day), 1);
    EXPECT_EQ(day, 12);
}

// The count walks back from the newest card and stops at the first one from another day. With day
// 149 on top it is 0, although a card of day 150 lies below. Two more cards of day 150 make it 2
// and not 3.
TEST_F(FormBookTest, TodaysCardsCountFromTheNewestOnly) {
    record(w.flat(), 150);
    record(w.flat(), 149);
    EXPECT_EQ(book->countTodaysCards(), 0);
    record(w.flat(), 150);
    record(w.flat(), 150);
    EXPECT_EQ(book->countTodaysCards(), 2);
}

// Names match whole and without regard to case unless the prefix flag is set. Two names must have
// run in the same race, which leaves only the first card. An empty name finds nothing, where a
// prefix test would match every runner.
TEST_F(FormBookTest, SearchByNamePrefixAndTwoNames) {
    record(w.flat(), 150);
    smallWorld other(2);  // a second race, Alpha Star and Bravo Lad only
    ASSERT_TRUE(book->recordRace(w.flat(), other.record, nullptr));
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 0, false, 0, 0), 1);
    EXPECT_EQ(book->searchFormBook("del", nullptr, 0, 0, 0, true, 0, 0), 1);
    EXPECT_EQ(book->searchFormBook("del", nullptr, 0, 0, 0, false, 0, 0), 0);
    EXPECT_EQ(book->searchFormBook("alpha star", nullptr, 0, 0, 0, false, 0, 0), 2);
    EXPECT_EQ(book->searchFormBook("Alpha Star", "Delta Dawn", 0, 0, 0, false, 0, 0), 1);
    EXPECT_EQ(book->searchResult(1), 1);
    EXPECT_EQ(book->searchFormBook("", nullptr, 0, 0, 0, false, 0, 0), 0);
}

TEST_F(FormBookTest, SearchFilters) {
    record(w.flat(), 150);
    record(w.jumps(), 151);
    // Delta Dawn won both; Alpha Star was last of four (unplaced).
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 1, 0, false, 0, 0), 2);
    EXPECT_EQ(book->searchFormBook("Alpha Star", nullptr, 0, 1, 0, false, 0, 0), 0);
    // Here 3 selects runs outside the places, so the last of four is found on both cards.
    EXPECT_EQ(book->searchFormBook("Alpha Star", nullptr, 0, 3, 0, false, 0, 0), 2);
    // The last argument separates the two courses: 1 and 2 each find one of the two cards, and 0
    // finds both.
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 0, false, 0, 1), 1);
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 0, false, 0, 2), 1);
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 9, false, 0, 0), 0);
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 4, 0, 0, false, 0, 0), 0);
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 3, 0, 0, false, 0, 0), 2);  // maidens
    // A horse whose slot now holds another horse is not found by name.
    w.horses[3]->serial = 77;
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 0, false, 0, 0), 0);
    // By the stored name and serial key it still is.
    EXPECT_EQ(book->searchFormBook("Delta Dawn", nullptr, 0, 0, 0, false, 4, 0), 2);
    EXPECT_EQ(book->runnerByName(1, "Delta Dawn"), 4);
    // Unlike the search above, this lookup is case-sensitive.
    EXPECT_EQ(book->runnerByName(1, "delta dawn"), 0);
    EXPECT_EQ(book->runnerByHorseRef(2, 2), 2);
}

TEST_F(FormBookTest, CommentLineOfARunnerOfTheCurrentCard) {
    w.record.runnerCommentIds[2][0] = 130;
    record(w.flat(), 150);
    // Starts with old text to show that the call replaces the string and does not append to it.
    std::string line = "old";
    book->formLineText(line, 2);
    std::string expected;
    const int ids[replayCommentSlots] = {130};
    runnerCommentText(expected, ids);
    // The expected line is built from the same comment id, so the test does not depend on the
    // wording. The check for a non-empty line keeps two empty strings from passing as a match.
    EXPECT_EQ(line, expected);
    EXPECT_FALSE(line.empty());
    // Runner 9 is not in this field of four. The line is cleared, so the text of the runner before
    // cannot remain on show.
    book->formLineText(line, 9);
    EXPECT_EQ(line, "");
}

// Horse 1 ran on all three cards. Counting back from the newest, run 2 is card 2. Run 3 would be
// card 1, which the search leaves out, so the result is null.
TEST_F(FormBookTest, FindHorseRunSkipsTheFirstCard) {
    record(w.flat(), 148);
    record(w.flat(), 149);
    record(w.flat(), 150);
    int position = 0;
    EXPECT_EQ(book->findHorseRun(1, 2, position), book->card(2));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(book->findHorseRun(1, 3, position), nullptr);
}

TEST_F(FormBookTest, ShowcaseHistoryLookups) {
    w.race.showcaseNumber = 7;
    w.race.favourite[4] = 1;
    record(w.flat(), 150);
    formCard* latest = book->latestShowcaseCard(7);
    ASSERT_NE(latest, nullptr);
    // Preset to true so that the check below proves the call clears it.
    bool exists = true;
    EXPECT_EQ(book->nthLatestShowcaseCard(7, 1, exists), latest);
    EXPECT_FALSE(exists);
    EXPECT_EQ(book->nthLatestShowcaseCard(7, 2, exists), nullptr);
    EXPECT_EQ(book->findShowcaseCard(1, 7, exists), latest);
    EXPECT_EQ(book->latestShowcaseCard(8), nullptr);
    int runnings = 0;
    int favourites = 0;
    EXPECT_EQ(book->countFavouriteWins(7, runnings, favourites), 1);
    EXPECT_EQ(favourites, 1);
    int wins = 0;
    int runners = 0;
    // The runners have no trainer: trainer 0 had all four, and the winner.
    EXPECT_TRUE(book->raceHistoryRecord(0, 7, wins, runners));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(runners, 4);
    EXPECT_FALSE(book->raceHistoryRecord(3, 7, wins, runners));
    // The history copy outlives the book's cards.
    book->deleteAllCards();
    EXPECT_EQ(book->latestShowcaseCard(7), latest);
}

// The winner moves to the end and the others go up one place, so 4, 3, 2, 1 becomes 3, 2, 1, 4.
// The history copy has to change along with the card, or the favourite would still count as a
// winner there.
TEST_F(FormBookTest, DisqualifiedWinnerGoesLastInTheCardAndTheHistory) {
    w.race.showcaseNumber = 7;
    w.race.favourite[4] = 1;
    record(w.flat(), 150);
    book->disqualifyWinner();
    const formCard* c = book->currentCard();
    EXPECT_EQ(std::vector<int>(c->finishOrder + 1, c->finishOrder + 5), (std::vector<int>{3, 2, 1, 4}));
    const formCard* copy = book->latestShowcaseCard(7);
    EXPECT_EQ(copy->finishOrder[1], 3);
    EXPECT_EQ(copy->finishOrder[4], 4);
    int runnings = 0;
    int favourites = 0;
    book->countFavouriteWins(7, runnings, favourites);
    EXPECT_EQ(favourites, 0);  // the favourite no longer won
    // An ordinary race recorded next leaves the history alone.
    w.race.showcaseNumber = 0;
    record(w.flat(), 151);
    book->disqualifyWinner();
    EXPECT_EQ(book->latestShowcaseCard(7)->finishOrder[1], 3);
}

// Without capture not even the folder for the files is created.
TEST_F(FormBookTest, NoDetailFileWithoutCapture) {
    record(w.flat(), 150);
    EXPECT_FALSE(book->detailFileExists(*book->currentCard()));
    EXPECT_FALSE(fs::exists(folder.path() / "saves"));
}

TEST_F(FormBookTest, CapturedRaceWritesItsDetailFileInANewFolder) {
    setRaceDetailCapture(true);
    liveRaceRecorder.clear();
    record(w.flat(), 150);
    formCard& c = *book->currentCard();
    const fs::path path = gFormBook::detailFilePath(c);
    // The folder is the slot number, and the name ends in day 150, course 5 and race 2. The saves
    // folder does not exist beforehand, so recording has to create the whole path.
    EXPECT_EQ(path, folder.path() / "saves/fbr/2/1_150_5_2.r");
    EXPECT_TRUE(fs::exists(path));
    // No temporary file may be left behind once the detail file is in place.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(c.hasDetailFile, 1);
    // The time in memory is wiped so that the 95000 below can only have come from the file.
    book->detailRecord().winnerTimeMs = 0;
    EXPECT_TRUE(book->loadCurrentDetail());
    EXPECT_EQ(book->detailRecord().winnerTimeMs, 95000);
    EXPECT_TRUE(book->deleteDetailFile(c));
    EXPECT_FALSE(fs::exists(path));
}

// The underscores keep the parts apart: 1_12_35_2 and 1_123_5_2 differ, though without them the
// digits would run together into the same name.
TEST_F(FormBookTest, DetailFileNamesOfDifferentRacesNeverCollide) {
    // Day 12 at course 35 and day 123 at course 5 would share "1123352".
    setRaceDetailCapture(true);
    w.race.day = 12;
    book->recordRace(w.jumps(), w.record, nullptr);
    const std::string a = gFormBook::detailFilePath(*book->currentCard());
    w.race.day = 123;
    book->recordRace(w.flat(), w.record, nullptr);
    const std::string b = gFormBook::detailFilePath(*book->currentCard());
    EXPECT_NE(a, b);
}

// A file is accepted only if its content belongs to the card, because the right name alone proves
// nothing. The stranger is a well-formed record of another race, so it must fail on the comparison
// and not on its format. A missing file is refused in the same way.
TEST_F(FormBookTest, DetailFileThatDoesNotMatchItsCardIsRefused) {
    setRaceDetailCapture(true);
    record(w.flat(), 150);
    formCard& c = *book->currentCard();
    const std::string path = gFormBook::detailFilePath(c);
    // Another race's record under this card's name.
    raceReplayRecord stranger;
    stranger.reset(4, 12);
    imageWriter out;
    stranger.save(out);
    testing_support::writeFile(path, std::string(out.data().begin(), out.data().end()));
    EXPECT_FALSE(book->readDetailFile(c, false));
    // A cut file and a file of rubbish likewise.
    testing_support::writeFile(path, "rubbish");
    EXPECT_FALSE(book->readDetailFile(c, true));
    fs::remove(path);
    EXPECT_FALSE(book->readDetailFile(c, true));
}

TEST_F(FormBookTest, DroppedCardTakesItsDetailFileWithIt) {
    setRaceDetailCapture(true);
    record(w.flat(), 1);
    // The path is kept now because card(1) will be a different card once the first has been
    // dropped.
    const std::string first = gFormBook::detailFilePath(*book->card(1));
    ASSERT_TRUE(fs::exists(first));
    // The races that fill the book write no files, so this one file is all the test has to watch.
    // The last of them pushes the first card out.
    setRaceDetailCapture(false);
    for (int n = 1; n <= gFormBook::capacity; ++n) record(w.flat(), 2);
    EXPECT_FALSE(fs::exists(first));
}

// Slot 1 is deleted first to show that the files of slot 2 are left alone.
TEST_F(FormBookTest, DeletingASlotRemovesItsDetailFiles) {
    setRaceDetailCapture(true);
    record(w.flat(), 150);
    const std::string path = gFormBook::detailFilePath(*book->currentCard());
    deleteSlotFiles(1);
    EXPECT_TRUE(fs::exists(path));
    deleteSlotFiles(2);
    EXPECT_FALSE(fs::exists(path));
}

// Card 2 is written out and read back over card 1, so the count stays at 2. The course pointer
// must lead to the world's own course again, since an address stored in a file would mean nothing.
TEST_F(FormBookTest, CardWrittenAndReadIntoTheFirstSlot) {
    record(w.flat(), 150);
    record(w.jumps(), 151);
    imageWriter out;
    book->writeCard(out, 2);
    ASSERT_TRUE(book->readCardIntoFirstSlot(*std::make_unique<imageReader>(out.data())));
    EXPECT_EQ(book->cardCount(), 2);
    EXPECT_EQ(book->card(1)->pRaceDetails->day, 151);
    EXPECT_EQ(book->card(1)->pCourse, theWorld.courses[1][35]);
    // 3 February is day 31 + 3 = 34, and 2009 is stored as year 2.
    book->setCardDate(1, 3, 2, 2009);
    EXPECT_EQ(book->card(1)->pRaceDetails->day, 34);
    EXPECT_EQ(book->card(1)->pRaceDetails->year, 2);
}

}  // namespace

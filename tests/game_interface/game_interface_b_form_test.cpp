// The form book through the game interface: card views and their texts,
// searches, and races and horses exchanged with files. A bad race file of
// any kind is refused with nothing changed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game_interface/form_views.h"
#include "game_interface_b_world.h"
#include "season/name_store.h"
#include "test_support/scratch.h"
#include "util/binary_image.h"
#include "writer_harness.h"
#include "world/form_card.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Runs a race to obtain a form card, then reads it through views, searches and files. The round
// trips export from one game, replace that game by a fresh one and import there, comparing against
// what was copied beforehand. Bad files are made by editing a good export at known offsets and fed
// in as bytes, each having to leave the schedule and the world snapshot alone. The last tests
// cover failed and interrupted writes and the exchange of single horses.
class FormBook : public gameInterfaceWorld {
  protected:
    void SetUp() override { startGame(1, 0, 1, 21); }

    // Today's first race run and settled: the newest card.
    void runFirstRace() {
        // The order is fixed: the race is prepared, run and then processed, and the card can be
        // counted on only after the last step. A failed ASSERT leaves just this helper, and the
        // calling test carries on.
        ASSERT_TRUE(g->prepareNextRace(table));
        auto run = runCurrentRace(g, table);
        ASSERT_NE(run, nullptr);
        bool newRecord = false;
        int winnerTime = 0;
        g->processRaceResult(table, newRecord, winnerTime);
        ASSERT_GE(g->getFormCardCount(), 1);
    }

    std::string exportNewest(const std::string& name) {
        formCardView view;
        // The export takes only a path and writes the card last viewed, so the view has to be
        // fetched first.
        EXPECT_TRUE(g->getNewestCardView(view));
        const std::string path = user.file(name);
        EXPECT_TRUE(g->exportRaceFile(path.c_str()));
        return path;
    }

    // A fresh game of the schedule in place of this one.
    void freshGame(int schedule, std::uint32_t seed) {
        // The old game goes before the new one is made, so tests copy any names and numbers they
        // still need from it beforehand.
        destroyGame();
        g = newGame(user.path(), schedule, 0, 1, 2, seed, table);
        ASSERT_NE(g, nullptr);
    }

    int importBytes(const std::string& bytes, formCardView& view, char* comment, int capacity) {
        int version = -1;
        // Returns 1 for a race taken and 0 for one refused. The version is read into a local and
        // dropped, as the callers here look only at the result and the world.
        return g->importRaceBytes(view, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size(), version, comment, capacity);
    }
};

std::int32_t intAt(const std::string& bytes, std::size_t at) {
    std::int32_t v = 0;
    // Copied instead of read through a cast pointer, because offsets in the file need not be
    // aligned for an int. The caller must make sure that four bytes remain at the offset.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

void putInt(std::string& bytes, std::size_t at, std::int32_t v) {
    // Overwrites four bytes in place, so the length of the file and the offsets behind them stay
    // as they were.
    std::memcpy(bytes.data() + at, &v, 4);
}

// Offsets in a game race file (no comment): the head, the card's image, its
// race copy and the horse ids after it.
constexpr std::size_t headSize = 12;
// The head is three ints of four bytes: version, schedule and comment length. The offset holds
// only while that length is 0, since a comment pushes the card back by its own size.
constexpr std::size_t raceAt = headSize + formCard::storedSize;
constexpr std::size_t horseIdsAt = raceAt + raceDetails::storedSize;

void expectSameView(const formCardView& a, const formCardView& b) {
    EXPECT_EQ(a.courseId, b.courseId);
    EXPECT_EQ(a.region, b.region);
    EXPECT_EQ(a.dayOfYear, b.dayOfYear);
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.going, b.going);
    EXPECT_EQ(a.winnerTime, b.winnerTime);
    // Fatal, because the loop below indexes both views by this count. It ends only this helper.
    ASSERT_EQ(a.card.runners, b.card.runners);
    EXPECT_EQ(a.card.distance, b.card.distance);
    EXPECT_EQ(a.card.raceType, b.card.raceType);
    EXPECT_EQ(a.card.prize, b.card.prize);
    // Texts are compared by content, as the two views are separate copies.
    EXPECT_STREQ(a.card.conditionsText, b.card.conditionsText);
    EXPECT_EQ(std::memcmp(a.callPoints, b.callPoints, sizeof a.callPoints), 0);
    for (int k = 1; k <= a.card.runners; ++k) {
        SCOPED_TRACE("runner " + std::to_string(k));
        EXPECT_EQ(a.finishOrder[k], b.finishOrder[k]);
        EXPECT_STREQ(a.name[k], b.name[k]);
        EXPECT_STREQ(a.comment[k], b.comment[k]);
        EXPECT_STREQ(a.beaten[k], b.beaten[k]);
        EXPECT_STREQ(a.runningLine[k], b.runningLine[k]);
        EXPECT_STREQ(a.sectionals[k], b.sectionals[k]);
        EXPECT_EQ(a.rating[k], b.rating[k]);
        EXPECT_EQ(a.trainerRow[k], b.trainerRow[k]);
        EXPECT_EQ(a.card.weight[k], b.card.weight[k]);
        EXPECT_EQ(a.card.draw[k], b.card.draw[k]);
        EXPECT_EQ(a.card.horseId[k], b.card.horseId[k]);
        EXPECT_EQ(a.card.jockeyId[k], b.card.jockeyId[k]);
        EXPECT_STREQ(a.card.priceText[k], b.card.priceText[k]);
    }
}

TEST(RunningLines, CallPointsShowPositionsAndLengthsBehind) {
    formCard card;
    card.pRaceDetails = std::make_unique<raceDetails>();
    card.pRaceDetails->runners = 1;
    // The final 0 marks a call point that was not reached, so its distance of 50 must not appear
    // in the text.
    const std::uint8_t positions[5] = {3, 1, 2, 4, 0};
    // 0 lengths, 12 lengths, 2.35 lengths, 9.5 lengths, and a point not reached.
    const std::int32_t behind[5] = {0, 12 * 92, 216, 874, 50};
    for (int k = 0; k < 5; ++k) {
        card.sectionalPosition[1][k] = positions[k];
        card.sectionalBehind[1][k] = behind[k];
    }
    char text[formLineLength];
    buildRunningLineText(text, 1, card);
    // Above 9 lengths the whole lengths only.
    EXPECT_STREQ(text, "3(-) 1(12) 2(2.3) 4(9) ");
    // Just below the limit the tenth returns: 8 * 92 + 80 is 816, or 8.87 lengths, shown as 8.8.
    card.sectionalBehind[1][3] = 8 * 92 + 80;
    buildRunningLineText(text, 1, card);
    EXPECT_STREQ(text, "3(-) 1(12) 2(2.3) 4(8.8) ");
    buildRunningLineText(text, 2, card);
    EXPECT_STREQ(text, "") << "a runner outside the field";
}

TEST_F(FormBook, SectionalTimesListEveryTimeTakenAndTheFinalTime) {
    // Times are in thousandths of a second. The zeros are times not taken and are left out without
    // a gap, and the final time of 61400 passes a minute and is written 1:01.4.
    const int times[4] = {0, 12300, 0, 11800};
    char text[formLineLength];
    buildSectionalTimesText(text, times, 61400);
    EXPECT_EQ(std::string(text), "12.3  11.8  1:01.4");
}

TEST_F(FormBook, CardViewsAnswerFalseOutsideTheBook) {
    formCardView view;
    // Asked before a race has been run, while the book is still empty.
    EXPECT_FALSE(g->getNewestCardView(view));
    runFirstRace();
    const int count = g->getFormCardCount();
    // Cards are numbered from 1 to the count, so the tested values lie on both sides of that
    // range.
    for (int bad : {0, -1, count + 1}) {
        EXPECT_FALSE(g->getCardView(bad, view)) << bad;
        EXPECT_EQ(g->getFoundCardView(bad, view), nullptr) << bad;
    }
    EXPECT_TRUE(g->getCardView(count, view));
    EXPECT_EQ(g->countTodaysCards(), count);
    char title[100];
    EXPECT_FALSE(g->getHorseFormView(0, 1, view, title, 3));
    // Filled beforehand, to show that a failed request empties the text instead of leaving the
    // caller's old one.
    char text[formCommentLength] = "x";
    EXPECT_FALSE(g->getCardRunnerComment(0, 1, text));
    EXPECT_STREQ(text, "");
    int n = 0;
    // With no races to count, the percentage must come out as 0 without a division by zero.
    EXPECT_STREQ(g->getRaceHistorySummary(999, n), "0/0 (0%)");
    EXPECT_EQ(n, 0);
}

// finishOrder turns a place into a runner number, while the names, beaten distances and lines are
// indexed by runner. If number 5 won, finishOrder[1] is 5 and the empty beaten text is at
// beaten[5].
TEST_F(FormBook, ARaceCardViewShowsTheFinishAndTheRunners) {
    runFirstRace();
    formCardView view;
    ASSERT_TRUE(g->getNewestCardView(view));
    const formCard* card = theFormBook.currentCard();
    ASSERT_NE(card, nullptr);
    const int n = card->runnerCount();
    EXPECT_EQ(view.card.runners, n);
    EXPECT_EQ(view.beaten[card->finishOrder[1]][0], '\0') << "nothing for the winner";
    for (int place = 1; place <= n; ++place) {
        const int runner = view.finishOrder[place];
        // Checked fatally, because the runner number is the index for everything that follows.
        ASSERT_GE(runner, 1);
        ASSERT_LE(runner, n);
        // A runner that did not finish still has a place in the order, but neither a running line
        // nor sectionals.
        if (card->didNotFinish[runner] != 0) {
            EXPECT_STREQ(view.runningLine[runner], "");
            EXPECT_STREQ(view.sectionals[runner], "");
        } else {
            EXPECT_STRNE(view.sectionals[runner], "");
            if (place >= 2) {
                EXPECT_STRNE(view.beaten[runner], "") << place;
            }
        }
        EXPECT_STREQ(view.name[runner], theNameStore.name(card->nameRefs[runner]));
        EXPECT_EQ(view.card.horseId[runner], card->pRaceDetails->pHorseRef[runner]->id);
    }
}

// A name beginning with a star is answered with the size of the book, whatever follows the star.
TEST_F(FormBook, AStarSearchCountsTheCardsWithoutSearching) {
    runFirstRace();
    const formCard* card = theFormBook.card(1);
    const char* name = theNameStore.name(card->nameRefs[1]);
    // A real search comes first, so there is a result list that the star searches could disturb.
    // Its size is compared afterwards, and its first card must still be viewable.
    const int found = g->findFormCards(name, "", 0, 0, 0, false, 0, 0);
    EXPECT_GE(found, 1);
    const int results = theFormBook.searchResultCount();
    EXPECT_EQ(g->findFormCards("*", "", 0, 0, 0, false, 0, 0), g->getFormCardCount());
    EXPECT_EQ(g->findFormCards("*anything", "", 0, 0, 0, false, 0, 0), g->getFormCardCount());
    EXPECT_EQ(theFormBook.searchResultCount(), results) << "the last search stands";
    formCardView view;
    EXPECT_NE(g->getFoundCardView(1, view), nullptr);
    char text[formCommentLength];
    EXPECT_TRUE(g->getCardRunnerCommentByName(1, name, text));
}

// Fixes the three leading ints of a file: 400, then the schedule 1 this game was started with,
// then a comment length of 0. An empty or null path is refused.
TEST_F(FormBook, AGameRaceFileStartsWithItsVersionScheduleAndNoComment) {
    runFirstRace();
    const std::string bytes = readFile(exportNewest("race.grac"));
    ASSERT_GT(bytes.size(), horseIdsAt);
    EXPECT_EQ(intAt(bytes, 0), 400);
    EXPECT_EQ(intAt(bytes, 4), 1);
    EXPECT_EQ(intAt(bytes, 8), 0);
    EXPECT_FALSE(g->exportRaceFile(""));
    EXPECT_FALSE(g->exportRaceFile(nullptr));
}

TEST_F(FormBook, AnExportedRaceImportedIntoAFreshGameReadsTheSame) {
    runFirstRace();
    formCardView before;
    ASSERT_TRUE(g->getNewestCardView(before));
    const formCard* card = theFormBook.currentCard();
    // Copied as values before the game is replaced, because the horses and trainers they come from
    // belong to the old one. Runners count from 1 and these lists from 0, hence the k - 1 further
    // down.
    std::vector<std::string> horseNames, trainerNames;
    std::vector<int> serials;
    for (int k = 1; k <= card->runnerCount(); ++k) {
        horseNames.emplace_back(card->pRaceDetails->pHorseRef[k]->name());
        serials.push_back(card->pRaceDetails->pHorseRef[k]->serial);
        trainerNames.emplace_back(theWorld.trainers[static_cast<std::size_t>(card->trainerIds[k])]->name());
    }
    const std::string path = exportNewest("race.grac");
    freshGame(1, 99);
    formCardView after;
    int version = 0;
    // Starts as x, so the empty string expected later must have been written by the import.
    char comment[100] = "x";
    ASSERT_EQ(g->importRaceFile(after, path.c_str(), version, comment, sizeof comment), 1);
    EXPECT_EQ(version, 400);
    EXPECT_STREQ(comment, "");
    expectSameView(before, after);
    const formCard* first = theFormBook.currentCard();
    ASSERT_NE(first, nullptr);
    for (int k = 1; k <= first->runnerCount(); ++k) {
        const gc::horse* h = first->pRaceDetails->pHorseRef[k];
        EXPECT_STREQ(h->name(), horseNames[static_cast<std::size_t>(k - 1)].c_str());
        EXPECT_EQ(h->serial, serials[static_cast<std::size_t>(k - 1)]);
        EXPECT_STREQ(theWorld.trainers[static_cast<std::size_t>(first->trainerIds[k])]->name(),
                     trainerNames[static_cast<std::size_t>(k - 1)].c_str());
    }
    // Even a negative version number is accepted by this call.
    EXPECT_TRUE(g->acceptRaceFileVersion(-7));
}

TEST_F(FormBook, ALeagueRaceWithACommentAndAnotherScheduleSwitchesTheRegion) {
    runFirstRace();
    std::string bytes = readFile(exportNewest("race.grac"));
    // A league race: another version, and a comment before the card.
    const std::string note = "League night at the Heath";
    putInt(bytes, 0, 317);
    // The length must match the text inserted after the head. The note has 25 characters, so the
    // card now starts at 12 + 25 = 37.
    putInt(bytes, 8, static_cast<std::int32_t>(note.size()));
    bytes.insert(headSize, note);
    const std::string path = user.file("league.rac");
    writeFile(path, bytes);
    // The new game runs schedule 2 while the file says 1, so the import has to switch the world
    // over to take the race.
    freshGame(2, 5);
    ASSERT_EQ(theWorld.schedule, 2);
    formCardView view;
    int version = 0;
    char comment[64] = {};
    EXPECT_EQ(g->importRaceFile(view, path.c_str(), version, comment, sizeof comment), 1);
    EXPECT_EQ(version, 317);
    EXPECT_STREQ(comment, note.c_str());
    EXPECT_EQ(theWorld.schedule, 1) << "the race's own region";
    EXPECT_EQ(view.region, 1);
    // A comment that does not fit the caller's buffer is refused.
    freshGame(2, 6);
    // Eight bytes cannot hold the 25 characters of the note. The schedule staying at 2 shows that
    // a refused file does not switch the region either.
    char small[8] = {};
    EXPECT_EQ(g->importRaceFile(view, path.c_str(), version, small, sizeof small), 0);
    EXPECT_EQ(theWorld.schedule, 2);
}

TEST_F(FormBook, EveryBadRaceFileIsRefusedWithNothingChanged) {
    runFirstRace();
    const std::string path = exportNewest("race.grac");
    const std::string good = readFile(path);
    // Where a runner's trainer row lies in the card: the byte that changes
    // when the card names another row.
    formCard* card = theFormBook.currentCard();
    const int row = card->trainerIds[1];
    // Changed just long enough to export a second file and then put back, so the first byte that
    // differs inside the card marks the trainer row. putInt later writes four bytes from there,
    // which fits the field when the low byte is stored first and the two rows differ in it.
    card->trainerIds[1] = row == 1 ? 2 : 1;
    const std::string moved = readFile(exportNewest("moved.grac"));
    card->trainerIds[1] = row;
    std::size_t rowAt = 0;
    for (std::size_t i = headSize; i < raceAt && rowAt == 0; ++i) {
        if (good[i] != moved[i]) rowAt = i;
    }
    ASSERT_NE(rowAt, 0u);
    const int runners = card->runnerCount();
    // The first horse block starts after the card and the detail: found as
    // the file's size less the runners' blocks, which the slots' own saves give.
    std::size_t blocks = 0;
    for (int k = 1; k <= runners; ++k) {
        // Each horse and trainer is saved to memory only to learn its size. As these blocks end
        // the file, a file of 10000 bytes with blocks of 6000 would have its first horse at 4000.
        imageWriter horse;
        card->pRaceDetails->pHorseRef[k]->saveHorse(horse, false);
        imageWriter trainer;
        theWorld.trainers[static_cast<std::size_t>(card->trainerIds[k])]->saveTrainer(trainer);
        blocks += horse.data().size() + trainer.data().size();
    }
    const std::size_t firstHorseAt = good.size() - blocks;

    // Schedule 2 differs from the file's 1, so a bad file that got far enough to switch the region
    // would be noticed.
    freshGame(2, 8);
    struct badFile {
        std::string what;
        std::string bytes;
    };
    std::vector<badFile> cases;
    // The cuts fall on the borders between the parts and also inside them, from an empty file to
    // one that lacks only its last byte.
    const std::size_t cuts[] = {0, 3, 4, 8, 11, headSize, headSize + 100, raceAt, raceAt + 4,
                                horseIdsAt, horseIdsAt + 130, firstHorseAt - 1, firstHorseAt,
                                firstHorseAt + 50, good.size() - 1};
    for (std::size_t cut : cuts) cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    // Each case starts from a new copy of the good file, so it carries exactly one fault.
    auto corrupt = [&](const std::string& what, std::size_t at, std::int32_t value) {
        std::string b = good;
        putInt(b, at, value);
        cases.push_back({what, b});
    };
    corrupt("schedule 0", 4, 0);
    corrupt("schedule 4", 4, 4);
    corrupt("comment length past the file", 8, 1000000000);
    corrupt("comment length below nothing", 8, -1);
    corrupt("runner count 0", raceAt, 0);
    corrupt("runner count 31", raceAt, 31);
    corrupt("horse slot 2401", horseIdsAt + 4, 2401);
    corrupt("horse slot 0", horseIdsAt + 4, 0);
    corrupt("trainer row 999", rowAt, 999);
    corrupt("trainer row 0", rowAt, 0);
    // One row beyond the last a player can have, which counts six players after the computer's
    // trainers.
    corrupt("trainer row of a seventh player", rowAt, gameWorld::computerTrainers + 7);
    cases.push_back({"empty", ""});
    const std::vector<long long> before = worldSnapshot();
    for (const badFile& c : cases) {
        formCardView view;
        char comment[100] = {};
        EXPECT_EQ(importBytes(c.bytes, view, comment, sizeof comment), 0) << c.what;
        EXPECT_EQ(theWorld.schedule, 2) << c.what;
        // Fatal, because all cases share one snapshot: once a file has changed the world, the
        // later comparisons would tell nothing.
        ASSERT_EQ(worldSnapshot(), before) << c.what;
    }
    // The sound file is taken, which shows the refusals were the faults'.
    formCardView view;
    char comment[100] = {};
    EXPECT_EQ(importBytes(good, view, comment, sizeof comment), 1);
}

TEST_F(FormBook, AFailedRaceExportAnswersFalseAndKeepsTheOldFile) {
    runFirstRace();
    formCardView view;
    ASSERT_TRUE(g->getNewestCardView(view));
    const std::string missing = user.file("no such folder/race.grac");
    EXPECT_FALSE(g->exportRaceFile(missing.c_str()));
    // A target that cannot be replaced: the write fails and what was there stays.
    const std::filesystem::path taken = user.path() / "taken.grac";
    // A folder with a file inside stands where the export should go, and a file cannot take the
    // place of a folder that is not empty.
    std::filesystem::create_directories(taken);
    writeFile((taken / "inside").string(), "kept");
    EXPECT_FALSE(g->exportRaceFile(taken.string().c_str()));
    EXPECT_EQ(readFile((taken / "inside").string()), "kept");
    // Permission bits do not hold back the superuser, so only the checks above apply then.
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    const std::filesystem::path folder = user.path() / "locked";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "race.grac").string();
    writeFile(path, "the old race");
    ::chmod(folder.c_str(), 0555);
    // The folder is closed to new files, but the old file itself can still be written. The
    // expected failure therefore means that the export prepares a new file beside the old one and
    // does not open the old one for overwriting.
    EXPECT_FALSE(g->exportRaceFile(path.c_str()));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(readFile(path), "the old race");
}

// The export rewrites its file whole: killed at random moments while it
// writes two different races in turn, or run against a full disk, the file
// is always one complete race.
TEST_F(FormBook, ARaceExportKilledOrOnAFullDiskLeavesOneWholeRace) {
    runFirstRace();
    // Two races are needed, as the writer alternates between two cards.
    runFirstRace();
    file_safety::writerUnderTest w;
    w.file = user.path() / "exports" / "killed.grac";
    std::filesystem::create_directories(w.file.parent_path());
    const int newest = g->getFormCardCount();
    const std::string path = w.file.string();
    // For n = 0 it writes the newest card and for n = 1 the one before. Viewing the card selects
    // it for the export, so the order of the two calls matters, and a failed view skips the write.
    w.write = [this, newest, path](int n) {
        formCardView card;
        return g->getCardView(newest - n, card) && g->exportRaceFile(path.c_str());
    };
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(w.write(n));
        // These are the only two contents the file may have after an interrupted write.
        w.contents[n] = file_safety::fileBytes(w.file);
    }
    // If the two files were alike, a mixture of them could not be told from a whole one.
    ASSERT_NE(w.contents[0], w.contents[1]);
    // Both helpers answer with a text, and an empty one means that nothing went wrong.
    EXPECT_EQ(file_safety::killWhileWriting(w, 200, 2025), "");
    EXPECT_EQ(file_safety::writeOnFullDisk(w), "");
}

TEST_F(FormBook, AHorseFileRoundTripsIntoAnotherSlot) {
    const gc::trainer* player = theWorld.trainers[gameWorld::computerTrainers + 1];
    ASSERT_GE(player->trainingCount, 2);
    const gc::horse* source = player->trainingList[1];
    // The player's second horse gives up its slot to the copy. Training lists count from 1, hence
    // the need for at least two horses.
    const int target = player->trainingList[2]->id;
    const std::string path = user.file("horse.hrs");
    const std::uint8_t block[4] = {1, 2, 3, 4};
    ASSERT_TRUE(g->exportHorse(source->id, path.c_str(), "a note", block, 4, 77, 5, 6));
    EXPECT_FALSE(g->exportHorse(0, path.c_str(), "a note", block, 4, 77, 5, 6));
    const std::string name = source->name();
    const int speed = source->speed;
    std::int32_t version = 0, value = 0;
    char text[32] = {};
    std::uint8_t readBlock[4] = {};
    std::uint8_t b1 = 0, b2 = 0;
    ASSERT_TRUE(g->importHorse(target, 0, path.c_str(), version, text, readBlock, 4, value, b1, b2, true));
    const gc::horse* copy = theWorld.horses[static_cast<std::size_t>(target)];
    EXPECT_EQ(version, 400);
    EXPECT_STREQ(text, "a note");
    EXPECT_EQ(std::memcmp(readBlock, block, 4), 0);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(b1, 5);
    EXPECT_EQ(b2, 6);
    EXPECT_STREQ(copy->name(), name.c_str());
    EXPECT_EQ(copy->speed, speed);
    // The copy takes name and speed from the file but keeps the id of the slot it was put in,
    // which the world uses to find it.
    EXPECT_EQ(copy->id, target);
    EXPECT_EQ(copy->injuryDays, 0);
    // A cut file is refused and the slot keeps its horse.
    const std::string bytes = readFile(path);
    writeFile(path, bytes.substr(0, bytes.size() / 2));
    // Taken after the successful import, so the half file must leave the copy just made untouched.
    const std::vector<long long> before = worldSnapshot();
    EXPECT_FALSE(g->importHorse(target, 0, path.c_str(), version, text, readBlock, 4, value, b1, b2, true));
    EXPECT_EQ(worldSnapshot(), before);
}

TEST_F(FormBook, AnImportedHorseTellsItsFilesTrainerNameAndJoinsThatTrainer) {
    const gc::trainer* player = theWorld.trainers[gameWorld::computerTrainers + 1];
    ASSERT_GE(player->trainingCount, 1);
    const std::string path = user.file("named.hrs");
    // The owner's name goes into the file at export, so it is set before each of the two exports;
    // the files differ in the case of that name.
    g->setOwnerName("Stable Of Arden");
    ASSERT_TRUE(g->exportHorse(player->trainingList[1]->id, path.c_str(), "", nullptr, 0, 0, 0, 0));
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    // Slot 2's trainer renamed to the file's: slot 3 joins it, case ignored.
    g->setOwnerName("stable of arden");
    ASSERT_TRUE(g->exportHorse(player->trainingList[1]->id, user.file("again.hrs").c_str(), "",
                               nullptr, 0, 0, 0, 0));
    // Eight bytes leave room for seven characters and the terminator, so the name ends after the
    // space.
    char trainer[8] = {};
    ASSERT_TRUE(g->importHorse(2, 5, path.c_str(), version, nullptr, nullptr, 0, value, b1, b2,
                               false, trainer, sizeof trainer));
    EXPECT_STREQ(trainer, "Stable ");  // cut to the buffer
    // Gives slot 2's trainer the name that the second file carries in small letters, which
    // prepares the match for slot 3.
    ASSERT_TRUE(g->setHorseTrainerName(2, "Stable Of Arden"));
    char full[64] = {};
    // Row 7 is asked for, but a trainer of the file's name already exists, so the horse joins him
    // in row 5, where slot 2's horse was placed. The null text and block, with a block length of
    // 0, are accepted for a caller who does not want them.
    ASSERT_TRUE(g->importHorse(3, 7, user.file("again.hrs").c_str(), version, nullptr, nullptr, 0,
                               value, b1, b2, false, full, sizeof full));
    EXPECT_STREQ(full, "stable of arden");
    EXPECT_EQ(theWorld.horses[3]->pTrainer, theWorld.horses[2]->pTrainer);
    EXPECT_EQ(theWorld.horses[2]->pTrainer->id, 5);
}

}  // namespace

/*
 * Checks that horses keep their data through save blocks, export files and copies, and that
 * damaged input is refused without side effects. A test usually builds a horse with many distinct
 * values, turns it into bytes and reads those into another horse. Comparing the blocks of two
 * horses, or of one horse before and after, stands for comparing all the saved fields. A trainer
 * is stored as an id and looked up in theWorld.trainers, so that table must be filled before a
 * load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "util/random.h"
#include "util/binary_image.h"
#include "world/form_card_list.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

using gc::horse;
using testing_support::readFile;
using testing_support::scratchFolder;
using testing_support::writeFile;

// With trim the form figures are shortened in the bytes only; the horse is const and keeps its
// own.
std::vector<std::uint8_t> blockOf(const horse& h, bool trim = false) {
    imageWriter out;
    h.saveHorse(out, trim);
    return out.data();
}

// A world with a blank trainer and two computer trainers, and a UK schedule
// for the horses generated here.
class HorseFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setRandomState(4242);
        theWorld.schedule = 1;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
        for (int i = 0; i <= 2; ++i) {
            owned.push_back(gc::trainer::makeComputer(i));
            // The id must equal the index in the table, because loading turns the stored id back
            // into a pointer through theWorld.trainers.
            owned.back()->id = i;
            // The world gets bare pointers, while owned keeps the trainers alive for the length of
            // the test.
            theWorld.trainers.push_back(owned.back().get());
        }
        exportFile = folder.file("one.hrs");
    }
    void TearDown() override {
        theWorld.trainers.clear();
        // The owner name is a global that goes into each export, so one left here would turn up in
        // a later test's file.
        gc::exportOwnerName.clear();
    }

    // A horse with something in every kind of field: record, honours,
    // statistics, breeding, a two-generation pedigree and a trainer.
    std::unique_ptr<horse> richHorse(int seed) {
        auto h = std::make_unique<horse>(seed, 3, 1);
        h->setName("Quiet Harbour");
        std::strcpy(h->formFiguresFlat, "1-23");
        std::strcpy(h->formFiguresJumps, "F4");
        h->officialRating[0] = 88;
        h->earnings[1] = 12345;
        // Distinct values at scattered indices make a shifted or swapped field show up in the
        // bytes.
        h->courseWins[17][1] = 2;
        h->goingWins[8] = 3;
        h->distanceStats[36].placed = 4;
        h->goingStats[3].won = 5;
        h->groupRecord[1][3].wins = 1;
        h->showcaseHandicapRecord[1].places = 6;
        h->entryCount = 1;
        h->entryRace[1] = 4;
        h->entryMeeting[1] = 2;
        h->entryDay[1] = 190;
        h->mateRef = 77;
        h->matingPlayer = 2;
        h->specialProgress[3] = 9;
        // Trainer 2 is used rather than the blank one, so a load that fell back to row 0 would be
        // noticed.
        h->pTrainer = theWorld.trainers[2];
        h->addHonour(12, 3, 14, 95000);
        h->pPedigree = std::make_unique<pedigreeList>();
        // Two parents come first and four grandparents after them, with the generation number kept
        // in staminaBase. The order counts: the first parent is found as the sire and the second
        // as the dam.
        for (int g : {1, 1, 2, 2, 2, 2}) {
            horse ancestor(seed + g, 0, 1);
            ancestor.staminaBase = g;
            ancestor.setName(g == 1 ? "Parent" : "Grandparent");
            h->pPedigree->addCopy(ancestor, false);
        }
        h->pFormCards = std::make_unique<formCardList>();
        return h;
    }

    scratchFolder folder;
    std::string exportFile;
    std::vector<std::unique_ptr<gc::trainer>> owned;
};

TEST_F(HorseFileTest, SaveAndLoadGiveTheSameHorseWithTheSavedTrainer) {
    auto original = richHorse(500);
    const auto block = blockOf(*original);
    // The target starts from another seed and without this trainer or pedigree, so what matches
    // afterwards came from the block.
    horse copy(900, 1, 1);
    imageReader in(block);
    ASSERT_TRUE(copy.loadHorse(in));
    // The load must use up the whole block; bytes left over would throw off whatever is read next
    // from the same image.
    EXPECT_EQ(in.remaining(), 0u);
    const auto again = blockOf(copy);
    ASSERT_EQ(again.size(), block.size());
    // Comparing byte by byte names the first offset that differs. The sizes are asserted first so
    // that the index stays in range.
    for (std::size_t i = 0; i < block.size(); ++i) ASSERT_EQ(again[i], block[i]) << i;
    EXPECT_EQ(copy.pTrainer, theWorld.trainers[2]);
    EXPECT_STREQ(copy.name(), "Quiet Harbour");
    ASSERT_NE(copy.pedigree(), nullptr);
    EXPECT_EQ(copy.pedigree()->generationSize(2), 4);
    EXPECT_EQ(copy.honoursCount(), 1);
    EXPECT_EQ(copy.entryDay[1], 190);
}

TEST_F(HorseFileTest, GroupsLieAtTheirOffsets) {
    auto h = richHorse(501);
    // Pedigree, form cards and honours vary in length. Without them the rest of the block has
    // fixed offsets that can be written down as sums.
    h->pPedigree.reset();
    h->pFormCards.reset();
    h->clearHonours(false);
    const auto block = blockOf(*h);
    // The life form opens the block, so saving it alone gives the offset at which the attributes
    // begin.
    imageWriter life;
    h->saveLifeForm(life);
    const std::size_t attributes = life.size();
    const std::size_t entries = attributes + 104;
    const std::size_t classes = entries + 232;
    const std::size_t statistics = classes + 168;
    const std::size_t bookkeeping = statistics + 580;
    const std::size_t record = bookkeeping + 36;
    const std::size_t snapshot = record + 120;
    const std::size_t breeding = snapshot + 36;
    // After the 12 bytes of breeding come one flag byte for the pedigree, four for the trainer's
    // id and four more.
    ASSERT_EQ(block.size(), breeding + 12 + 1 + 4 + 4);
    auto i32 = [&block](std::size_t at) {
        std::int32_t v = 0;
        imageReader(block.data() + at, 4).getI32(v);
        return v;
    };
    EXPECT_EQ(i32(attributes + 12), h->speed);
    EXPECT_EQ(block[attributes + 101], h->peakAge);
    // entryRace starts at offset 1, entryMeeting 38 bytes later at 39, and entryDay with four
    // bytes an entry at 80. Index 1 therefore adds 1, 1 and 4.
    EXPECT_EQ(block[entries + 1 + 1], 4);
    EXPECT_EQ(block[entries + 39 + 1], 2);
    EXPECT_EQ(i32(entries + 80 + 4), 190);
    // A record takes 12 bytes with wins at 4 and places at 8. Element [1][3] is number 1 * 4 + 3 =
    // 7.
    EXPECT_EQ(i32(classes + 12 * 7 + 4), 1);      // groupRecord[1][3].wins
    EXPECT_EQ(i32(classes + 12 * 13 + 8), 6);     // showcaseHandicapRecord[1].places
    EXPECT_EQ(block[statistics + 2 * 17 + 1], 2);  // courseWins[17][1]
    EXPECT_EQ(block[statistics + 137 + 8], 3);     // goingWins[8]
    // The base of 88 is where entry 0 would lie, not where stored data begins: entry 4 would start
    // at 136 and cover goingWins[8] at 145. Entry 36 ends at 88 + 12 * 37 = 532, which is where
    // goingStats starts.
    EXPECT_EQ(i32(statistics + 88 + 12 * 36 + 4), 4);
    EXPECT_EQ(i32(statistics + 532 + 12 * 3), 5);
    EXPECT_EQ(block[bookkeeping + 28 + 3], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[record + 4]), "1-23");
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[record + 13]), "F4");
    EXPECT_EQ(i32(record + 24), 88);
    EXPECT_EQ(i32(record + 60), 12345);
    EXPECT_EQ(i32(snapshot + 12), h->attributesAtBirth.speed);
    EXPECT_EQ(i32(breeding + 4), 77);
    EXPECT_EQ(block[breeding + 10], 2);
    EXPECT_EQ(block[breeding + 12], 0);  // no pedigree
    EXPECT_EQ(i32(breeding + 13), 2);    // the trainer's id
}

TEST_F(HorseFileTest, TrimmedFiguresLeaveTheHorsesOwn) {
    auto h = richHorse(502);
    h->formFiguresFlat[0] = 0;
    // Trimming drops the last character, so "1-2" is read back as "1-". The empty flat figures
    // have nothing to drop and must stay empty.
    std::strcpy(h->formFiguresJumps, "1-2");
    const auto block = blockOf(*h, true);
    horse read(1, 0, 1);
    imageReader in(block);
    ASSERT_TRUE(read.loadHorse(in));
    EXPECT_STREQ(read.formFiguresFlat, "");
    EXPECT_STREQ(read.formFiguresJumps, "1-");
    EXPECT_STREQ(h->formFiguresJumps, "1-2");
}

TEST_F(HorseFileTest, ABadBlockIsRefusedAndChangesNothing) {
    auto h = richHorse(503);
    const auto good = blockOf(*h);
    horse target(777, 0, 1);
    target.setName("Keeper");
    const auto before = blockOf(target);
    // Every truncation point.
    for (std::size_t cut = 0; cut < good.size(); cut += 37) {
        // The reader is given only the first cut bytes. Steps of 37 spread the cuts over all the
        // groups of the block.
        imageReader in(good.data(), cut);
        EXPECT_FALSE(target.loadHorse(in)) << cut;
    }
    // A trainer id past the table, a negative pedigree count, a huge one.
    imageWriter life;
    h->saveLifeForm(life);
    // Adding the group sizes gives the place of the pedigree flag. This horse has a pedigree, so
    // the four bytes after the flag are its count.
    const std::size_t flagAt = life.size() + 104 + 232 + 168 + 580 + 36 + 120 + 36 + 12;
    struct corruption {
        std::size_t at;
        std::int32_t value;
    };
    for (corruption c : {corruption{flagAt + 1, -1}, corruption{flagAt + 1, 1 << 20}}) {
        // Each case damages a fresh copy, so a refusal can only come from the one value that was
        // changed.
        auto bad = good;
        std::memcpy(&bad[c.at], &c.value, 4);
        imageReader in(bad);
        EXPECT_FALSE(target.loadHorse(in));
    }
    // Without a pedigree the trainer's id follows the flag byte directly, which gives it a
    // position that can be calculated.
    auto noPedigree = std::make_unique<horse>(504, 0, 1);
    noPedigree->pTrainer = theWorld.trainers[1];
    auto bad = blockOf(*noPedigree);
    imageWriter life2;
    noPedigree->saveLifeForm(life2);
    const std::size_t idAt = life2.size() + 104 + 232 + 168 + 580 + 36 + 120 + 36 + 12 + 1;
    // The table has rows 0 to 2, so 3 is the first id past its end.
    for (std::int32_t id : {3, -1, 1000000}) {
        std::memcpy(&bad[idAt], &id, 4);
        imageReader in(bad);
        EXPECT_FALSE(target.loadHorse(in)) << id;
    }
    // One comparison after all the refused loads is enough, since a change made by any of them
    // would still be there.
    EXPECT_EQ(blockOf(target), before);
    EXPECT_STREQ(target.name(), "Keeper");
}

TEST_F(HorseFileTest, LoadingAHorseWithoutPedigreeDrawsNothing) {
    horse h(520, 0, 1);
    const auto block = blockOf(h);
    horse target(521, 0, 1);
    // The state is read after both horses are built, so only the load itself could move it. A draw
    // during loading would change the random numbers that follow.
    const std::uint32_t state = randomState();
    imageReader in(block);
    ASSERT_TRUE(target.loadHorse(in));
    EXPECT_EQ(randomState(), state);
}

TEST_F(HorseFileTest, ExportAndImportIntoAnotherSlot) {
    gc::exportOwnerName = "Ann Example";
    auto original = richHorse(505);
    const std::uint8_t block[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(original->exportHorse(exportFile.c_str(), "Kit text", block, 10, -7, 3, 4));
    // The version can be read from the header alone, without a horse to load into.
    EXPECT_EQ(horse::readExportHeader(exportFile.c_str()), 400);

    horse slot(321, 0, 1);
    std::int32_t version = 0;
    char text[31] = {};
    std::uint8_t backBlock[10] = {};
    std::int32_t value = 0;
    std::uint8_t b1 = 0;
    std::uint8_t b2 = 0;
    char owner[horse::ownerNameCapacity] = {};
    // The last argument is the id the horse takes in its new place, so 1234 replaces the one in
    // the file. What was passed to the export comes back through the other arguments.
    ASSERT_TRUE(slot.importHorse(exportFile.c_str(), version, text, backBlock, 10, value, b1, b2,
                                 owner, sizeof owner, 1234));
    EXPECT_EQ(version, 400);
    EXPECT_STREQ(text, "Kit text");
    EXPECT_EQ(std::memcmp(block, backBlock, 10), 0);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(b1, 3);
    EXPECT_EQ(b2, 4);
    EXPECT_STREQ(owner, "Ann Example");
    EXPECT_EQ(slot.id, 1234);
    EXPECT_EQ(slot.entryCount, 0);
    EXPECT_EQ(slot.entryDay[1], 0);
    // Apart from the id and the entries the horse is the exported one.
    original->id = 1234;
    original->entryCount = 0;
    original->entryRace[1] = original->entryMeeting[1] = 0;
    original->entryDay[1] = 0;
    EXPECT_EQ(blockOf(slot), blockOf(*original));
}

TEST_F(HorseFileTest, EditedOrShortFilesAreRefusedAndChangeNothing) {
    gc::exportOwnerName = "Ann";
    auto original = richHorse(506);
    ASSERT_TRUE(original->exportHorse(exportFile.c_str(), "t", nullptr, 0, 0, 0, 0));
    const std::string good = readFile(exportFile);
    imageWriter life;
    original->saveLifeForm(life);
    // Eight bytes come before the horse, the checksum being at offset 4. Then follow the life form
    // and the attributes, with speed 12 bytes in.
    const std::size_t speedAt = 8 + life.size() + 12;
    // The file ends in the three letters of "Ann", with one byte before them and the four-byte
    // length before that.
    const std::size_t lengthAt = good.size() - 3 - 1 - 4;
    const std::size_t nameAt = good.size() - 3;

    struct edit {
        const char* what;
        std::size_t at;
        int delta;
        // True when the import must still succeed in spite of the edit.
        bool imports;
    };
    // Other letters in the owner name are accepted because the checksum is taken over the horse's
    // values and the length still fits. A changed speed no longer agrees with the stored checksum.
    const edit edits[] = {
        {"speed", speedAt, 1, false},
        {"owner name characters", nameAt, 1, true},
        {"owner name length", lengthAt, 1, false},
        {"checksum", 4, 1, false},
    };
    for (const edit& e : edits) {
        std::string bytes = good;
        bytes[e.at] = static_cast<char>(bytes[e.at] + e.delta);
        writeFile(exportFile, bytes);
        horse slot(99, 0, 1);
        slot.setName("Stays Put");
        const auto before = blockOf(slot);
        std::int32_t version = 0, value = 0;
        char text[31] = {};
        std::uint8_t b1 = 0, b2 = 0;
        char owner[horse::ownerNameCapacity] = {};
        EXPECT_EQ(slot.importHorse(exportFile.c_str(), version, text, nullptr, 0, value, b1, b2,
                                   owner, sizeof owner, 0),
                  e.imports)
            << e.what;
        // A refusal must leave the outputs alone too, so version keeps its 0 along with the
        // unchanged horse.
        if (!e.imports) {
            EXPECT_EQ(blockOf(slot), before) << e.what;
            EXPECT_EQ(version, 0) << e.what;
        }
    }
    // Truncated anywhere, or an owner name longer than the caller's buffer.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{8}, good.size() / 2,
                            good.size() - 1}) {
        // The cuts leave an empty file, part of the first field, just the eight leading bytes,
        // half the file, and all but the last byte.
        writeFile(exportFile, good.substr(0, cut));
        horse slot(98, 0, 1);
        const auto before = blockOf(slot);
        std::int32_t version = 0, value = 0;
        std::uint8_t b1 = 0, b2 = 0;
        char owner[horse::ownerNameCapacity] = {};
        EXPECT_FALSE(slot.importHorse(exportFile.c_str(), version, nullptr, nullptr, 0, value, b1,
                                      b2, owner, sizeof owner, 0))
            << cut;
        EXPECT_EQ(blockOf(slot), before);
    }
    // The whole file is put back, so the small buffer is the only reason left for a refusal: "Ann"
    // needs four bytes with its terminator and small has three.
    writeFile(exportFile, good);
    horse slot(97, 0, 1);
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    char small[3] = {};
    EXPECT_FALSE(slot.importHorse(exportFile.c_str(), version, nullptr, nullptr, 0, value, b1, b2,
                                  small, sizeof small, 0));
}

TEST_F(HorseFileTest, ExportGivesAHorseWithoutFormCardsAnEmptyList) {
    horse h(507, 0, 1);
    ASSERT_EQ(h.pFormCards, nullptr);
    ASSERT_TRUE(h.exportHorse(exportFile.c_str(), "", nullptr, 0, 0, 0, 0));
    // The export changes the horse itself: it gains a form card list, which then holds nothing.
    ASSERT_NE(h.pFormCards, nullptr);
    EXPECT_EQ(h.pFormCards->count(3), 0);
    horse slot(1, 0, 1);
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    char owner[8] = {};
    ASSERT_TRUE(slot.importHorse(exportFile.c_str(), version, nullptr, nullptr, 0, value, b1, b2,
                                 owner, sizeof owner, 0));
    ASSERT_NE(slot.pFormCards, nullptr);
    EXPECT_EQ(slot.pFormCards->count(3), 0);
    EXPECT_STREQ(owner, "");
}

TEST_F(HorseFileTest, HeaderOfAMissingFileIsZero) {
    // A file that cannot be opened answers 0, which cannot be mistaken for the version 400 written
    // by an export.
    EXPECT_EQ(horse::readExportHeader(folder.file("none.hrs").c_str()), 0);
    EXPECT_FALSE(horse(1, 0, 1).exportHorse(folder.file("no/such/folder/x.hrs").c_str(), "",
                                            nullptr, 0, 0, 0, 0));
}

TEST_F(HorseFileTest, ChecksumSumsSignedAttributeAndBookkeepingBytes) {
    horse h(508, 0, 1);
    // Only the lowest byte is replaced and the upper bytes of speed stay, so the difference
    // between two sums comes from that byte alone.
    h.speed = (h.speed & ~0xff) | 10;
    const std::int32_t at10 = h.attributeChecksum();
    h.speed = (h.speed & ~0xff) | 200;  // -56 as a signed byte
    // The byte goes from 10 to -56, which lowers the sum by 66. The two single increments below
    // each bring it back up by 1.
    EXPECT_EQ(h.attributeChecksum(), at10 - 66);
    h.homeSchedule = static_cast<std::uint8_t>(h.homeSchedule + 1);
    EXPECT_EQ(h.attributeChecksum(), at10 - 65);
    h.peakAge = static_cast<std::uint8_t>(h.peakAge + 1);  // byte 101, counted
    EXPECT_EQ(h.attributeChecksum(), at10 - 64);
    // checkByte adds its argument to the checksum and keeps the lowest eight bits.
    EXPECT_EQ(h.checkByte(5), static_cast<std::uint8_t>(h.attributeChecksum() + 5));
}

// ---- Pedigree ----

TEST_F(HorseFileTest, PedigreeGenerationsAndFind) {
    auto h = richHorse(510);
    const pedigreeList& p = *h->pedigree();
    EXPECT_EQ(p.deepestGeneration(), 2);
    EXPECT_EQ(p.generationSize(1), 2);
    EXPECT_EQ(p.generationSize(2), 4);
    // Places within a generation count from 1, so 5 is one past the four grandparents and 0 is
    // before the first.
    EXPECT_EQ(p.find(2, 5), nullptr);
    EXPECT_EQ(p.find(1, 0), nullptr);
    EXPECT_EQ(h->sire(), p.entries[0].get());
    EXPECT_EQ(h->dam(), p.entries[1].get());
    // Place 4 of generation 2 is index 5: two parents come first, and 2 + 4 - 1 = 5.
    EXPECT_EQ(h->ancestor(2, 4), p.entries[5].get());
    EXPECT_EQ(pedigreeList().deepestGeneration(), 0);
    horse plain(1, 0, 1);
    EXPECT_EQ(plain.sire(), nullptr);
}

TEST_F(HorseFileTest, AddCopyTakesNoPedigreeNorBreedingState) {
    auto source = richHorse(511);
    pedigreeList list;
    // The list owns the copy and returns a pointer to it. An entry gets no pedigree of its own, so
    // the lists do not nest.
    horse* entry = list.addCopy(*source, true);
    EXPECT_EQ(entry->runFlag, 1);
    EXPECT_EQ(entry->pedigree(), nullptr);
    EXPECT_EQ(entry->mateRef, 0);
    EXPECT_EQ(entry->matingPlayer, 0);
    EXPECT_STREQ(entry->name(), "Quiet Harbour");
    EXPECT_EQ(entry->honoursCount(), 1);
    horse plain(2, 0, 1);
    plain.runFlag = 1;
    // True turns runFlag over in the copy, from 1 to 0 here, while false keeps it.
    EXPECT_EQ(list.addCopy(plain, true)->runFlag, 0);
    EXPECT_EQ(list.addCopy(plain, false)->runFlag, 1);
}

TEST_F(HorseFileTest, CopiesOfAPedigreeAreIndependent) {
    auto source = richHorse(512);
    auto a = std::make_unique<horse>(1, 0, 1);
    auto b = std::make_unique<horse>(2, 0, 1);
    a->copyValues(*source);
    a->copyFrom(*source, false);
    b->copyValues(*source);
    b->copyFrom(*source, false);
    ASSERT_NE(a->pedigree(), b->pedigree());
    // With the source and the other copy gone, b can only answer correctly if it owns its list and
    // the ancestors in it.
    a.reset();
    source.reset();
    ASSERT_NE(b->dam(), nullptr);
    EXPECT_EQ(b->pedigree()->generationSize(2), 4);
    EXPECT_EQ(b->ancestor(2, 1)->staminaBase, 2);
}

TEST_F(HorseFileTest, InheritedAptitudes) {
    horse foal(513, 0, 1);
    foal.breedFlatDistance = 9;
    foal.breedJumpsDistance = 20;
    foal.breedClass = 2;
    foal.breedGoing = 3;
    int distance = 0, raceClass = 0, going = 0;
    // Without a pedigree the foal's own breed fields are the answer. The last argument picks the
    // distance: 0 for flat, 1 for jumps.
    foal.inheritedAptitude(distance, raceClass, going, 0);
    EXPECT_EQ(distance, 9);
    EXPECT_EQ(raceClass, 2);
    EXPECT_EQ(going, 3);
    foal.inheritedAptitude(distance, raceClass, going, 1);
    EXPECT_EQ(distance, 20);

    // Sire best 12 furlongs, dam 8: 10. Going 5 and 2: 4.
    horse sire(514, 0, 1);
    horse dam(515, 0, 1);
    for (horse* parent : {&sire, &dam}) {
        parent->age = 7;  // fully developed: the best distance is the aptitude
        parent->nationality = 0;
        // Generation 1 marks both as parents, so that sire() and dam() find the copies.
        parent->staminaBase = 1;
    }
    // For a fully developed horse the value is in quarter furlongs: 48 / 4 = 12 and 32 / 4 = 8.
    sire.distanceAptitude[0] = 48;
    dam.distanceAptitude[0] = 32;
    sire.goingPreference = 5;
    dam.goingPreference = 2;
    sire.groupRecord[0][2].wins = 1;
    foal.pPedigree = std::make_unique<pedigreeList>();
    foal.pPedigree->addCopy(sire, false);
    foal.pPedigree->addCopy(dam, false);
    ASSERT_EQ(foal.sire()->bestDistance(0), 12);
    ASSERT_EQ(foal.dam()->bestDistance(0), 8);
    foal.inheritedAptitude(distance, raceClass, going, 0);
    // The distance is the mean, (12 + 8) / 2 = 10. The going is (5 + 2) / 2 = 3.5, rounded up to
    // 4.
    EXPECT_EQ(distance, 10);
    EXPECT_EQ(going, 4);
    EXPECT_EQ(raceClass, 2);
    // The index is the level and a lower one ranks higher, so the dam's win at 1 beats the sire's
    // at 2.
    foal.pPedigree->entries[1]->groupRecord[0][1].wins = 1;  // the dam won at a higher level
    foal.inheritedAptitude(distance, raceClass, going, 0);
    EXPECT_EQ(raceClass, 1);

    // Without a dam the outputs are left as they were.
    foal.pPedigree->entries.pop_back();
    // The value -5 comes from none of the horses, so finding it afterwards shows that nothing was
    // written.
    distance = raceClass = going = -5;
    foal.inheritedAptitude(distance, raceClass, going, 0);
    EXPECT_EQ(distance, -5);
    EXPECT_EQ(going, -5);
}

}  // namespace

TEST_F(HorseFileTest, AnExportedHorseOfATrainerThisWorldLacksIsImportedWithoutOne) {
    // A player's horse exported from a game with more trainer rows than this
    // world: the file is taken, its horse with the blank trainer, while a
    // save block naming that row is still refused.
    auto yard = gc::trainer::makeComputer(0);
    // The table here ends at row 2, so no trainer can be found for 146.
    yard->id = 146;
    horse original(530, 0, 1);
    original.setName("Far Yard Runner");
    original.pTrainer = yard.get();
    ASSERT_TRUE(original.exportHorse(exportFile.c_str(), "", nullptr, 0, 0, 0, 0));
    horse slot(531, 0, 1);
    std::int32_t version = 0, value = 0;
    std::uint8_t b1 = 0, b2 = 0;
    char owner[horse::ownerNameCapacity] = {};
    ASSERT_TRUE(slot.importHorse(exportFile.c_str(), version, nullptr, nullptr, 0, value, b1, b2,
                                 owner, sizeof owner, 9));
    // Row 0 is the blank trainer, so the imported horse still points at a trainer that exists.
    EXPECT_EQ(slot.pTrainer, theWorld.trainers[0]);
    EXPECT_STREQ(slot.name(), original.name());
    const auto block = blockOf(original);
    horse target(532, 0, 1);
    imageReader in(block);
    EXPECT_FALSE(target.loadHorse(in));
}

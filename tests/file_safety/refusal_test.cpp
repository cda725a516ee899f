// User-side files cut short, corrupted or grown past any real size are
// refused and change nothing, in memory or on disk.

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "season/form_book.h"
#include "season/saved_horse_tables.h"
#include "test_support/scratch.h"
#include "util/binary_image.h"
#include "util/random.h"
#include "world/form_card.h"
#include "world/form_card_list.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_replay_record.h"
#include "world/trainer.h"
#include "writer_harness.h"

namespace {
namespace fs = std::filesystem;
using file_safety::bytes;
using file_safety::fileBytes;

// The three ways writeDamaged can spoil a file; each test below runs once for each of them.
enum class damage { truncated, corrupted, oversized };

struct damageCase {
    const char* name;
    damage kind;
};

const damageCase damages[] = {
    {"truncated", damage::truncated},
    {"corrupted", damage::corrupted},
    {"oversized", damage::oversized},
};

// Writes a damaged copy of good to path: cut to two thirds; a 32-bit field
// at corruptAt (a count, a checksum, a result) set to 2^31 - 1; or grown to
// a sparse file past every reader's limit (64 MiB), which costs no disk.
void writeDamaged(const fs::path& path, bytes good, damage kind, std::size_t corruptAt) {
    // Only the corrupted kind uses corruptAt. The oversized kind leaves the bytes alone here and
    // grows the file after it is written.
    switch (kind) {
        case damage::truncated:
            good.resize(good.size() * 2 / 3);
            break;
        case damage::corrupted:
            // The bytes ff ff ff 7f are 2^31 - 1 in little-endian order. Using at() makes an
            // offset beyond the end throw instead of writing outside the buffer.
            for (std::size_t k = 0; k < 4; ++k) good.at(corruptAt + k) = k < 3 ? 0xff : 0x7f;
            break;
        case damage::oversized:
            break;
    }
    testing_support::writeFile(path.string(), std::string(good.begin(), good.end()));
    // The good content stays whole at the front and zeros follow, so a reader that looks just at
    // the start would find nothing wrong.
    if (kind == damage::oversized) fs::resize_file(path, 65L * 1024 * 1024);
}

// Sets up the global world and options that the readers and writers under test use, with the user
// folder inside a scratch folder.
class DamagedFile : public ::testing::TestWithParam<damageCase> {
  protected:
    void SetUp() override {
        setRandomState(31);
        theWorld.schedule = 1;
        // The world's list gets plain pointers while owned keeps the trainers alive. Each id
        // equals its slot.
        for (int i = 0; i <= 2; ++i) {
            owned.push_back(gc::trainer::makeComputer(i));
            owned.back()->id = i;
            theWorld.trainers.push_back(owned.back().get());
        }
        std::snprintf(theGameOptions.userFolder, sizeof theGameOptions.userFolder, "%s/",
                      folder.path().c_str());
    }
    // The world's pointers are dropped here because owned, and the trainers with it, is destroyed
    // along with the fixture.
    void TearDown() override {
        theWorld.trainers.clear();
        theSavedHorseTables.reset();
    }
    // Serialises a horse so that two states can be compared as bytes, covering whatever saveHorse
    // writes.
    static bytes blockOf(const gc::horse& h) {
        imageWriter out;
        h.saveHorse(out, false);
        return out.data();
    }
    testing_support::scratchFolder folder;
    std::vector<std::unique_ptr<gc::trainer>> owned;
};

TEST_P(DamagedFile, HorseFileIsRefusedAndTheHorseKept) {
    gc::horse exported(5, 3, 1);
    exported.setName("Sent Away");
    const fs::path file = folder.path() / "horse.hrs";
    ASSERT_TRUE(exported.exportHorse(file.c_str(), "Text", nullptr, 0, 1, 2, 3));
    const bytes good = fileBytes(file);
    writeDamaged(file, good, GetParam().kind, 4);  // the checksum
    // Read back after the damage, so the last check compares with the damaged file and shows that
    // a refused import does not rewrite it.
    const bytes onDisk = fileBytes(file);

    gc::horse target(6, 4, 1);
    target.setName("Stays Here");
    const bytes before = blockOf(target);
    // The outputs start with recognisable values, so a reader that fills some of them before
    // refusing the file is caught.
    std::int32_t version = 0, value = 0;
    char text[31] = "unchanged";
    std::uint8_t byte1 = 9, byte2 = 9;
    char owner[gc::horse::ownerNameCapacity] = "unchanged";
    EXPECT_FALSE(target.importHorse(file.c_str(), version, text, nullptr, 0, value, byte1, byte2,
                                    owner, sizeof owner, 0));
    EXPECT_EQ(blockOf(target), before);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_STREQ(owner, "unchanged");
    EXPECT_EQ(version, 0);
    EXPECT_EQ(fileBytes(file), onDisk);
}

TEST_P(DamagedFile, DetailFileIsRefusedAndTheFileKept) {
    formCard card;
    card.pRaceDetails = std::make_unique<raceDetails>();
    card.pRaceDetails->runners = 4;
    card.pRaceDetails->distance = 6;
    card.pRaceDetails->year = 2;
    card.pRaceDetails->day = 50;
    raceReplayRecord record;
    record.reset(4, 6);
    ASSERT_TRUE(theFormBook.writeDetailFile(card, record));
    // The undamaged file must be readable first; otherwise the refusal below could have some other
    // cause.
    ASSERT_TRUE(theFormBook.readDetailFile(card, true));
    const fs::path file = gFormBook::detailFilePath(card);
    // The first runner's finish total: the file no longer belongs to the card.
    const std::size_t finishTotalsAt = 12 + 4 * runnerSlots * (1 + replayCommentSlots + replayStepSlots) +
                                       runnerSlots * replayStepSlots + 2 * runnerSlots + 2;
    writeDamaged(file, fileBytes(file), GetParam().kind, finishTotalsAt + 4);
    const bytes onDisk = fileBytes(file);
    EXPECT_FALSE(theFormBook.readDetailFile(card, false));
    EXPECT_EQ(fileBytes(file), onDisk);
}

TEST_P(DamagedFile, SavedHorseTablesAreRefusedAndLeftEmpty) {
    // Builds the file by hand: a count of 1, a caption, a count of 1, one entry with its horse,
    // and then three zero counts for lists without content.
    imageWriter out;
    out.putI32(1);
    out.putFixedText("Caption", 12);
    out.putI32(1);
    out.putFixedText("Second", 31);
    out.putZeros(17);  // flags, value and the writer's horse pointer
    gc::horse h(8, 3, 1);
    h.setName("Old Timer");
    h.saveHorse(out, false);
    for (int list = 0; list < 3; ++list) out.putI32(0);
    fs::create_directories(folder.path() / "saves");
    const fs::path file = folder.path() / "saves" / "atg.dat";
    testing_support::writeFile(file.string(), std::string(out.data().begin(), out.data().end()));
    ASSERT_TRUE(theSavedHorseTables.load(theGameOptions.userFolder));
    // Shows that the hand-built image is valid and leaves the tables filled, so the zero counts
    // expected later prove that a refused load also clears what an earlier one had put there.
    ASSERT_EQ(theSavedHorseTables.firstCount(0), 1);

    writeDamaged(file, out.data(), GetParam().kind, 0);  // the first list's count
    const bytes onDisk = fileBytes(file);
    EXPECT_FALSE(theSavedHorseTables.load(theGameOptions.userFolder));
    for (int g = 0; g < savedHorseTables::groups; ++g) {
        EXPECT_EQ(theSavedHorseTables.firstCount(g), 0);
        EXPECT_EQ(theSavedHorseTables.secondCount(g), 0);
    }
    EXPECT_EQ(fileBytes(file), onDisk);
}

void PrintTo(const damageCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFile, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Every writer of the game, killed at random moments while it rewrites its
// file and run against a full disk: the file is always one whole content.

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "season/form_book.h"
#include "test_support/scratch.h"
#include "util/file_bytes.h"
#include "util/random.h"
#include "world/fatal_error.h"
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
using file_safety::writerUnderTest;

// Fills contents[] by letting the writer write each once.
void recordContents(writerUnderTest& w) {
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(w.write(n));
        w.contents[n] = file_safety::fileBytes(w.file);
    }
    ASSERT_NE(w.contents[0], w.contents[1]);
}

// The two contents differ in size as well, so a torn write cannot pass as
// the other one.
bytes sampleBytes(int n) { return bytes(static_cast<std::size_t>(20000 + 7000 * n), static_cast<std::uint8_t>('a' + n)); }

struct writerCase {
    const char* name;
    void (*make)(const fs::path& folder, writerUnderTest& w);
};

void replacingWriter(const fs::path& folder, writerUnderTest& w) {
    w.file = folder / "any.dat";
    const std::string path = w.file.string();
    w.write = [path](int n) { return writeFileReplacing(path, sampleBytes(n)); };
}

// Two horses told apart by name and form; each export stamps the same owner.
void horseExport(const fs::path& folder, writerUnderTest& w) {
    static std::shared_ptr<gc::horse> horses[2];
    setRandomState(77);
    theWorld.schedule = 1;
    gc::exportOwnerName = "Kill Test";
    for (int n = 0; n < 2; ++n) {
        horses[n] = std::make_shared<gc::horse>(10 + n, 3, 1);
        horses[n]->setName(n == 0 ? "First Horse" : "Second Horse With A Longer Name");
        horses[n]->pFormCards = std::make_unique<formCardList>();
        for (int k = 0; k < 5 * n; ++k) horses[n]->addHonour(k + 1, 2, 10, 90000);
    }
    w.file = folder / "export.hrs";
    const std::string path = w.file.string();
    w.write = [path](int n) {
        const std::uint8_t block[4] = {1, 2, 3, static_cast<std::uint8_t>(n)};
        return horses[n]->exportHorse(path.c_str(), "Screen", block, 4, n, 0, 0);
    };
}

// The form book's detail file of one card: two races of different size.
void detailFile(const fs::path& folder, writerUnderTest& w) {
    static formCard card;
    static raceReplayRecord records[2];
    std::snprintf(theGameOptions.userFolder, sizeof theGameOptions.userFolder, "%s/",
                  folder.c_str());
    card.pRaceDetails = std::make_unique<raceDetails>();
    card.pRaceDetails->year = 3;
    card.pRaceDetails->day = 140;
    card.raceNumber = 2;
    records[0].reset(4, 6);
    records[1].reset(12, 20);
    records[1].winnerTimeMs = 123456;
    w.file = gFormBook::detailFilePath(card);
    w.write = [](int n) { return theFormBook.writeDetailFile(card, records[n]); };
    fs::create_directories(w.file.parent_path());
}

// The crash report, written in the current folder.
void crashReport(const fs::path& folder, writerUnderTest& w) {
    ASSERT_EQ(chdir(folder.c_str()), 0);
    w.file = folder / "crashRep.txt";
    w.write = [](int n) {
        static const std::string texts[2] = {"LIB::FATAL ERROR: first report\n",
                                             std::string(3000, 'x') + " second report\n"};
        writeCrashReport(texts[n].c_str(), nullptr, 0);
        return true;
    };
}

const writerCase writers[] = {
    {"writeFileReplacing", replacingWriter},
    {"horseExport", horseExport},
    {"formBookDetailFile", detailFile},
    {"crashReport", crashReport},
};

class WriterSafety : public ::testing::TestWithParam<writerCase> {
  protected:
    void SetUp() override { start = fs::current_path(); }
    void TearDown() override { fs::current_path(start); }
    testing_support::scratchFolder folder;
    fs::path start;
};

TEST_P(WriterSafety, EveryKillLeavesOneWholeContent) {
    writerUnderTest w;
    GetParam().make(folder.path(), w);
    recordContents(w);
    EXPECT_EQ(file_safety::killWhileWriting(w, 200, 2024), "");
}

TEST_P(WriterSafety, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    writerUnderTest w;
    GetParam().make(folder.path(), w);
    recordContents(w);
    const std::string fault = file_safety::writeOnFullDisk(w);
    // The crash report has no caller to tell; it must still leave the old
    // report whole.
    if (std::strcmp(GetParam().name, "crashReport") == 0)
        EXPECT_TRUE(fault.empty() || fault == "the write reported success") << fault;
    else
        EXPECT_EQ(fault, "");
}

void PrintTo(const writerCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Writers, WriterSafety, ::testing::ValuesIn(writers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

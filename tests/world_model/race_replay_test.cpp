/*
 * Drives the event recorder and the replay record that can own one, and compares what comes back,
 * often byte by byte. Recorder tests fill the lists of single runners, then hand the events out
 * again through beginReplay and nextEvent. Record tests save to an image and load it into a second
 * object; saving that object again must give the same bytes. Layout checks use absolute offsets,
 * so moving or widening a checked field fails here. Refusal tests spoil or shorten a valid image
 * and expect load to return false, most of them also checking that the target keeps its old
 * contents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "util/binary_image.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"

namespace {

// Reads four bytes, lowest first, so fd ff ff ff gives -3. The top byte is made unsigned before
// its shift because 0x80 and above would otherwise be shifted into the sign bit of an int.
// Indexing is unchecked here, so callers assert the image size first.
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// Writes the same low-byte-first order that i32At reads; -1 becomes four ff bytes. Using at()
// makes a wrong offset throw instead of writing past the end.
void patch32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t value) {
    for (std::size_t k = 0; k < 4; ++k) b.at(at + k) = static_cast<std::uint8_t>(value >> (8 * k));
}

struct due {
    bool given;
    std::int8_t move;
    std::int32_t lane;
};

// Asks for one event and keeps the outputs the timing tests need. Starting move at -1 lets a test
// tell a refusal that writes 0 from one that leaves the output alone.
due next(raceRecorder& r, int runner, std::uint32_t clock, std::uint8_t sect) {
    std::int8_t move = -1;
    std::int32_t lane = 0;
    std::uint8_t laneOffs = 0;
    std::uint8_t extra = 0;
    std::int32_t y = 0;
    std::int32_t iVar3 = 0;
    const bool given = r.nextEvent(runner, clock, sect, move, lane, laneOffs, extra, y, iVar3);
    return {given, move, lane};
}

TEST(RaceRecorder, EmptyRecorderBlockIs122Bytes) {
    raceRecorder r;
    r.reset(4, 2);
    imageWriter out;
    r.save(out);
    // 122 is two header bytes plus a four-byte event count for each of 30 runners: 2 + 30 * 4.
    ASSERT_EQ(out.size(), 122u);
    EXPECT_EQ(out.data()[0], 4);
    EXPECT_EQ(out.data()[1], 2);
    for (std::size_t i = 2; i < 122; ++i) EXPECT_EQ(out.data()[i], 0) << i;
}

TEST(RaceRecorder, AddedEventsKeepTheirOrderAndTimes) {
    raceRecorder r;
    r.reset(3, 1);
    r.setStartTime(1000);
    // Times are stored relative to the start: 1250 - 1000 = 250. The second event is earlier, at
    // 100, yet stays second, because addEvent appends and does not sort.
    r.addEvent(2, 1250, 1, 1, 4, 7, -30);
    r.addEvent(2, 1100, 1, 2, 3, 1, -10);
    r.addEvent(5, 1400, 1, 5, 0, 0, 22);
    EXPECT_EQ(r.count(2), 2);
    EXPECT_EQ(r.count(5), 1);
    // Runner 0 stands for the total over the runners' lists, here 2 + 1.
    EXPECT_EQ(r.count(0), 3);
    EXPECT_EQ(r.eventsRecorded, 3);
    EXPECT_EQ(r.largestOffset, 400u);
    const raceEvent* first = r.getEvent(2, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->timeOffs, 250u);
    EXPECT_EQ(first->move, 1);
    EXPECT_EQ(first->laneOffs, 7);
    EXPECT_EQ(first->y, -30);
    EXPECT_EQ(r.getEvent(2, 2)->move, 2);
    // Event numbers start at 1, so 0 and one past the count both give null. Runner 31 lies beyond
    // the last list and is answered with null and a count of 0.
    EXPECT_EQ(r.getEvent(2, 3), nullptr);
    EXPECT_EQ(r.getEvent(2, 0), nullptr);
    EXPECT_EQ(r.getEvent(31, 1), nullptr);
    EXPECT_EQ(r.count(31), 0);
}

TEST(RaceRecorder, InsertedEventsFollowTheSectionsKindSixEvents) {
    raceRecorder r;
    r.setStartTime(0);
    r.insertEvent(1, 2, 4, 10, 0, 0, 0, 0);  // empty list: appended
    r.addEvent(1, 50, 2, 1, 20, 0, 0);
    r.addEvent(1, 70, 3, 1, 30, 0, 0);
    r.insertEvent(1, 2, 6, 40, 0, 0, 0, 0);  // nothing qualifies: front
    r.insertEvent(1, 2, 4, 50, 0, 0, 0, 0);  // after the kind-6 event of section 2
    r.insertEvent(1, 3, 4, 60, 0, 0, 0, 0);  // after the last event of section 2
    // By lane the list grows as 10; 10 20 30; 40 10 20 30; 40 50 10 20 30; and at last 40 50 10 20
    // 60 30. The insertion place depends on section and kind, not on a time.
    const std::int32_t lanes[] = {40, 50, 10, 20, 60, 30};
    ASSERT_EQ(r.count(1), 6);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(r.getEvent(1, n)->lane, lanes[n - 1]) << n;
}

TEST(RaceRecorder, EventsAreHandedOutOnlyWhenDue) {
    raceRecorder r;
    r.setStartTime(500);
    r.insertEvent(3, 1, 4, 11, 0, 0, 0, 0);  // offset 0, section 1
    r.addEvent(3, 700, 1, 1, 12, 0, 0);      // offset 200, section 1
    r.addEvent(3, 600, 2, 2, 13, 0, 0);      // offset 100, section 2
    std::uint8_t weather = 0;
    r.recordedWeather = 6;
    r.beginReplay(weather);
    EXPECT_EQ(weather, 6);

    // Replay runs on its own start time: the event recorded at 700 from a start of 500 has offset
    // 200 and falls due at 10200.
    r.setStartTime(10000);
    EXPECT_EQ(next(r, 3, 0, 2).given, false);  // the cursor's event is of section 1
    const due opening = next(r, 3, 0, 1);
    EXPECT_TRUE(opening.given);
    EXPECT_EQ(opening.lane, 11);
    EXPECT_FALSE(next(r, 3, 0, 1).given);  // clock 0 never gives an offset event
    // At 10150 the elapsed time is 150, short of 200. The refusal sets move to 0, and
    // largestOffset now follows the clock asked about rather than the 200 reached while recording.
    const due early = next(r, 3, 10150, 1);
    EXPECT_FALSE(early.given);
    EXPECT_EQ(early.move, 0);
    EXPECT_EQ(r.largestOffset, 150u);
    EXPECT_TRUE(next(r, 3, 10200, 1).given);
    EXPECT_FALSE(next(r, 3, 10900, 1).given);  // next one is of section 2
    // A new start time does not move the cursor. The waiting event of section 2 has offset 100, so
    // it is due at 20100.
    r.setStartTime(20000);
    EXPECT_TRUE(next(r, 3, 20100, 2).given);
    EXPECT_FALSE(next(r, 3, 20900, 2).given);  // end of the list
    EXPECT_EQ(r.eventsRead, 3);
}

TEST(RaceRecorder, ReplayedEventsAreTraced) {
    raceRecorder r;
    r.setStartTime(0);
    // insertEvent takes y before laneOffs, while addEvent takes laneOffs before y; the traced line
    // below shows y 30 and laneOffs 4.
    r.insertEvent(1, 1, 6, 2, 30, 4, 5, 7);
    std::FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    r.traceStream = trace;
    std::uint8_t weather = 0;
    r.beginReplay(weather);
    EXPECT_TRUE(next(r, 1, 0, 1).given);
    // A stream open for update needs a repositioning call between writing and reading. tmpfile
    // opens it in binary mode, so the carriage return reaches the comparison unchanged.
    std::rewind(trace);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, trace), nullptr);
    EXPECT_EQ(std::string(line),
              "sect: 1   rnr: 1   timeOffs/called: 0/0    move: 6  lane: 2  laneOffs: 4  y: 30, "
              "iVar3: 7\r\n");
    std::fclose(trace);
}

TEST(RaceRecorder, CopyAndRoundTrip) {
    raceRecorder source;
    source.reset(7, 3);
    source.setStartTime(100);
    source.addEvent(1, 350, 2, 3, -4, 9, 55);
    source.insertEvent(30, 4, 6, 1, 2, 3, 4, 5);
    raceRecorder copy;
    // A start time that copyFrom must replace with 0, so a copy neither keeps its own nor takes
    // the source's.
    copy.startTime = 77;
    copy.copyFrom(&source);
    EXPECT_EQ(copy.recordedGoing, 7);
    EXPECT_EQ(copy.recordedWeather, 3);
    EXPECT_EQ(copy.startTime, 0u);
    EXPECT_EQ(copy.count(0), 2);
    EXPECT_EQ(copy.getEvent(30, 1)->iVar3, 5);

    imageWriter out;
    source.save(out);
    ASSERT_EQ(out.size(), 122u + 2 * 24u);
    const auto& b = out.data();
    // Runner 1's count and event follow the header.
    EXPECT_EQ(i32At(b, 2), 1);
    // The event starts at byte 6 and takes 24 bytes: section at +0, move at +1, time offset at +4
    // (350 - 100 = 250), laneOffs at +8, lane at +12 and y at +16.
    EXPECT_EQ(b[6], 2);  // sect
    EXPECT_EQ(b[7], 3);  // move
    EXPECT_EQ(i32At(b, 10), 250);
    EXPECT_EQ(b[14], 9);  // laneOffs
    EXPECT_EQ(i32At(b, 18), -4);
    EXPECT_EQ(i32At(b, 22), 55);

    raceRecorder back;
    imageReader in(b);
    ASSERT_TRUE(back.load(in));
    EXPECT_EQ(in.remaining(), 0u);
    imageWriter again;
    back.save(again);
    EXPECT_EQ(again.data(), b);

    // Copying from null empties the recorder instead of leaving the earlier events in place.
    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.count(0), 0);
}

TEST(RaceRecorder, BadBlocksAreRefused) {
    raceRecorder source;
    source.addEvent(1, 10, 1, 1, 1, 1, 1);
    imageWriter out;
    source.save(out);
    const std::vector<std::uint8_t> valid = out.data();
    std::vector<std::uint8_t> tooMany = valid;
    // With a count of 2 the second event swallows 24 bytes of the following counts. That leaves
    // 146 - 6 - 48 = 92 bytes, room for 23 counts where 29 are still due, so the block runs out.
    patch32(tooMany, 2, 2);
    std::vector<std::uint8_t> negative = valid;
    patch32(negative, 2, -1);
    std::vector<std::uint8_t> badMove = valid;
    badMove[7] = 11;
    std::vector<std::uint8_t> badGoing = valid;
    badGoing[0] = 11;
    std::vector<std::uint8_t> cut(valid.begin(), valid.end() - 1);
    for (const auto* b : {&tooMany, &negative, &badMove, &badGoing, &cut}) {
        raceRecorder target;
        // The target holds an event of its own beforehand, so a load that fails halfway and has
        // already cleared or filled the lists is noticed.
        target.addEvent(4, 0, 1, 9, 9, 9, 9);
        imageReader in(*b);
        EXPECT_FALSE(target.load(in));
        EXPECT_EQ(target.count(0), 1);
        EXPECT_EQ(target.getEvent(4, 1)->move, 9);
    }
}

class RaceReplayRecordTest : public ::testing::Test {
  protected:
    // Held on the heap because the record is large: stepPlan alone has 31 rows of 156 values.
    std::unique_ptr<raceReplayRecord> record = std::make_unique<raceReplayRecord>();
};

TEST_F(RaceReplayRecordTest, StepCountAndReset) {
    record->reset(8, 5);
    // Both lengths fit 4 * furlongs + 11: 5 gives 31 and 36 gives 155. The larger is still a valid
    // index into the 156 columns of a step row.
    EXPECT_EQ(record->stepCount(), 31);
    record->reset(8, 36);
    EXPECT_EQ(record->stepCount(), 155);
    record->stepPlan[3][10] = 250;
    record->pRecorder = std::make_unique<raceRecorder>();
    record->reset(4, 12);
    EXPECT_FALSE(record->pRecorder);
    EXPECT_EQ(record->stepPlan[3][10], 0);
    EXPECT_EQ(record->runnerCount, 4);
    EXPECT_EQ(record->furlongs, 12);
}

TEST_F(RaceReplayRecordTest, StoredImageLayoutAndRoundTrip) {
    raceReplayRecord& r = *record;
    r.reset(12, 10);
    raceDetails race;
    // Set so that the check of the first 12 bytes can show that no pointer value reaches the
    // image.
    r.pRaceDetails = &race;
    r.preRaceInjury[2] = 14;
    r.runnerCommentIds[3][4] = 612;
    r.stepPlan[5][17] = 333;
    r.stepEffort[6][40] = 5;
    r.lineBonus[7] = -3;
    r.lineBonusB[7] = 9;
    r.finishTotals[8] = 14000;
    r.runnerReserve[9] = 880;
    r.winnerTimeMs = 71230;
    r.runnerResultCode[10] = 3;
    r.slowStartFlag[11] = 1;
    r.reserveSpentFlag[12] = 1;
    r.manualRunnerFlags[1] = 2;
    r.sectionalPosition[2][3] = 4;
    r.sectionalBehind[3][4] = 184;
    r.sectionalTime[4][1] = 245;
    r.earlySpeedByte[5] = 17;
    imageWriter out;
    r.save(out);
    const auto& b = out.data();
    ASSERT_EQ(b.size(), 28952u + 122u);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(i32At(b, 12 + 2 * 4), 14);
    // A table cell lies at start + (row * columns + column) * size, here 136 + 64 * 4 = 392. The
    // tables have 31 rows, so this one ends at 136 + 31 * 20 * 4 = 2616, where stepPlan begins.
    EXPECT_EQ(i32At(b, 136 + (3 * 20 + 4) * 4), 612);
    EXPECT_EQ(i32At(b, 2616 + (5 * 156 + 17) * 4), 333);
    EXPECT_EQ(b[21960 + 6 * 156 + 40], 5);
    EXPECT_EQ(b[26796 + 7], 0xfd);
    EXPECT_EQ(b[26827 + 7], 9);
    EXPECT_EQ(i32At(b, 26860 + 8 * 4), 14000);
    EXPECT_EQ(i32At(b, 26984 + 9 * 4), 880);
    EXPECT_EQ(i32At(b, 27108), 71230);
    EXPECT_EQ(i32At(b, 27112 + 10 * 4), 3);
    EXPECT_EQ(i32At(b, 27236 + 11 * 4), 1);
    EXPECT_EQ(b[27360 + 12], 1);
    EXPECT_EQ(i32At(b, 27392 + 1 * 4), 2);
    EXPECT_EQ(b[27516 + 2 * 5 + 3], 4);
    EXPECT_EQ(i32At(b, 27672 + (3 * 5 + 4) * 4), 184);
    EXPECT_EQ(i32At(b, 28292 + (4 * 5 + 1) * 4), 245);
    EXPECT_EQ(b[28912 + 5], 17);
    EXPECT_EQ(i32At(b, 28944), 12);
    EXPECT_EQ(i32At(b, 28948), 10);

    // Saved without a recorder, it loads back with an empty one.
    auto back = std::make_unique<raceReplayRecord>();
    imageReader in(b);
    ASSERT_TRUE(back->load(in));
    EXPECT_EQ(in.remaining(), 0u);
    ASSERT_TRUE(back->pRecorder);
    EXPECT_EQ(back->pRecorder->count(0), 0);
    EXPECT_EQ(back->pRaceDetails, nullptr);
    EXPECT_EQ(back->sectionalBehind[3][4], 184);
    // The bytes agree although one record had no recorder and the other has an empty one, since
    // both write the same 122 bytes.
    imageWriter again;
    back->save(again);
    EXPECT_EQ(again.data(), b);
}

TEST_F(RaceReplayRecordTest, CopiesAreIndependent) {
    raceReplayRecord& source = *record;
    source.reset(3, 8);
    source.winnerTimeMs = 60000;
    auto plain = std::make_unique<raceReplayRecord>();
    plain->copyFrom(source);
    EXPECT_FALSE(plain->pRecorder);
    EXPECT_EQ(plain->winnerTimeMs, 60000);

    source.pRecorder = std::make_unique<raceRecorder>();
    source.pRecorder->reset(5, 1);
    source.pRecorder->addEvent(2, 0, 1, 1, 3, 0, 0);
    raceDetails race;
    source.pRaceDetails = &race;
    auto copy = std::make_unique<raceReplayRecord>();
    copy->copyFrom(source);
    ASSERT_TRUE(copy->pRecorder);
    EXPECT_NE(copy->pRecorder.get(), source.pRecorder.get());
    EXPECT_EQ(copy->pRecorder->count(2), 1);
    EXPECT_EQ(copy->pRecorder->recordedGoing, 5);
    EXPECT_EQ(copy->pRaceDetails, nullptr);
    // Resetting the source drops its recorder, so the reads below would fail if the copy shared
    // it.
    source.reset(0, 0);
    EXPECT_EQ(copy->pRecorder->getEvent(2, 1)->lane, 3);
    EXPECT_EQ(copy->runnerCount, 3);

    // With events, a save and load gives the same events in order.
    imageWriter out;
    copy->save(out);
    auto back = std::make_unique<raceReplayRecord>();
    imageReader in(out.data());
    ASSERT_TRUE(back->load(in));
    ASSERT_TRUE(back->pRecorder);
    EXPECT_EQ(back->pRecorder->count(0), 1);
    EXPECT_EQ(back->pRecorder->getEvent(2, 1)->lane, 3);
}

TEST_F(RaceReplayRecordTest, BadImagesAreRefused) {
    record->reset(6, 10);
    imageWriter out;
    record->save(out);
    const std::vector<std::uint8_t> valid = out.data();
    struct fault {
        const char* what;
        std::size_t at;
        int width;
        std::int32_t value;
    };
    // Each row names a byte offset, a width and the value to put there. Effort 7 at 21960 + 200
    // lands in row 1, column 44, as 200 = 156 + 44; the recorder count is that of runner 1,
    // claiming an event the image has no room for.
    const fault faults[] = {
        {"31 runners", 28944, 4, 31},
        {"negative runners", 28944, 4, -1},
        {"37 furlongs", 28948, 4, 37},
        {"negative furlongs", 28948, 4, -2},
        {"effort 7", 21960 + 200, 1, 7},
        {"result code 8", 27112 + 8, 4, 8},
        {"comment past the texts", 136 + 8, 4, 1083},
        {"recorder count past the end", 28952 + 2, 4, 1},
        {"negative injury", 12 + 4, 4, -1},
    };
    for (const fault& f : faults) {
        std::vector<std::uint8_t> b = valid;
        for (int k = 0; k < f.width; ++k)
            b.at(f.at + k) = static_cast<std::uint8_t>(f.value >> (8 * k));
        auto target = std::make_unique<raceReplayRecord>();
        // Distinct values, different from those in the image, show that a refused load changes
        // nothing, even when the fault lies near the end of the image.
        target->reset(2, 7);
        target->winnerTimeMs = 5;
        imageReader in(b);
        EXPECT_FALSE(target->load(in)) << f.what;
        EXPECT_EQ(target->runnerCount, 2) << f.what;
        EXPECT_EQ(target->furlongs, 7) << f.what;
        EXPECT_EQ(target->winnerTimeMs, 5) << f.what;
        EXPECT_FALSE(target->pRecorder) << f.what;
    }
    // The lengths are an empty image, one byte short of the record's fixed 28952 bytes, and one
    // byte short of the recorder block behind it.
    for (std::size_t size : {std::size_t{0}, std::size_t{28951}, valid.size() - 1}) {
        auto target = std::make_unique<raceReplayRecord>();
        imageReader in(valid.data(), size);
        EXPECT_FALSE(target->load(in)) << size;
    }
}

}  // namespace

/*
 * These tests drive gc::lifeForm through a minimal subclass, from its random starting age and its
 * name, age and nationality limits to its honours list, deep copying and binary save block. The
 * layout test writes a block with imageWriter, checks it byte by byte, then feeds the same bytes
 * to a second object through imageReader. Later tests hand-build or damage such blocks to pin down
 * what loading accepts and that a refused block leaves the target as it was. Constructing an
 * object draws from the shared random generator, so the state has to be set before the object
 * exists wherever the age matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "util/random.h"
#include "util/text_format.h"
#include "util/binary_image.h"
#include "world/life_form.h"

namespace {

// Supplies only kindName, so the behaviour being tested is inherited from gc::lifeForm.
class person : public gc::lifeForm {
  public:
    void kindName(char* buffer, std::size_t size) const override {
        copyTextBounded(buffer, size, "Person");
    }
};

// Reads low byte first. The top byte is widened to unsigned before the shift, because a byte of
// 0x80 or more would overflow a signed int. Indexing is unchecked, so the block size has to be
// asserted first.
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

gc::honourRecord honour(int kind, const char* text) {
    gc::honourRecord h;
    h.kind = kind;
    h.season = 1;
    h.value1 = 4;
    h.value2 = 12;
    h.value3 = 71230;
    // A null argument leaves the optional text unset, which the save tests distinguish from a text
    // that is present.
    if (text != nullptr) h.text = text;
    h.horseRef = 17;
    h.horseSerial = 2;
    return h;
}

TEST(LifeForm, NewObjectDrawsItsAgeAndIsOtherwiseEmpty) {
    setRandomState(1);
    // First draw from state 1: (1 * 214013 + 2531011) >> 16 & 0x7fff = 41.
    person p;
    EXPECT_EQ(p.age, 25 + 41 % 70);
    // The state has moved exactly one step, so construction costs a single draw; a second draw
    // would shift every later random result.
    EXPECT_EQ(randomState(), 1u * 214013u + 2531011u);
    EXPECT_FALSE(p.hasName());
    EXPECT_STREQ(p.name(), "");
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.seed, 0);
    EXPECT_EQ(p.nationality, 0u);
    EXPECT_EQ(p.honoursCount(), 0);
    EXPECT_FALSE(p.isBlank());
}

// Thirty characters is the longest name accepted, and a refused name leaves the old one in place.
TEST(LifeForm, NameLengthLimitAndBlanking) {
    person p;
    const std::string thirty(30, 'a');
    EXPECT_TRUE(p.setName(thirty.c_str()));
    EXPECT_STREQ(p.name(), thirty.c_str());
    EXPECT_FALSE(p.setName(std::string(31, 'b').c_str()));
    EXPECT_STREQ(p.name(), thirty.c_str());

    p.setAge(6);
    // A plain empty name blanks the object: the name becomes "-" and the age drops to 0. With true
    // as second argument the name is really removed and the age survives.
    EXPECT_TRUE(p.setName(""));
    EXPECT_STREQ(p.name(), "-");
    EXPECT_EQ(p.age, 0);
    EXPECT_TRUE(p.isBlank());

    p.setAge(6);
    EXPECT_TRUE(p.setName("", true));
    EXPECT_FALSE(p.hasName());
    EXPECT_EQ(p.age, 6);
}

TEST(LifeForm, AgeAndNationalityRanges) {
    person p;
    // Out-of-range ages are stored as 0, not clamped to the nearest limit: 1000 gives 0, not 999.
    // The row with 7 has to stay last, because the ageing check below starts from it.
    struct {
        int given;
        int stored;
    } ages[] = {{0, 0}, {999, 999}, {1000, 0}, {-1, 0}, {7, 7}};
    for (const auto& c : ages) {
        p.setAge(c.given);
        EXPECT_EQ(p.age, c.stored) << c.given;
    }
    EXPECT_TRUE(p.setNationality(8));
    EXPECT_TRUE(p.isForeign());
    EXPECT_FALSE(p.setNationality(9));
    EXPECT_EQ(p.nationality, 8u);
    EXPECT_TRUE(p.setNationality(0));
    EXPECT_TRUE(p.isHomeNational());
    p.ageOneYear();
    EXPECT_EQ(p.age, 8);
}

// Positions start at 1 for the honour pushed last, so with three entries position 3 is the first
// one pushed. Positions outside 1 to the count give null.
TEST(LifeForm, HonoursAreCountedFromTheNewest) {
    person p;
    p.honoursList.push_back(honour(1, nullptr));
    p.honoursList.push_back(honour(2, "Alpha"));
    p.honoursList.push_back(honour(3, nullptr));
    EXPECT_EQ(p.honoursCount(), 3);
    EXPECT_EQ(p.honourFromNewest(1)->kind, 3);
    EXPECT_EQ(p.honourFromNewest(3)->kind, 1);
    EXPECT_EQ(p.honourFromNewest(4), nullptr);
    EXPECT_EQ(p.honourFromNewest(0), nullptr);
    EXPECT_EQ(p.honourFromNewest(-1), nullptr);
    p.clearHonours(false);
    EXPECT_EQ(p.honoursCount(), 0);
}

TEST(LifeForm, CopyOwnsItsOwnNameAndTexts) {
    person copy;
    // A newly drawn age is at least 25, so 9 cannot come from the source by chance.
    copy.setAge(9);
    copy.id = 4;
    copy.honoursList.push_back(honour(9, "Old"));
    {
        person source;
        source.setName("Source");
        source.id = 77;
        source.honoursList.push_back(honour(5, "Beta"));
        // The source is destroyed at the end of this block, so the checks after it read storage
        // the copy must own. The copy's old honour is replaced, not appended to, while its age and
        // id stay its own.
        copy.copyFrom(source);
    }
    EXPECT_STREQ(copy.name(), "Source");
    ASSERT_EQ(copy.honoursCount(), 1);
    EXPECT_EQ(*copy.honourFromNewest(1)->text, "Beta");
    EXPECT_EQ(copy.age, 9);
    EXPECT_EQ(copy.id, 4);
}

TEST(LifeForm, SaveBlockLayout) {
    person p;
    p.setName("Red Rum");
    p.setAge(7);
    p.id = 12;
    p.seed = 345;
    p.setNationality(3);
    p.honoursList.push_back(honour(4, nullptr));
    p.honoursList.push_back(honour(6, "Ab"));
    imageWriter out;
    p.saveLifeForm(out);
    const auto& b = out.data();
    // The fixed part is 31 name bytes plus five 32-bit integers, 51 in all. Each honour takes nine
    // integers, 36 bytes, and its text follows directly, here "Ab" with its terminator. The total
    // is 126.
    ASSERT_EQ(b.size(), 51u + 36u + 36u + 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Red Rum");
    for (std::size_t i = 7; i < 31; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(i32At(b, 31), 7);
    EXPECT_EQ(i32At(b, 35), 12);
    EXPECT_EQ(i32At(b, 39), 345);
    EXPECT_EQ(i32At(b, 43), 3);
    EXPECT_EQ(i32At(b, 47), 2);
    // First honour: eight fields, a zero text slot, then length 0.
    const std::int32_t first[] = {4, 1, 4, 12, 71230, 0, 17, 2, 0};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(i32At(b, 51 + 4 * i), first[i]) << i;
    // The second honour starts at 51 + 36 = 87, since the first has no text after it. Its text
    // slot at +20 is zero even though a text exists; only the length at +32 announces it, and that
    // length counts the terminator.
    EXPECT_EQ(i32At(b, 87), 6);
    EXPECT_EQ(i32At(b, 87 + 20), 0);
    EXPECT_EQ(i32At(b, 87 + 32), 3);
    EXPECT_EQ(std::memcmp(b.data() + 87 + 36, "Ab", 3), 0);

    person back;
    imageReader in(b);
    ASSERT_TRUE(back.loadLifeForm(in));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_STREQ(back.name(), "Red Rum");
    EXPECT_EQ(back.age, 7);
    EXPECT_EQ(back.id, 12);
    EXPECT_EQ(back.seed, 345);
    EXPECT_EQ(back.nationality, 3u);
    ASSERT_EQ(back.honoursCount(), 2);
    // Honours are saved oldest first and keep that order on loading, so the one without text is
    // second from the newest.
    EXPECT_FALSE(back.honourFromNewest(2)->text.has_value());
    EXPECT_EQ(*back.honourFromNewest(1)->text, "Ab");
    EXPECT_EQ(back.honourFromNewest(1)->horseSerial, 2);
}

TEST(LifeForm, SaveBlockNameOverrideAndBlankReadBack) {
    person p;
    p.setName("Real");
    imageWriter out;
    p.saveLifeForm(out, "Shown");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data().data())), "Shown");

    // An empty stored name with age 7 reads back as "-" aged 7.
    imageWriter blank;
    blank.putZeros(31);
    blank.putI32(7);
    // Sixteen zero bytes cover id, seed, nationality and honour count, completing the 51-byte
    // fixed part.
    blank.putZeros(16);
    person back;
    imageReader in(blank.data());
    ASSERT_TRUE(back.loadLifeForm(in));
    EXPECT_STREQ(back.name(), "-");
    EXPECT_EQ(back.age, 7);
    EXPECT_FALSE(back.isBlank());
}

// All 31 name bytes are filled, so there is no terminator to stop at. Loading has to bound the
// name itself, or it would run on into the age field.
TEST(LifeForm, StoredNameWithoutTerminatorIsCutAfterThirty) {
    imageWriter out;
    std::string full(31, 'x');
    out.putBytes(full.data(), 31);
    out.putZeros(20);
    person back;
    imageReader in(out.data());
    ASSERT_TRUE(back.loadLifeForm(in));
    EXPECT_EQ(std::string(back.name()), std::string(30, 'x'));
}

TEST(LifeForm, BadBlocksAreRefusedAndChangeNothing) {
    person good;
    good.setName("Keeper");
    good.setAge(5);
    good.honoursList.push_back(honour(2, "Text"));
    imageWriter out;
    good.saveLifeForm(out);
    const std::vector<std::uint8_t> valid = out.data();

    // Overwrites four bytes of a copy, low byte first, so each case differs from the valid block
    // in one field.
    auto patched = [&](std::size_t at, std::int32_t value) {
        std::vector<std::uint8_t> b = valid;
        for (std::size_t i = 0; i < 4; ++i)
            b.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    // The valid block is 51 + 36 + 5 = 92 bytes, with an honour count of 1 at offset 47 and a text
    // length of 5 at 51 + 32. A count of 2 therefore promises an honour that has no bytes left.
    struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the fixed fields", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 40)},
        {"cut in the honour", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 60)},
        {"cut in the text", std::vector<std::uint8_t>(valid.end() - 2 - 0, valid.end())},
        {"text cut", std::vector<std::uint8_t>(valid.begin(), valid.end() - 1)},
        {"age 1000", patched(31, 1000)},
        {"age -1", patched(31, -1)},
        {"nationality 9", patched(43, 9)},
        {"negative count", patched(47, -1)},
        {"count past the end", patched(47, 2)},
        {"huge count", patched(47, 0x7fffffff)},
        {"negative text length", patched(51 + 32, -5)},
        {"text length past the end", patched(51 + 32, 100)},
    };
    for (const auto& c : cases) {
        // The target's values differ from both the defaults and the block's, so a load that stored
        // some fields before failing would show.
        person target;
        target.setName("Target");
        target.setAge(11);
        target.id = 3;
        target.honoursList.push_back(honour(8, nullptr));
        imageReader in(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(target.loadLifeForm(in)) << c.what;
        EXPECT_STREQ(target.name(), "Target") << c.what;
        EXPECT_EQ(target.age, 11) << c.what;
        EXPECT_EQ(target.id, 3) << c.what;
        // This has to be an ASSERT, because with no honours the next line would dereference null.
        ASSERT_EQ(target.honoursCount(), 1) << c.what;
        EXPECT_EQ(target.honourFromNewest(1)->kind, 8) << c.what;
    }
}

}  // namespace

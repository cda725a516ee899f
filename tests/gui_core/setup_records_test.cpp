/*
 * Checks how a game set-up is turned into a 25904-byte image and back, and which pictures belong
 * to a screen. The usual path is fillTexts, setGameSetupDefaults, encodeGameSetup, then a few
 * bytes patched at known offsets and the result handed to decodeGameSetup. Offsets are spelled out
 * as numbers, so a moved field shows even when encoder and decoder still agree with each other.
 * Decoding is all or nothing: a refusal returns false, fills the message and leaves the set-up
 * alone. The text table guiTexts is global state and must be filled before defaults are asked for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/gui_texts.h"
#include "gui/screen_setup.h"
#include "util/binary_image.h"
#include "util/random.h"

namespace {

// The caller must keep offset + 4 within the image, as the pointer is formed without a check. The
// reader's result is not looked at; v starts at 0 for that reason.
std::int32_t i32At(const std::vector<std::uint8_t>& image, std::size_t offset) {
    std::int32_t v = 0;
    imageReader r(image.data() + offset, 4);
    r.getI32(v);
    return v;
}

void fillTexts() {
    guiTexts.clear();
    for (int n = 1; n <= 668; ++n) guiTexts.addLine(n == 228 ? "Player %i\r\n" : "x\r\n", true);
}

// The texts have to be in place before the defaults are set, because the names are formatted at
// that moment.
std::vector<std::uint8_t> defaultImage() {
    fillTexts();
    gameSetup s;
    setGameSetupDefaults(s);
    return encodeGameSetup(s);
}

TEST(setupImage, defaultsSitAtTheirOffsets) {
    const std::vector<std::uint8_t> image = defaultImage();
    ASSERT_EQ(image.size(), 25904u);
    EXPECT_EQ(i32At(image, 0x000), 1);  // schedule
    EXPECT_EQ(image[0x004], 1);         // jumps racing
    EXPECT_EQ(i32At(image, 0x01c), 0);  // game length
    EXPECT_EQ(i32At(image, 0x020), 1);  // players
    EXPECT_EQ(i32At(image, 0x030), 1);  // turn player
    EXPECT_EQ(image[0x034], 1);         // simple training
    for (int p = 0; p < 6; ++p) {
        const std::string expected = "Player " + std::to_string(p + 1);
        // A name slot is 21 bytes, so player 3 (p = 2) starts at 0x03c + 42 = 0x066. Six slots
        // take 126 bytes and end at 0x0ba, where the colour bytes begin. Reading the slot as a C
        // string relies on a zero byte inside it.
        const char* name = reinterpret_cast<const char*>(&image[0x03c + 21 * p]);
        EXPECT_EQ(std::string(name), expected);
        EXPECT_EQ(image[0x0ba + p], p + 1);
    }
    // Options: only difficulty, commentary, replays and the first diary alert are set.
    const std::uint8_t options[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1};
    // Index 11 is +0x13b, the difficulty, with default 2; indexes 12 and 13 are +0x13c and +0x13d.
    for (std::size_t i = 0; i < sizeof options; ++i)
        EXPECT_EQ(image[0x130 + i], options[i]) << "at +0x" << std::hex << 0x130 + i;
    EXPECT_EQ(image[0x13e], 1);
    EXPECT_EQ(i32At(image, 0x6528), 0);
    // Run state is never written: screen arguments, frame input, trainer views.
    for (std::size_t o = 0x0c0; o < 0x12e; ++o) ASSERT_EQ(image[o], 0) << o;
    // A stride of 97 samples this long stretch at 262 places instead of testing all its bytes.
    for (std::size_t o = 0x148; o < 0x6478; o += 97) ASSERT_EQ(image[o], 0) << o;
}

// A text without exactly one number conversion must not be used as a format: "%s" and "%n" would
// make a formatter read or write through arguments that were not passed. The text is copied
// literally, so all players share one name.
TEST(setupImage, aFormatThatIsNotOneNumberNamesThePlayersAsItStands) {
    guiTexts.clear();
    for (int n = 1; n <= 668; ++n) guiTexts.addLine(n == 228 ? "Rider %s %n" : "x", true);
    gameSetup s;
    setGameSetupDefaults(s);
    EXPECT_EQ(s.playerNames[0], "Rider %s %n");
    EXPECT_EQ(s.playerNames[5], "Rider %s %n");
}

// Builds the image field by field without the encoder, so a mistake made alike in encoder and
// decoder cannot hide.
TEST(setupImage, aHandBuiltImageDecodes) {
    imageWriter w;
    w.putI32(3);
    w.putU8(0);
    // Padding is given as target offset minus bytes written so far, which puts the next field at
    // an absolute offset. Fields must be written in rising order: going past the target would wrap
    // the unsigned subtraction to a huge count.
    w.putZeros(0x1c - w.size());
    w.putI32(56);  // game length: not taken
    w.putI32(4);
    w.putZeros(0x30 - w.size());
    w.putI32(3);
    w.putU8(0);
    w.putZeros(0x37 - w.size());
    w.putU8(1);
    w.putZeros(0x3c - w.size());
    const char* names[6] = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo"};
    for (const char* n : names) w.putFixedText(n, 21);
    // The third colour is 0, which is out of the range 1 to 10 but is repaired, not refused.
    for (std::uint8_t c : {10, 9, 0, 7, 6, 5}) w.putU8(c);
    w.putZeros(0x130 - w.size());
    // These bytes start at +0x130, so the 2 lands on +0x138 (weight units), the 9 on +0x139 and
    // the 3 on +0x13b (difficulty).
    for (std::uint8_t b : {1, 0, 1, 1, 0, 1, 1, 1, 2, 9, 1, 3, 0, 0}) w.putU8(b);
    w.putZeros(0x6478 - w.size());
    for (int p = 0; p < 6; ++p) w.putI32(10003 + p);
    w.putZeros(0x6528 - w.size());
    w.putI32(1);
    w.putZeros(25904 - w.size());

    gameSetup s;
    // Values are put in two run-state fields beforehand, to show that a successful decode leaves
    // them standing.
    s.viewedPlayer = 5;
    s.params.horseId = 77;
    std::string message;
    ASSERT_TRUE(decodeGameSetup(w.data().data(), w.size(), "genset.idx", s, message)) << message;
    EXPECT_EQ(s.schedule, 3);
    EXPECT_EQ(s.jumpsRacing, 0);
    EXPECT_EQ(s.gameLength, 0);
    EXPECT_EQ(s.playerCount, 4);
    EXPECT_EQ(s.turnPlayer, 3);
    EXPECT_EQ(s.simpleTraining, 0);
    EXPECT_EQ(s.bettingGame, 1);
    EXPECT_EQ(s.playerNames[5], "Flo");
    EXPECT_EQ(s.playerColours[0], 10);
    EXPECT_EQ(s.playerColours[2], 3);  // 0 repaired to the player's number
    EXPECT_EQ(s.soundOff, 1);
    EXPECT_EQ(s.vsyncWindowed, 1);
    EXPECT_EQ(s.weightUnits, 2);
    EXPECT_EQ(s.rideMode, 0);  // +0x139 is run state
    EXPECT_EQ(s.difficulty, 3);
    EXPECT_EQ(s.stableSort[5], 10008);
    EXPECT_EQ(s.viewDiscipline, 1);
    EXPECT_EQ(s.viewedPlayer, 5);  // run state untouched
    EXPECT_EQ(s.params.horseId, 77);
    // Encoding what was read gives the same set-up fields back.
    gameSetup again;
    // The encoded vector is a temporary; it lives until the whole expression ends, so its data
    // pointer stays valid during the decode.
    ASSERT_TRUE(decodeGameSetup(encodeGameSetup(s).data(), 25904, "genset.idx", again, message));
    EXPECT_EQ(again.playerNames[1], "Bob");
    EXPECT_EQ(again.difficulty, 3);
}

// Each case spoils one field of a valid default image, and the message must name both the file and
// that field.
TEST(setupImage, aBadFileIsRefusedNamingFileAndFieldAndChangesNothing) {
    // The bytes are written over the image at offset after it is resized to size, so offset plus
    // their count must fit in that size. The field is a piece of text the message has to contain.
    struct badCase {
        const char* what;
        std::size_t size;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        const char* field;
    };
    // Numbers are stored low byte first, so {7, 0, 0, 0} is 7. Turn player 2 is a fair number by
    // itself and fails because the default player count is 1. The colour case hits the fifth
    // player's byte.
    const std::vector<badCase> cases = {
        {"a byte short", 25903, 0, {}, "file size"},
        {"schedule 7", 25904, 0x000, {7, 0, 0, 0}, "schedule"},
        {"9 players", 25904, 0x020, {9, 0, 0, 0}, "player count"},
        {"turn player past the count", 25904, 0x030, {2, 0, 0, 0}, "turn player"},
        {"colour 11", 25904, 0x0ba + 4, {11}, "player colour"},
        {"difficulty 0", 25904, 0x13b, {0}, "difficulty"},
        {"weight units 3", 25904, 0x138, {3}, "weight units"},
        {"discipline 2", 25904, 0x6528, {2, 0, 0, 0}, "view discipline"},
    };
    for (const badCase& c : cases) {
        std::vector<std::uint8_t> image = defaultImage();
        image.resize(c.size);
        for (std::size_t i = 0; i < c.bytes.size(); ++i) image[c.offset + i] = c.bytes[i];
        gameSetup s;
        // Values unlike the defaults in the image, so a decode that stored some fields before
        // refusing would be noticed.
        s.schedule = 2;
        s.playerNames[0] = "Kept";
        std::string message;
        EXPECT_FALSE(decodeGameSetup(image.data(), image.size(), "saves/genset.idx", s, message))
            << c.what;
        EXPECT_NE(message.find("saves/genset.idx"), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_EQ(s.schedule, 2) << c.what;
        EXPECT_EQ(s.playerNames[0], "Kept") << c.what;
    }
    // A name filling all 21 bytes has no end.
    std::vector<std::uint8_t> image = defaultImage();
    // Overwrites the second player's slot, terminator included. A slot must keep one byte for the
    // zero, so the longest name is 20 characters.
    std::memset(&image[0x03c + 21], 'A', 21);
    gameSetup s;
    std::string message;
    EXPECT_FALSE(decodeGameSetup(image.data(), image.size(), "genset.idx", s, message));
    EXPECT_NE(message.find("player name"), std::string::npos) << message;
}

// A count that is too low is mended while one that is too high is refused. The default turn player
// 1 still fits the mended count of 1.
TEST(setupImage, aPlayerCountBelowOneIsRepairedToOne) {
    std::vector<std::uint8_t> image = defaultImage();
    image[0x020] = 0;
    gameSetup s;
    std::string message;
    ASSERT_TRUE(decodeGameSetup(image.data(), image.size(), "genset.idx", s, message)) << message;
    EXPECT_EQ(s.playerCount, 1);
}

// Random damage must end in one of two ways: a set-up with its fields in range, or a refusal that
// changed nothing.
TEST(setupImage, mutatedImagesAreTakenWholeOrRefusedWhole) {
    // A fixed seed gives the same 3000 images on each run, so a failure can be repeated.
    setRandomState(20261227);
    const std::vector<std::uint8_t> base = defaultImage();
    // The set-up fields' bytes, where mutations matter.
    const std::size_t hot[][2] = {{0x000, 0x040}, {0x03c, 0x0c0}, {0x12e, 0x148}, {0x6528, 0x652c}};
    int taken = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> image = base;
        const int changes = 1 + randomInt(4);
        for (int c = 0; c < changes; ++c) {
            const auto& range = hot[randomInt(4)];
            const int span = static_cast<int>(range[1] - range[0]);
            image[range[0] + static_cast<std::size_t>(randomInt(span))] =
                static_cast<std::uint8_t>(randomInt(256));
        }
        // About one round in fifty passes a random length from 0 to 25904. It never exceeds the
        // buffer, so the decoder is not told of bytes that do not exist.
        const std::size_t size =
            randomInt(50) == 0 ? static_cast<std::size_t>(randomInt(25905)) : image.size();
        gameSetup s;
        s.playerNames[2] = "Before";
        const gameSetup before = s;
        std::string message;
        if (decodeGameSetup(image.data(), size, "genset.idx", s, message)) {
            ++taken;
            ASSERT_GE(s.schedule, 1);
            ASSERT_LE(s.schedule, 3);
            ASSERT_GE(s.playerCount, 1);
            ASSERT_LE(s.playerCount, 6);
            ASSERT_GE(s.turnPlayer, 1);
            ASSERT_LE(s.turnPlayer, s.playerCount);
            for (int p = 0; p < 6; ++p) {
                ASSERT_GE(s.playerColours[p], 1);
                ASSERT_LE(s.playerColours[p], 10);
                ASSERT_LE(s.playerNames[p].size(), 20u);
            }
            ASSERT_GE(s.difficulty, 1);
            ASSERT_LE(s.difficulty, 3);
            ASSERT_LE(s.weightUnits, 2);
            // The cast turns a negative value into a very large one, so a single comparison checks
            // both ends of 0 to 1.
            ASSERT_LE(static_cast<unsigned>(s.viewDiscipline), 1u);
        } else {
            ++refused;
            ASSERT_FALSE(message.empty());
            ASSERT_EQ(s.playerNames[2], before.playerNames[2]);
            ASSERT_EQ(s.schedule, before.schedule);
        }
    }
    // Guards the test itself: if nearly all images went one way, the checks in the other branch
    // would hardly run.
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 100);
}

// A screen without a picture, or a number such as -1 or 1000, must give an empty string and not
// null, which EXPECT_STREQ tells apart. Screen 2 shows that a backdrop can come without a corner
// picture.
TEST(screenPictures, tablesAsListed) {
    struct row {
        screenId screen;
        const char* backdrop;
        const char* corner;
    };
    const row rows[] = {
        {46, "nobuttons_jh.bmp", "bd_horse.jpg"},
        {35, "", ""},
        {1000, "", ""},
        {-1, "", ""},
        {2, "nobuttons_jh.bmp", ""},
        {10, "leftbuttons.bmp", "bd_trainermenu.jpg"},
        {26, "nobuttons.bmp", "bd_fials.jpg"},
        {31, "leftbuttons.bmp", "bd_paddock.jpg"},
        {44, "", ""},
        {63, "", ""},
        {69, "nobuttons.bmp", "bd_racehorse.jpg"},
        {70, "", ""},
        {49, "nobuttons.bmp", "bd_racehorse.jpg"},
        {29, "nobuttons.bmp", "bd_betshop1.jpg"},
    };
    for (const row& r : rows) {
        EXPECT_STREQ(backdropName(r.screen), r.backdrop) << r.screen;
        EXPECT_STREQ(cornerPictureName(r.screen), r.corner) << r.screen;
    }
}

}  // namespace

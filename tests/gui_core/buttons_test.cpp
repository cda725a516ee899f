#include <cstdlib>

#include "gui_core_fixture.h"

namespace {

constexpr std::uint32_t backdrop = 0xFF1E283A;     // the stand-in "nobuttons.bmp"
constexpr std::uint32_t imageColour = 0xFFB0D890;  // the stand-in image buttons

// Compares red, green and blue separately and ignores alpha. The tolerance absorbs rounding
// differences in blending, so expected colours must differ by more than 3 in some channel to be
// told apart.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    return std::abs(redOf(a) - redOf(b)) <= tolerance &&
           std::abs(greenOf(a) - greenOf(b)) <= tolerance &&
           std::abs(blueOf(a) - blueOf(b)) <= tolerance;
}

// Blends each channel by alpha out of 255 and gives an opaque result. Red 176 over red 30 at alpha
// 128 is (176 * 128 + 30 * 127) / 255 = 103.
std::uint32_t mix(std::uint32_t over, std::uint32_t under, int alpha) {
    auto channel = [&](int shift) {
        const int o = static_cast<int>((over >> shift) & 0xFF),
                  u = static_cast<int>((under >> shift) & 0xFF);
        return static_cast<std::uint32_t>((o * alpha + u * (255 - alpha)) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Adds the same amount to each channel and stops at 255, so a bright channel can't overflow into
// the next one. Green 216 lit by 15 becomes 231.
std::uint32_t lit(std::uint32_t c, int add) {
    auto channel = [&](int shift) {
        const int v = static_cast<int>((c >> shift) & 0xFF) + add;
        return static_cast<std::uint32_t>(v > 255 ? 255 : v) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

class buttonsTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        startManager();
    }
    // Image button id (state id - 1) at x 100 * id, y 100.
    static int centreX(int id) { return 100 * id + 20; }
};

TEST_F(buttonsTest, statesByTheirPixels) {
    showScreen(13, [this] {
        // States 0 and 1 leave the backdrop visible, 2 draws half transparent, 3 draws plain, 4
        // lights under the mouse and 5 blinks.
        for (int id = 1; id <= 6; ++id) gui->addImageButton(id, 100 * id, 100, id - 1, false, 0);
    });
    std::vector<std::uint32_t> blink;
    std::vector<int> clicked;
    runFrames(70, [&](int f) {
        // These 58 samples end before the first click moves the mouse, so hovering can't disturb
        // the blink.
        if (f >= 2 && f < 60) blink.push_back(screenPixel(centreX(6), 115));
        if (f == 60) clickAt(centreX(3), 115);  // state 2
        if (f == 62) clickAt(centreX(4), 115);  // state 3
        if (f == 64) clickAt(centreX(6), 115);  // state 5
        // This is the last move, so button 5 is still under the mouse when the pixels are read
        // after the loop.
        if (f == 66) moveTo(centreX(5), 115);   // over state 4
        if (input().button) clicked.push_back(input().button);
    });
    EXPECT_TRUE(near(screenPixel(centreX(1), 115), backdrop));
    EXPECT_TRUE(near(screenPixel(centreX(2), 115), backdrop));
    EXPECT_TRUE(near(screenPixel(centreX(3), 115), mix(imageColour, backdrop, 128)));
    EXPECT_TRUE(near(screenPixel(centreX(4), 115), imageColour));
    EXPECT_TRUE(near(screenPixel(centreX(5) - 15, 105), lit(imageColour, 15)))
        << std::hex << screenPixel(centreX(5) - 15, 105);
    // The clicks on states 2 and 3 report nothing; only the blinking button answers.
    EXPECT_EQ(clicked, (std::vector<int>{6}));
    // State 5 away from the mouse: plain and lit in turns of just over 400 ms.
    std::vector<int> runs;
    bool last = near(blink[0], lit(imageColour, 15));
    int length = 0;
    for (std::uint32_t p : blink) {
        const bool on = near(p, lit(imageColour, 15));
        ASSERT_TRUE(on || near(p, imageColour)) << std::hex << p;
        // A run is stored when the colour changes, so the unfinished last run is never counted.
        if (on != last) {
            runs.push_back(length);
            length = 0;
            last = on;
        }
        ++length;
    }
    ASSERT_GE(runs.size(), 2u);
    // The first run is skipped because sampling may have begun partway through it. With turns of
    // 25 frames, 58 samples still hold at least two changes.
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_EQ(runs[i], 25) << i;
}

TEST_F(buttonsTest, blinkingButtonStaysLitUnderTheMouse) {
    showScreen(13, [this] { gui->addImageButton(6, 600, 100, 5, false, 0); });
    std::vector<bool> litFrames;
    runFrames(70, [&](int f) {
        if (f == 1) moveTo(620, 115);
        // More than sixty frames are sampled, longer than a lit and a plain turn together (50), so
        // a button that still blinked would show a plain frame.
        if (f >= 3) litFrames.push_back(near(screenPixel(620, 115), lit(imageColour, 15)));
    });
    EXPECT_EQ(std::count(litFrames.begin(), litFrames.end(), false), 0);
}

TEST_F(buttonsTest, theFactoryAgainOnlyChangesTheStateUnlessThePlaceDiffers) {
    showScreen(13, [this] {
        gui->addImageButton(3, 300, 100, 4, false, 11);
        gui->addImageButton(3, 300, 100, 2, false, 11);  // same place and tip: state only
        gui->addImageButton(3, 500, 100, 4, false, 11);  // another place: a second button
    });
    runFrames(3);
    // One half-transparent draw at the first place (two would be darker).
    EXPECT_TRUE(near(screenPixel(320, 115), mix(imageColour, backdrop, 128)))
        << std::hex << screenPixel(320, 115);
    // State 4 draws plain here because the mouse is elsewhere.
    EXPECT_TRUE(near(screenPixel(520, 115), imageColour));
    EXPECT_EQ(gui->buttonState(3), 2);  // look-ups find the first
}

TEST_F(buttonsTest, framedButtonsCentreTheirCaptionAndImage) {
    showScreen(13, [this] {
        gui->addButton(200, 1, 0, 300, "Continue", 0, 4, true, 2, 255);
        // The second call differs only in its state, so it updates the button to 3 instead of
        // adding another.
        gui->addButton(200, 1, 0, 300, "Continue", 0, 3, true, 2, 255);
    });
    runFrames(3);
    EXPECT_EQ(gui->buttonState(200), 3);
    // The frame is 120 wide and centred, so its left edge is 512 - 60 = 452. The samples at 450
    // and 457 fall just outside and just inside it.
    const int left = 1024 / 2 - 120 / 2;
    EXPECT_FALSE(near(screenPixel(left - 2, 310), 0xFFD8C890));
    EXPECT_TRUE(near(screenPixel(left + 5, 310), 0xFFD8C890));
}

TEST_F(buttonsTest, radioItemsReportCheckedTwiceAndCheckBoxesToggle) {
    showScreen(13, [this] {
        gui->addBullet(1, 21, 2, 255, 100, 200, 4, false, "Radio", 0, 0, 0, 0, 0, 0);
        gui->addBullet(1, 22, 2, 255, 100, 240, 4, false, "Check", 1, 0, 0, 0, 0, 0);
        gui->addBullet(1, 23, 2, 255, 100, 280, 2, false, "Inert check", 1, 0, 0, 0, 0, 0);
        gui->addBullet(1, 24, 2, 255, 100, 320, 3, false, "Inert check", 1, 0, 0, 0, 0, 0);
        gui->addBullet(1, 25, 2, 255, 100, 360, 3, false, "Inert radio", 0, 0, 0, 0, 0, 0);
    });
    std::vector<std::pair<int, int>> results;
    // Each item's height appears twice, so every item is clicked twice in a row.
    const int ys[] = {208, 208, 248, 248, 288, 288, 328, 328, 368, 368};
    runFrames(24, [&](int f) {
        // Clicks fall on odd frames, leaving a frame between them for the result. Frame 1 takes
        // entry 0 and frame 19 entry 9; the remaining frames let the last click finish.
        if (f >= 1 && f <= 20 && f % 2 == 1) clickAt(130, static_cast<float>(ys[(f - 1) / 2]));
        if (input().bulletChecked || input().bulletUnchecked)
            results.emplace_back(input().bulletChecked, input().bulletUnchecked);
    });
    // The radio item reports checked on both clicks, while check boxes alternate, even in states 2
    // and 3. Radio 25, in state 3, adds no entry.
    const std::vector<std::pair<int, int>> expected = {{21, 0}, {21, 0}, {22, 0}, {0, 22},
                                                       {23, 0}, {0, 23}, {24, 0}, {0, 24}};
    EXPECT_EQ(results, expected);
    EXPECT_TRUE(gui->isBulletChecked(21) == false);  // toggled twice
    // The call returns the item's id when it finds it and 0 for an id that was never added.
    EXPECT_EQ(gui->setBulletChecked(25, true), 25);
    EXPECT_EQ(gui->setBulletChecked(99, true), 0);
}

TEST_F(buttonsTest, stampsStayOnTheCanvasAndPicturesDrawByMode) {
    showScreen(13, [this] {
        gui->stampImage(".\\gfx\\bullets\\1.png", 255, 600, 600, 0);
        gui->addPicture(".\\gfx\\buttons\\1.png", 1, 255, 100, 500, 3, false, 0);
        // Picture 1 was added in mode 3, so its half-transparent pixel below shows that the later
        // mode replaced it.
        gui->setPictureMode(1, 2);
        gui->addPicture(".\\gfx\\buttons\\1.png", 2, 255, 200, 500, 3, false, 0);
        gui->addPicture(".\\gfx\\buttons\\1.png", 3, 255, 300, 500, 1, false, 0);
    });
    runFrames(3, [&](int f) {
        // Adding number 3 again moves the picture and changes its image and mode, unlike a button,
        // where another place makes a second one.
        if (f == 1) gui->addPicture(".\\gfx\\buttons\\2.png", 3, 255, 400, 500, 3, false, 0);
    });
    runFrames(4);
    // The stamp was made once, during the build, and is still there after seven frames.
    EXPECT_TRUE(near(screenPixel(608, 608), 0xFFF0D040)) << std::hex << screenPixel(608, 608);
    EXPECT_TRUE(near(screenPixel(120, 515), mix(imageColour, backdrop, 128)));
    EXPECT_TRUE(near(screenPixel(220, 515), imageColour));
    EXPECT_TRUE(near(screenPixel(320, 515), backdrop));  // moved away
    EXPECT_TRUE(near(screenPixel(420, 515), imageColour));
    EXPECT_TRUE(gui->hasPicture(3));
}

}  // namespace
